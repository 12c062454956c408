#pragma once

#include "platform/core/color.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Image;
class Locale;
class TextLabel;
}  // namespace Platform

namespace Internal::Scripts::UI::Settings {

class LanguageList;

/// One entry of the language list, the root of its template: the locale's own name on
/// `_label`, `_background` in `_selectedColor` while its locale is the selected one. Its
/// button binds its click to "Choose".
class LanguageOption : public Platform::Component {
public:
    Platform::Locale* GetLocale() const { return _locale; }
    /// Shows `locale`'s name; taps go to `list`.
    void Show(Platform::Locale* locale, LanguageList* list);
    void SetSelected(bool selected);
    bool Selected() const { return _selected; }
    /// The tap: asks the list to choose this entry's locale.
    void Choose();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_label", &LanguageOption::_label);
        f.Add("_background", &LanguageOption::_background);
        f.Add("_color", &LanguageOption::_color);
        f.Add("_selectedColor", &LanguageOption::_selectedColor);
    }

private:
    Platform::Ref<Platform::TextLabel> _label;
    Platform::Ref<Platform::Image> _background;
    Platform::Color _color{0.27f, 0.3f, 0.36f, 1.0f};
    Platform::Color _selectedColor{0.36f, 0.72f, 0.36f, 1.0f};
    Platform::Locale* _locale = nullptr;
    Platform::Ref<LanguageList> _list;
    bool _selected = false;
};

}  // namespace Internal::Scripts::UI::Settings
