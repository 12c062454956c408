/*
 * Runs the slicing scene as one coroutine, from taking the fruit out of the character's hand to
 * giving it back refined. Interact records everything the scene needs later (fades, camera view,
 * fruit, character) and then starts StartMinigame, which awaits camera moves, waits and the
 * slicing in turn. Two objects are in play: the carried fruit, which survives and is refined, and
 * a temporary sliced model, which is created for the blade and destroyed at the end. The follow
 * camera is off for as long as the scene moves the camera itself.
 */
#include "game/features/slicing_machine.hpp"

#include <string>

#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/events/raise_authored.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace Staging = Internal::Scripts::MiniGames::Staging;
using Internal::Scripts::Characters::Character;
using Internal::Scripts::Fruit::FruitView;

namespace {

// The first empty field throws, so with several missing only the earliest in the caller's order is
// reported.
void Require(bool present, const char* field) {
    if (!present) throw Platform::AuthoringError(field, "must be set");
}

// A kind that can't be refined would fail the scene at the refining step, halfway through.
bool CanBeRefined(const FruitView& fruit) {
    // A fruit view without a kind counts as not refinable.
    const auto* kind = fruit.GetFruitCreator();
    return kind && kind->RefiningMethod().ShouldRefine();
}

}  // namespace

void SlicingMachine::Validate() {
    Require(_visibilityControllerProvider != nullptr, "_visibilityControllerProvider");
    Require(static_cast<bool>(_interactionButton), "_interactionButton");
    Require(static_cast<bool>(spawnFruitPosition), "spawnFruitPosition");
    Require(static_cast<bool>(startPosition), "startPosition");
    Require(static_cast<bool>(mainPosition), "mainPosition");
    Require(static_cast<bool>(finishPosition), "finishPosition");
    Require(static_cast<bool>(slicingPosition), "slicingPosition");
    Require(static_cast<bool>(lever), "lever");
    Require(static_cast<bool>(audioSource), "audioSource");
    Require(static_cast<bool>(particleSystem), "particleSystem");
    Require(static_cast<bool>(_slicingFruitView), "_slicingFruitView");
}

// Interact and StartMinigame use cameraMovement without a null test, so its absence has to stop
// the machine at creation.
void SlicingMachine::OnCreate() {
    // The follow camera is the scene's: the station's template can't name it, so a copy that
    // misses it is caught here, naming the object.
    if (!cameraMovement)
        throw Platform::InvalidOperationException("SlicingMachine on '" + Owner().HierarchyPath() +
                                                  "': 'cameraMovement' must be set");
}

bool SlicingMachine::CanInteractWith(Character* interactor) {
    FruitView* fruit = nullptr;
    if (!interactor || !interactor->CurrentItem() || !interactor->CurrentItem()->TryGetFruit(fruit))
        return false;
    // A Slicing machine accepts a Slicing fruit while isRefine is false. SetRefinedView sets that
    // flag, so the fruit handed back is refused on the next try.
    return fruit->FruitRefineType == FruitRefineType && !fruit->isRefine && CanBeRefined(*fruit);
}

void SlicingMachine::Interact(Character* interactor) {
    if (!interactor || !interactor->CurrentItem()) return;
    auto& hand = *interactor->CurrentItem();
    FruitView* fruit = nullptr;
    hand.TryGetFruit(fruit);
    // The button shows only for a fruit the scene can finish with; refuse anything else before
    // the camera or the UI have been touched.
    if (!fruit || !CanBeRefined(*fruit))
        throw Platform::InvalidOperationException("SlicingMachine on '" + Owner().HierarchyPath() +
                                                  "': the character carries no fruit it can slice");
    Platform::Scene& scene = GetScene();
    _interactor = interactor;
    // Both captures must come before the hand is emptied below, since this one includes the
    // carried item. The second covers the character alone and is used for the fade back in.
    _fade = Staging::CharacterFade::Capture(*interactor, /*withCarriedItem=*/true);
    _bodyFade = Staging::CharacterFade::Capture(*interactor, /*withCarriedItem=*/false);
    // The view is remembered before any scene move, so that MoveToStartPosition can return to it.
    _defaultCamera = Staging::RememberCamera(scene);
    // Left enabled, the follow camera would compete with the scene's tweens for the same camera.
    cameraMovement->SetEnabled(false);
    _fruitView = fruit;
    // Emptying the hand leaves _fruitView as the scene's link to the fruit until it is handed
    // back.
    hand.Current.SetValue(Platform::Ref<Platform::SceneObject>());
    if (auto* visibility = _visibilityControllerProvider->Item().Get()) visibility->HideAll();
    // Interact returns without waiting for the scene, so the rest of it must rely on members, not
    // on locals here.
    StartMinigame().Forget();
}

// The fixed parts take 2 s intake, 1 s wait, 2 s slicing and 1 s wait, 6 s in all; three moves of
// kCameraMoveSeconds come on top.
Platform::Task SlicingMachine::StartMinigame() {
    // Not awaited, so the character and the carried fruit fade while the camera moves to the
    // intake.
    CharacterFadeOut(0.0f);
    co_await MoveToPoint(*startPosition, kIntakeMoveSeconds);
    // The fade above also hid the fruit's mesh, so it is brought back to full opacity before the
    // fruit appears at the spawn point.
    if (auto* fruitMesh = _fade.ItemMesh()) Platform::Tweens::Fade(*fruitMesh, 1.0f, 0.1);
    SpawnFruit();
    co_await Platform::Async::Wait(1.0);
    co_await MoveToPoint(*mainPosition, Staging::kCameraMoveSeconds);
    // Not awaited either: the lever's 2 s pull runs alongside the 2 s slide of SlicingAnimation.
    PressButton();
    co_await SlicingAnimation();
    EnableRigidBody();
    co_await MoveToPoint(*finishPosition, Staging::kCameraMoveSeconds);
    co_await Platform::Async::Wait(1.0);
    // The fruit's own mesh is back to opaque since the intake and goes with its default model
    // in a moment; a fade that held it would be killed with it, the character's half-done.
    _bodyFade.FadeIn(GetScene());
    // The reference is read again after the waits because the fruit may have been destroyed
    // meanwhile.
    FruitView* fruit = _fruitView.Get();
    if (!fruit) throw Platform::NullReferenceException("The sliced fruit was destroyed during the scene");
    // Refining comes before Take, so the character receives the fruit already showing its refined
    // model. Interact has checked that the kind is refinable, which this call requires.
    fruit->SetRefinedView();
    // The recorded character is the fallback when there is no current interactor by the end of the
    // scene.
    Character* taker = CurrentInteractor() ? CurrentInteractor() : _interactor.Get();
    if (taker && taker->CurrentItem()) taker->CurrentItem()->Take(fruit->Owner());
    Internal::Scripts::Events::RaiseAuthored(_sliced);
    DestroySlicingFruit();
    co_await MoveToStartPosition(Staging::kCameraMoveSeconds);
    // Following resumes only once the return move has finished, so the two don't drive the camera
    // together.
    cameraMovement->SetEnabled(true);
    if (auto* visibility = _visibilityControllerProvider->Item().Get()) visibility->ShowAll();
}

Platform::TweenSequence SlicingMachine::MoveToPoint(const Platform::Transform& point, double duration) {
    return Staging::MoveCameraTo(GetScene(), point, duration);
}

Platform::TweenSequence SlicingMachine::MoveToStartPosition(double duration) {
    return Staging::ReturnCamera(GetScene(), _defaultCamera, duration);
}

void SlicingMachine::PressButton() {
    audioSource->Play();
    particleSystem->Play();
    // Appended tweens run one after the other: 1 s to 60 degrees about X, then 1 s back to zero.
    Platform::TweenSequence pull = Platform::Tweens::Sequence(GetScene());
    pull.Append(Platform::Tweens::LocalRotate(*lever, glm::vec3(60.0f, 0.0f, 0.0f), 1.0));
    pull.Append(Platform::Tweens::LocalRotate(*lever, glm::vec3(0.0f), 1.0));
    // The callback holds its own reference to the effect and tests it, because the effect may be
    // gone when the pull ends.
    pull.OnComplete([effect = particleSystem] {
        if (auto* playing = effect.Get()) playing->Stop();
    });
}

Platform::Task SlicingMachine::SlicingAnimation() {
    Platform::SceneObject& model = GetScene().Instantiate(*_slicingFruitView.Root(), slicingPosition.Get());
    // Stored before the await so that EnableRigidBody and DestroySlicingFruit can find the model
    // afterwards.
    _slicingFruit = model;
    // Linear easing keeps the speed constant: a model starting at local Z 0 is at -0.085 after one
    // second and at -0.17 after two.
    co_await Platform::Tweens::LocalMoveZ(model.GetTransform(), kSlicedDepth, kSlicingSeconds)
        .SetEase(Platform::Ease::Linear);
}

// Called after the slide, because slices released earlier would be moved by physics while the
// tween still drives their parent.
void SlicingMachine::EnableRigidBody() {
    if (auto* model = _slicingFruit.Get())
        for (auto* body : model->GetComponentsInChildren<Platform::Rigidbody>(true))
            body->SetIsKinematic(false);
}

void SlicingMachine::DestroySlicingFruit() {
    Platform::SceneObject* model = _slicingFruit.Get();
    if (!model) return;
    // The callback keeps a reference to this very model, so a later scene that overwrites
    // _slicingFruit can't redirect the destruction to its own model.
    Platform::Ref<Platform::SceneObject> doomed(model);
    auto destroy = [doomed] {
        if (auto* object = doomed.Get()) object->GetScene().Destroy(*object);
    };
    auto* mesh = model->GetComponentInChildren<Platform::MeshRenderer>(true);
    // With no mesh there is nothing to fade, and no tween whose completion would destroy the
    // model, so it goes at once.
    if (!mesh) {
        destroy();
        return;
    }
    Platform::Tweens::Fade(GetScene(), mesh->Material(), 0.0f, Staging::kFadeSeconds).OnComplete(destroy);
}

void SlicingMachine::SpawnFruit() {
    FruitView* fruit = _fruitView.Get();
    if (!fruit) return;
    Platform::Transform& node = fruit->GetTransform();
    node.SetParent(spawnFruitPosition.Get());
    // Position and scale are set after the parent, so the fruit sits at the spawn point with local
    // scale 1 whatever it had in the hand.
    node.SetPosition(spawnFruitPosition->Position());
    node.SetLocalScale(glm::vec3(1.0f));
    // The body and the collider are both optional; when present they are switched on so that the
    // fruit can drop and collide.
    if (auto* body = fruit->GetComponentInChildren<Platform::Rigidbody>(true)) body->SetIsKinematic(false);
    if (auto* collider = fruit->GetComponentInChildren<Platform::Collider>(true)) collider->SetEnabled(true);
}

Platform::TweenSequence SlicingMachine::CharacterFadeOut(float endValue) {
    return _fade.FadeTo(GetScene(), endValue);
}

void SlicingMachine::DestroyFruit() {
    if (auto* fruit = _fruitView.Get()) GetScene().Destroy(fruit->Owner());
}

Platform::Camera* SlicingMachine::GetCamera() const {
    return Platform::Camera::Main(GetScene());
}
