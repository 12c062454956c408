#pragma once

#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/ui/common_interaction_button.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "platform/core/object.hpp"
#include "platform/scene_data/template_ref.hpp"

class PlantSlot;

namespace Tavrin::Kestrel::BackBone::Contents {
class Creator;
}
namespace Tavrin::Kestrel::Backbone::Users {
class UserCarrier;
}

namespace Internal::Scripts::PlantSlots {

/// A bed's button for one plant kind held in the profile's inventory, on an object of its own
/// under the bed (with its own zone). At the empty bed, with an empty hand, a tap takes one
/// seedling of the kind (`_creator`) out of the inventory into the hand and plants it through
/// the bed's own planting. At a bed that holds a plant, a carried seedling of the kind goes into
/// the inventory instead (`_storeIcon`), so a seedling never waits in the hand for a free bed.
class InventoryPlanting : public Items::CommonInteractable<UI::CommonInteractionButton> {
public:
    void Interact(Characters::Character* interactor) override;
    bool CanInteractWith(Characters::Character* interactor) override;
    void UpdateInteractable() override;

    ::PlantSlot* Slot() const;
    Tavrin::Kestrel::BackBone::Contents::Creator* PlantKind() const { return _creator; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("_userCarrier", &InventoryPlanting::_userCarrier).Required();
        f.Add("_creator", &InventoryPlanting::_creator).Required();
        f.Add("_plant", &InventoryPlanting::_plant).Required();
        f.Add("_seedling", &InventoryPlanting::_seedling).Required();
        f.Add("_interactionButton", &InventoryPlanting::_interactionButton).Required();
        f.Add("_storeIcon", &InventoryPlanting::_storeIcon);
    }

protected:
    const Platform::TemplateRef<UI::CommonInteractionButton>& GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }

private:
    enum class Offer { None, Plant, Store };
    Offer OfferFor(Characters::Character* interactor) const;
    bool InventoryHoldsKind() const;
    /// False for an inventory of one item per kind that holds this kind already.
    bool InventoryTakesKind() const;

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Tavrin::Kestrel::BackBone::Contents::Creator* _creator = nullptr;
    Platform::TemplateRef<Items::Plants::PlantView> _plant;
    Platform::TemplateRef<Items::Seedlings::SeedlingView> _seedling;
    Platform::TemplateRef<UI::CommonInteractionButton> _interactionButton;
    const Platform::Sprite* _storeIcon = nullptr;
};

}  // namespace Internal::Scripts::PlantSlots
