/*
 * Collects fruits in the pot until there are enough for a mix, then starts the stirring minigame.
 * `_currentFruits` is the shared state: Interact and PutFruit add to it, the minigame receives a
 * pointer to it, and Completion empties it for the next mix. SyncIcons follows each change so that
 * the button shows what is in the pot.
 */
#include "game/features/pot/pot_controller.hpp"

#include <string>
#include <vector>

#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/events/raise_authored.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::Features::Pot {

void PotController::Validate() {
    if (!GetComponent<PotMinigame>()) throw Platform::AuthoringError({}, "no PotMinigame on the same object");
}

void PotController::OnStart() {
    _potMinigame = GetComponent<PotMinigame>();
}

bool PotController::CanInteractWith(Characters::Character* interactor) {
    return interactor && interactor->CurrentItem() && interactor->CurrentItem()->HasFruitInHand();
}

void PotController::Interact(Characters::Character* interactor) {
    InteractAsync(interactor).Forget();
}

Platform::Task PotController::InteractAsync(Characters::Character* interactor) {
    if (!interactor || !interactor->CurrentItem()) co_return;
    PotMinigame& pot = *_potMinigame;
    auto& hand = *interactor->CurrentItem();
    Fruit::FruitView* fruit = nullptr;
    if (hand.TryGetFruit(fruit) && _currentFruits.size() < kFruitsPerMix) {
        // A fruit the pot can't float stays in the hand and the pot stays as it was.
        if (std::string problem = pot.CheckFruit(fruit->Owner()); !problem.empty())
            throw Platform::InvalidOperationException("PotController on '" + Owner().Name() +
                                                      "': " + problem);
        // The hand lets go only after the check has passed, and before the pot takes the fruit
        // over.
        hand.Current.SetValue(Platform::Ref<Platform::SceneObject>());
        _currentFruits.emplace_back(fruit);
        pot.AddFruit(fruit->Owner());
        SyncIcons();
        // Raised only by the fruit that completes the mix, not by a later interaction with a pot
        // that is already full.
        if (_currentFruits.size() == kFruitsPerMix) Events::RaiseAuthored(_filled);
    }
    // Stands outside the block above, so a full pot starts the minigame even when no fruit was
    // added this time.
    if (_currentFruits.size() == kFruitsPerMix)
        co_await pot.StartMinigame(interactor, &_currentFruits, [this] { Completion(); });
}

void PotController::PutFruit(Fruit::FruitView& fruit) {
    // A fruit may be put in before OnStart has run, so the minigame is fetched on demand.
    if (!_potMinigame) _potMinigame = GetComponent<PotMinigame>();
    // One place always stays free, because a full pot needs Interact to start its minigame. If a
    // mix took 3 fruits, two could be put in here and the third would throw.
    if (_currentFruits.size() + 1 >= kFruitsPerMix)
        throw Platform::InvalidOperationException("PotController on '" + Owner().Name() +
                                                  "': no room for a fruit between mixes");
    if (std::string problem = _potMinigame->CheckFruit(fruit.Owner()); !problem.empty())
        throw Platform::InvalidOperationException("PotController on '" + Owner().Name() + "': " + problem);
    _currentFruits.emplace_back(&fruit);
    _potMinigame->AddFruit(fruit.Owner());
    SyncIcons();
}

void PotController::Completion() {
    for (auto& entry : _currentFruits)
        if (auto* fruit = entry.Get()) GetScene().Destroy(*fruit);
    // The minigame was given the address of this list, so it is emptied in place once the mix is
    // done.
    _currentFruits.clear();
    SyncIcons();
    Events::RaiseAuthored(_stirred);
}

void PotController::CreateInteractionUI(Characters::Character* interactor) {
    Interactable::CreateInteractionUI(interactor);
    // A new button knows nothing of the fruits already in the pot, so they are sent to it straight
    // away.
    SyncIcons();
}

void PotController::SyncIcons() {
    UI::PotInteractionButton* ui = LastUi();
    if (!ui) return;
    // Rebuilt from the live references each time, so a fruit destroyed elsewhere drops out of the
    // icons.
    std::vector<Fruit::FruitView*> shown;
    for (auto& entry : _currentFruits)
        if (auto* fruit = entry.Get()) shown.push_back(fruit);
    ui->SyncIcons(shown);
}

}  // namespace Internal::Scripts::Features::Pot
