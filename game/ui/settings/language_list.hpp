#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "game/ui/settings/language_option.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Platform {
class Locale;
}

namespace Tavrin::Kestrel::Backbone::Users::Components {
class LocalizationComponent;
}

namespace Internal::Scripts::UI::Settings {

/// The settings panel's language list: one `_option` copy per available locale of the
/// localization settings, in their order, laid out under this object from its top-left
/// corner in `_columns` columns of `_cellSize` cells `_spacing` apart, each showing the
/// language in its own name. A tap remembers the locale in the profile's localization
/// component, which selects it; should the profile not force language changes, the list
/// selects it itself, since a menu that changes nothing would be a broken menu. The entry of
/// the selected locale is highlighted, whoever selected it.
class LanguageList : public Platform::Component {
public:
    void Bind(Tavrin::Kestrel::Backbone::Users::Components::LocalizationComponent* component);
    void Choose(Platform::Locale& locale);
    const std::vector<LanguageOption*>& Options() const { return _options; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_option", &LanguageList::_option);
        f.Add("_columns", &LanguageList::_columns);
        f.Add("_cellSize", &LanguageList::_cellSize);
        f.Add("_spacing", &LanguageList::_spacing);
    }

protected:
    void OnStart() override;
    void OnDestroy() override { _selection.Reset(); }

private:
    void Build();
    void ShowSelection();

    Platform::TemplateRef<LanguageOption> _option;
    int _columns = 2;
    glm::vec2 _cellSize{400.0f, 120.0f};
    glm::vec2 _spacing{20.0f, 16.0f};

    Tavrin::Kestrel::Backbone::Users::Components::LocalizationComponent* _component = nullptr;
    std::vector<LanguageOption*> _options;
    Platform::Subscribable<Platform::Locale*>::Connection _selection;
    bool _built = false;
};

}  // namespace Internal::Scripts::UI::Settings
