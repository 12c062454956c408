#pragma once

#include <vector>

#include "game/ui/interaction_button.hpp"
#include "platform/scene_data/template_ref.hpp"
#include "platform/ui/image.hpp"

namespace Internal::Scripts::Fruit {
class FruitView;
}

namespace Internal::Scripts::UI {

/// The pot's button: one fruit icon per fruit in the pot.
class PotInteractionButton : public InteractionButton {
public:
    /// Replaces the icons by one per fruit, in order, each showing its kind's sprite.
    void SyncIcons(const std::vector<Fruit::FruitView*>& fruits);
    /// The icons shown now.
    std::vector<Platform::SceneObject*> CurrentIcons() const;

    void SetFruitIconTemplate(Platform::TemplateRef<Platform::Image> icon) {
        _fruitIconTemplate = std::move(icon);
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        InteractionButton::DescribeFields(f);
        f.Add("_fruitIconTemplate", &PotInteractionButton::_fruitIconTemplate);
    }

private:
    Platform::TemplateRef<Platform::Image> _fruitIconTemplate;
    std::vector<Platform::Ref<Platform::SceneObject>> _currentIcons;
};

}  // namespace Internal::Scripts::UI
