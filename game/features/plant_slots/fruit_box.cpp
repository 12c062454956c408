/*
 * Keeps the crate's fruits as a queue of references, filled at the back and emptied from the
 * front. `SpawnFruit` starts a coroutine that drops fruits over time and raises the landing
 * events, `PlaceFruit` appends one at once and silently, and `Interact` passes the front one to
 * the character's hand. A queued fruit can be destroyed elsewhere, so a reference is checked
 * before its fruit is used.
 */
#include "game/features/plant_slots/fruit_box.hpp"

#include <string>

#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/events/raise_authored.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/random/random.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::PlantSlots {

void FruitBox::SpawnFruit(const Platform::TemplateRef<Fruit::FruitView>& fruit, int count) {
    if (count <= 0) return;
    Spawn(fruit, count).Forget();
}

// `fruit` is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Platform::Task FruitBox::Spawn(Platform::TemplateRef<Fruit::FruitView> fruit, int count) {
    for (int i = 0; i < count; ++i) {
        // Looked up on each pass, since the point may vanish during a wait. A pass without it
        // drops nothing but still takes its time.
        if (Platform::Transform* point = spawnPoint.Get()) {
            glm::vec3 position = point->Position();
            position.x += Platform::Random::Range(-kDropJitter, kDropJitter);
            position.z += Platform::Random::Range(-kDropJitter, kDropJitter);
            Fruit::FruitView& view =
                fruit.Instantiate(GetScene(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
            // Listed before the events are raised, so a listener already finds the new fruit in
            // the box.
            InBoxFruits.emplace_back(&view);
            Events::RaiseAuthored(_fruitDropped);
            FruitLanded.Invoke(*this);
        }
        // Three fruits drop at 0, 0.5 and 1.0 s, and the task ends at 1.5 s.
        co_await Platform::Async::Wait(kDropSeconds);
    }
}

Fruit::FruitView& FruitBox::PlaceFruit(const Platform::TemplateRef<Fruit::FruitView>& fruit) {
    // Without a spawn point the box's own position serves, whereas `Spawn` skips the drop. With
    // three entries already listed, the next fruit starts 0.36 above this point.
    glm::vec3 position = spawnPoint.Get() ? spawnPoint.Get()->Position() : GetTransform().Position();
    // Stacked, so that bodies restored together don't start inside each other.
    position.y += 0.12f * static_cast<float>(InBoxFruits.size());
    Fruit::FruitView& view =
        fruit.Instantiate(GetScene(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
    InBoxFruits.emplace_back(&view);
    return view;
}

bool FruitBox::CanInteractWith(Characters::Character* interactor) {
    if (!interactor || InBoxFruits.empty()) return false;
    auto* hand = interactor->CurrentItem();
    return hand && !hand->HasCurrent();
}

const Platform::Sprite* FruitBox::NextFruitIcon() const {
    for (const auto& fruit : InBoxFruits) {
        const Fruit::FruitView* view = fruit.Get();
        if (!view) continue;  // destroyed fruits are skipped, as when taking
        const Fruit::FruitCreator* kind =
            view->Target.Value() ? view->Target.Value()->SpecificModel() : view->GetFruitCreator();
        if (kind && kind->ViewSprite()) return kind->ViewSprite();
        // The first live fruit alone decides: if its kind has no picture, the station's icon is
        // used, as a later fruit's picture would promise the wrong one.
        break;
    }
    return _interactionIcon;
}

void FruitBox::SyncIcon() {
    if (auto* ui = LastUi())
        if (auto* icon = ui->Icon.Get()) icon->SetSprite(NextFruitIcon());
}

void FruitBox::CreateInteractionUI(Characters::Character* interactor) {
    CommonInteractable::CreateInteractionUI(interactor);
    // Must follow the base call, which makes the button whose icon is set here.
    SyncIcon();
}

void FruitBox::UpdateInteractable() {
    CommonInteractable::UpdateInteractable();
    SyncIcon();
}

void FruitBox::Interact(Characters::Character* interactor) {
    if (InBoxFruits.empty() || !interactor) return;
    // Copied, not referenced, because the erase below removes the element itself.
    Platform::Ref<Fruit::FruitView> oldest = InBoxFruits.front();
    InBoxFruits.erase(InBoxFruits.begin());
    if (Fruit::FruitView* fruit = oldest.Get())
        if (auto* hand = interactor->CurrentItem()) {
            hand->Take(fruit->Owner());
            Events::RaiseAuthored(_fruitTaken);
        }
}

}  // namespace Internal::Scripts::PlantSlots
