/*
 * Puts an object into the character's hand and tells what kind of item is carried. Take records
 * the object in `Current`, switches off its physics and hangs it on the hand node. The queries all
 * go through FindOnCurrent, which looks for the wanted component on the carried object itself.
 */
#include "game/characters/character_current_item.hpp"

#include "game/features/pot/pipette_in_arm.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace Internal::Scripts::Characters {

void CharacterCurrentItem::Take(Platform::SceneObject& object) {
    Current.SetValue(Platform::Ref<Platform::SceneObject>(object));
    // An object without a body or collider can be taken too; that step is then skipped.
    if (auto* body = object.GetComponentInChildren<Platform::Rigidbody>(true)) body->SetIsKinematic(true);
    if (auto* collider = object.GetComponentInChildren<Platform::Collider>(true)) collider->SetEnabled(false);
    Platform::Transform* hand = _currentItemParent ? &_currentItemParent->GetTransform() : &GetTransform();
    object.GetTransform().SetParent(hand, false);
    // Local values are relative to the parent, so they are set after the reparenting; the
    // quaternion takes w first, making this the identity rotation.
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    object.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

template <class T>
T* CharacterCurrentItem::FindOnCurrent() const {
    // An empty hand and a destroyed object both give null here, so no query touches a dead object.
    Platform::SceneObject* carried = Current.Value().Get();
    return carried ? carried->GetComponent<T>() : nullptr;
}

bool CharacterCurrentItem::TryGetFruit(Fruit::FruitView*& fruitView) const {
    // The out parameter is overwritten on failure as well, with null.
    fruitView = FindOnCurrent<Fruit::FruitView>();
    return fruitView != nullptr;
}

bool CharacterCurrentItem::TryGetSeedlingView(Items::Seedlings::SeedlingView*& seedlingView) const {
    seedlingView = FindOnCurrent<Items::Seedlings::SeedlingView>();
    return seedlingView != nullptr;
}

bool CharacterCurrentItem::TryGetPipetteInArm(Features::Pot::PipetteInArm*& pipetteInArm) const {
    pipetteInArm = FindOnCurrent<Features::Pot::PipetteInArm>();
    return pipetteInArm != nullptr;
}

bool CharacterCurrentItem::HasFruitInHand() const {
    return FindOnCurrent<Fruit::FruitView>() != nullptr;
}

}  // namespace Internal::Scripts::Characters
