#pragma once

#include <vector>

#include "game/items/fruit/fruit_view.hpp"
#include "game/ui/common_interaction_button.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "platform/async/task.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

namespace Internal::Scripts::PlantSlots {

/// The crate beside a slot: harvested fruits drop into it one by one, and the character takes
/// them out, oldest first, with an empty hand.
class FruitBox : public Items::CommonInteractable<UI::CommonInteractionButton> {
public:
    static constexpr double kDropSeconds = 0.5;
    static constexpr float kDropJitter = 0.01f;

    /// Drops `count` copies of `fruit` at the spawn point, the first at once, then one every
    /// 0.5 s of game time. Returns at once.
    void SpawnFruit(const Platform::TemplateRef<Fruit::FruitView>& fruit, int count);

    /// Puts a copy of `fruit` in the box at once, after the others, without the drop's event (the
    /// kept farm's restore): the n-th such fruit a little above the spawn point.
    Fruit::FruitView& PlaceFruit(const Platform::TemplateRef<Fruit::FruitView>& fruit);

    /// Hands the oldest fruit to the character; nothing when the box is empty.
    void Interact(Characters::Character* interactor) override;
    /// True while fruits wait and the character's hand is empty.
    bool CanInteractWith(Characters::Character* interactor) override;
    /// Shows or hides the button, and keeps its icon on the fruit it hands out next.
    void UpdateInteractable() override;

    /// The picture of the fruit handed out next (the oldest one's kind); the station's own icon
    /// when the box holds no fruit whose kind has a picture.
    const Platform::Sprite* NextFruitIcon() const;

    /// Raised once per fruit that lands in the box by a drop (not by `PlaceFruit`).
    Platform::Event<FruitBox&> FruitLanded;

    /// The fruits in the box, oldest first (destroyed ones already skipped by readers).
    std::vector<Platform::Ref<Fruit::FruitView>> InBoxFruits;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("spawnPoint", &FruitBox::spawnPoint).Required();
        f.Add("_interactionButton", &FruitBox::_interactionButton).Required();
        f.Add("_fruitDropped", &FruitBox::_fruitDropped);
        f.Add("_fruitTaken", &FruitBox::_fruitTaken);
    }

protected:
    const Platform::TemplateRef<UI::CommonInteractionButton>& GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }
    void CreateInteractionUI(Characters::Character* interactor) override;

private:
    void SyncIcon();
    Platform::Task Spawn(Platform::TemplateRef<Fruit::FruitView> fruit, int count);

    Platform::Ref<Platform::Transform> spawnPoint;
    Platform::TemplateRef<UI::CommonInteractionButton> _interactionButton;
    // Optional authored events: raised once per fruit that lands in the box, and once per
    // fruit handed to the character.
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _fruitDropped = nullptr;
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _fruitTaken = nullptr;
};

}  // namespace Internal::Scripts::PlantSlots
