#pragma once

#include <string>

#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/ui/common_interaction_button.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "platform/core/object.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

/// A bed of the farm: holds a plant, or waits for the character to bring a seedling. Its
/// harvests drop into `_fruitBox`.
class PlantSlot
    : public Internal::Scripts::Items::CommonInteractable<Internal::Scripts::UI::CommonInteractionButton> {
public:
    /// Plants the carried seedling.
    void Interact(Internal::Scripts::Characters::Character* interactor) override;
    /// True for a character carrying a seedling while the slot holds no plant.
    bool CanInteractWith(Internal::Scripts::Characters::Character* interactor) override;

    /// Adopts a plant object: parents it under the view container (local pose kept).
    void AssignPlantInstance(Internal::Scripts::Items::Plants::PlantView& plant);

    Internal::Scripts::PlantSlots::FruitBox* FruitBox() const { return _fruitBox.Get(); }
    /// The slot's plant; none while it waits for a seedling (a destroyed plant counts as none).
    Internal::Scripts::Items::Plants::PlantView* CurrentView() const { return _currentView.Get(); }

    /// The slot's stable name in the kept farm (authored; empty where the farm isn't kept).
    const std::string& SlotId() const { return _slotId; }
    /// The kept farm's restore: the slot's plant becomes a copy of `plant` (the flower pot shown
    /// unless it is the slot's default plant); `ClearPlant` leaves the slot waiting.
    Internal::Scripts::Items::Plants::PlantView& ReplacePlant(
        const Platform::TemplateRef<Internal::Scripts::Items::Plants::PlantView>& plant);
    void ClearPlant();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("_fruitBox", &PlantSlot::_fruitBox).Required();
        f.Add("_timerInteractionButton", &PlantSlot::_timerInteractionButton).Required();
        f.Add("_defaultPlant", &PlantSlot::_defaultPlant);
        f.Add("_viewContainer", &PlantSlot::_viewContainer).Required();
        f.Add("pot", &PlantSlot::pot);
        f.Add("_planted", &PlantSlot::_planted);
        f.Add("_slotId", &PlantSlot::_slotId);
    }

protected:
    void OnCreate() override;
    const Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton>&
    GetInteractionButtonTemplate() const override {
        return _timerInteractionButton;
    }

private:
    Platform::Ref<Internal::Scripts::PlantSlots::FruitBox> _fruitBox;
    Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton> _timerInteractionButton;
    Platform::TemplateRef<Internal::Scripts::Items::Plants::PlantView> _defaultPlant;
    Platform::Ref<Platform::Transform> _viewContainer;
    Platform::Ref<Platform::SceneObject> pot;
    Platform::Ref<Internal::Scripts::Items::Plants::PlantView> _currentView;
    // Optional authored event, raised once a seedling has become the slot's plant.
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _planted = nullptr;
    std::string _slotId;
};
