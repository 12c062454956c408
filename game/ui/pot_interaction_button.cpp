/*
 * Rebuilds the pot button's fruit icons from a list of fruit views. Each sync destroys the
 * previous icon objects and instantiates new ones under the button, keeping references that are
 * resolved again at each use.
 */
#include "game/ui/pot_interaction_button.hpp"

#include "game/items/fruit/fruit_view.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::UI {

void PotInteractionButton::SyncIcons(const std::vector<Fruit::FruitView*>& fruits) {
    for (auto& icon : _currentIcons)
        if (auto* object = icon.Get()) GetScene().Destroy(*object);
    _currentIcons.clear();
    for (Fruit::FruitView* fruit : fruits) {
        Platform::Image& icon = _fruitIconTemplate.Instantiate(GetScene(), &GetTransform());
        const Platform::Sprite* sprite = nullptr;
        // A null view, or one without a target or model, still gets an icon with a null sprite.
        if (fruit && fruit->Target.Value() && fruit->Target.Value()->SpecificModel())
            sprite = fruit->Target.Value()->SpecificModel()->ViewSprite();
        icon.SetSprite(sprite);
        _currentIcons.emplace_back(icon.Owner());
    }
}

std::vector<Platform::SceneObject*> PotInteractionButton::CurrentIcons() const {
    std::vector<Platform::SceneObject*> result;
    for (const auto& icon : _currentIcons)
        if (auto* object = icon.Get()) result.push_back(object);
    return result;
}

}  // namespace Internal::Scripts::UI
