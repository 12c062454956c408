/*
 * Keeps the list of interactables in the character's trigger zone, passes enter and exit on to
 * them and updates them each frame. Both trigger handlers use FindInteractable to get from a
 * collider to its station. An entry pairs the station's raw interface pointer with a reference to
 * the same object as a component; the reference is tested before the list is read out or updated.
 */
#include "game/characters/character_interactions_controller.hpp"

#include "game/characters/character.hpp"
#include "game/items/i_interactable.hpp"
#include "platform/physics/collider.hpp"

namespace Internal::Scripts::Characters {

std::vector<Items::IInteractable*> CharacterInteractionsController::CurrentInteractables() const {
    std::vector<Items::IInteractable*> result;
    for (const auto& entry : _currentInteractables)
        if (entry.component) result.push_back(entry.interactable);
    return result;
}

Items::IInteractable* CharacterInteractionsController::FindInteractable(Platform::Collider& other,
                                                                        Platform::Component*& component) {
    // The first live interactable on the collider's own object wins; any further ones there are
    // not reached.
    for (const auto& candidate : other.Owner().Components()) {
        if (candidate->IsDestroyed()) continue;
        if (auto* interactable = dynamic_cast<Items::IInteractable*>(candidate.get())) {
            component = candidate.get();
            return interactable;
        }
    }
    component = nullptr;
    return nullptr;
}

void CharacterInteractionsController::OnTriggerEnter(Platform::Collider& other) {
    Platform::Component* component = nullptr;
    Items::IInteractable* interactable = FindInteractable(other, component);
    if (!interactable) return;
    // Listed before the call, so a handler that asks for the current interactables already finds
    // itself among them.
    _currentInteractables.push_back({interactable, Platform::Ref<Platform::Component>(component)});
    interactable->HandleTriggerEnter(_character.Get());
}

void CharacterInteractionsController::OnTriggerExit(Platform::Collider& other) {
    Platform::Component* component = nullptr;
    Items::IInteractable* interactable = FindInteractable(other, component);
    if (!interactable) return;
    auto listed = _currentInteractables.begin();
    while (listed != _currentInteractables.end() && listed->interactable != interactable)
        ++listed;
    // An exit without a listed entry is ignored, and the station gets no exit call.
    if (listed == _currentInteractables.end()) return;
    interactable->HandleTriggerExit(_character.Get());
    // The exit may have changed the list; remove one occurrence of the station.
    for (auto it = _currentInteractables.begin(); it != _currentInteractables.end(); ++it)
        if (it->interactable == interactable) {
            // With A, B, A listed, an exit of A leaves B, A, so A goes on being updated until its
            // second exit.
            _currentInteractables.erase(it);
            break;
        }
}

void CharacterInteractionsController::OnUpdate() {
    // A copy: an update may start a station's scene that changes the list.
    std::vector<Entry> entries = _currentInteractables;
    // The reference is tested just before each call, so a station destroyed by an earlier one in
    // this pass is skipped. One merely taken off the list meanwhile still gets this frame's
    // update.
    for (const auto& entry : entries)
        if (entry.component) entry.interactable->UpdateInteractable();
}

}  // namespace Internal::Scripts::Characters
