/*
 * Moves seedlings of one plant kind between the profile's inventory and a bed, by way of the
 * character's hand. `OfferFor` looks at the bed, the hand and the inventory and answers plant,
 * store or nothing; the button's visibility, its icon and `Interact` all follow that one answer,
 * so they can't disagree on the rules. Planting ends in the parent bed's own `Interact`, so the
 * seedling has to be in the hand by then.
 */
#include "game/features/plant_slots/inventory_planting.hpp"

#include "backbone/contents/creator.hpp"
#include "backbone/users/components/inventory.hpp"
#include "backbone/users/components/inventory_creator.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace Internal::Scripts::PlantSlots {

using Characters::Character;
using Items::Seedlings::SeedlingView;
using Tavrin::Kestrel::Backbone::Users::Components::Inventory;

namespace {

// Returns the first inventory among the current user's components. A missing carrier, user or
// inventory gives null, which callers must check.
Inventory* InventoryOf(Tavrin::Kestrel::Backbone::Users::UserCarrier* carrier) {
    const auto& user = carrier ? carrier->Current() : nullptr;
    if (!user) return nullptr;
    for (const auto& component : user->Components())
        if (auto* inventory = dynamic_cast<Inventory*>(component.get())) return inventory;
    return nullptr;
}

}  // namespace

::PlantSlot* InventoryPlanting::Slot() const {
    return Owner().GetComponentInParent<::PlantSlot>();
}

bool InventoryPlanting::InventoryHoldsKind() const {
    Inventory* inventory = InventoryOf(_userCarrier);
    if (!inventory || !_creator) return false;
    // Kinds are matched by id, not by address, so a separate item object of the same kind counts
    // too.
    for (const auto* item : inventory->Items())
        if (item && item->Id() == _creator->Id()) return true;
    return false;
}

bool InventoryPlanting::InventoryTakesKind() const {
    Inventory* inventory = InventoryOf(_userCarrier);
    if (!inventory) return false;
    const auto* model = dynamic_cast<const Tavrin::Kestrel::Backbone::Users::Components::InventoryCreator*>(
        inventory->Model());
    return !(model && model->ItemsMustBeExclusive() && InventoryHoldsKind());
}

InventoryPlanting::Offer InventoryPlanting::OfferFor(Character* interactor) const {
    ::PlantSlot* slot = Slot();
    auto* hand = interactor ? interactor->CurrentItem() : nullptr;
    if (!slot || !hand || !_creator) return Offer::None;
    // An empty hand can only plant: it needs a free bed and the kind in stock. With a plant
    // already in the bed the answer is `None`, even if the inventory holds seedlings.
    if (!hand->HasCurrent()) return !slot->CurrentView() && InventoryHoldsKind() ? Offer::Plant : Offer::None;
    SeedlingView* seedling = nullptr;
    // An empty bed plants a carried seedling itself; a full one keeps it for later.
    if (slot->CurrentView() && hand->TryGetSeedlingView(seedling) &&
        seedling->Plant().Name() == _plant.Name())
        return Offer::Store;
    return Offer::None;
}

bool InventoryPlanting::CanInteractWith(Character* interactor) {
    return OfferFor(interactor) != Offer::None;
}

void InventoryPlanting::UpdateInteractable() {
    const Offer offer = OfferFor(CurrentInteractor());
    // The store picture shows only for a store offer with `_storeIcon` set; otherwise the button
    // keeps its usual icon.
    if (auto* ui = LastUi())
        if (auto* icon = ui->Icon.Get())
            icon->SetSprite(offer == Offer::Store && _storeIcon ? _storeIcon : _interactionIcon);
    SetUiVisibility(offer != Offer::None);
}

void InventoryPlanting::Interact(Character* interactor) {
    // Worked out afresh, since the hand, bed or inventory may have changed after the button was
    // last updated.
    const Offer offer = OfferFor(interactor);
    Inventory* inventory = InventoryOf(_userCarrier);
    if (offer == Offer::None || !inventory) return;
    // An offer other than `None` guarantees the interactor, its hand, the bed and `_creator`, so
    // they are used below without further checks.
    auto* hand = interactor->CurrentItem();
    if (offer == Offer::Store) {
        SeedlingView* seedling = nullptr;
        if (!hand->TryGetSeedlingView(seedling)) return;
        inventory->Add(*_creator);
        GetScene().Destroy(seedling->Owner());
        // The carried object is gone, so the "Take" pose is switched off; a character without an
        // Animator just skips this.
        if (auto* animator = interactor->Owner().GetComponentInChildren<Platform::Animator>(true))
            animator->SetBool("Take", false);
        return;
    }
    // Out of the inventory into the hand, then the bed's own planting takes it from there.
    (void)inventory->Remove(_creator->Id());
    SeedlingView& seedling = _seedling.Instantiate(GetScene());
    // Wraps the same name and root in the untyped reference the seedling accepts. This comes
    // before the bed's planting, so the seedling already knows its plant by then.
    seedling.AssignPlantInstance(Platform::TemplateRef<>(_plant.Name(), _plant.Root()));
    hand->Take(seedling.Owner());
    Slot()->Interact(interactor);
}

}  // namespace Internal::Scripts::PlantSlots
