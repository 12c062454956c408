/*
 * Fills a farm bed with a plant and empties it again. A plant comes from the default template at
 * creation, from a seedling in the character's hand, or from a template given by the farm's
 * restore, and each route ends in AssignPlantInstance. Whether `_currentView` is set decides if
 * the bed accepts a seedling.
 */
#include "game/features/plant_slots/plant_slot.hpp"

#include <string>

#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/events/raise_authored.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"

using Internal::Scripts::Characters::Character;
using Internal::Scripts::Items::Plants::PlantView;
using Internal::Scripts::Items::Seedlings::SeedlingView;

void PlantSlot::OnCreate() {
    if (_defaultPlant) AssignPlantInstance(_defaultPlant.Instantiate(GetScene(), _viewContainer.Get()));
}

void PlantSlot::AssignPlantInstance(PlantView& plant) {
    plant.GetTransform().SetParent(_viewContainer.Get(), false);
    _currentView = &plant;
    // The link back lets the plant reach this slot's fruit box at harvest.
    plant.AssignParentSlot(this);
}

bool PlantSlot::CanInteractWith(Character* interactor) {
    if (!interactor || _currentView.Get()) return false;
    auto* hand = interactor->CurrentItem();
    if (!hand || !hand->HasCurrent()) return false;
    return hand->Current.Value()->GetComponent<SeedlingView>() != nullptr;
}

void PlantSlot::Interact(Character* interactor) {
    if (!interactor) return;
    auto* hand = interactor->CurrentItem();
    SeedlingView* seedling = nullptr;
    if (!hand || !hand->TryGetSeedlingView(seedling)) return;
    // Keep the plant template before the seedling goes.
    const Platform::TemplateRef<> plant = seedling->Plant();
    GetScene().Destroy(seedling->Owner());
    if (auto* animator = interactor->Owner().GetComponentInChildren<Platform::Animator>(true))
        animator->SetBool("Take", false);
    if (auto* shown = pot.Get()) shown->SetActive(true);
    Platform::SceneObject& copy = plant.Instantiate(GetScene(), _viewContainer.Get());
    // The seedling's template is untyped, so the view is looked up on the copy.
    if (auto* view = copy.GetComponent<PlantView>()) {
        AssignPlantInstance(*view);
        Internal::Scripts::Events::RaiseAuthored(_planted);
    }
}

PlantView& PlantSlot::ReplacePlant(const Platform::TemplateRef<PlantView>& plant) {
    // The old plant goes first: AssignPlantInstance only overwrites `_currentView` and would leave
    // the earlier object standing in the container.
    ClearPlant();
    if (auto* shown = pot.Get()) shown->SetActive(!(plant == _defaultPlant));
    PlantView& view = plant.Instantiate(GetScene(), _viewContainer.Get());
    AssignPlantInstance(view);
    return view;
}

void PlantSlot::ClearPlant() {
    if (PlantView* current = _currentView.Get()) GetScene().Destroy(current->Owner());
    // Cleared at once, so the bed counts as empty without relying on when the destroyed object
    // goes.
    _currentView = nullptr;
}
