/*
 * Plays the slicing scene for a carried fruit and returns it refined. Interact checks the fruit,
 * takes over the stage and empties the hand, then StartMinigame runs the timed steps: intake,
 * blade, finish and the way back. The real fruit stays alive through _fruitView, while a separate
 * sliced model in _slicingFruit acts out the cut and is removed afterwards. The steps depend on
 * their order, because each works on what the one before has placed.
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

// A kind that can't be refined would fail the scene at the refining step, halfway through.
bool CanBeRefined(const FruitView& fruit) {
    const auto* kind = fruit.GetFruitCreator();
    return kind && kind->RefiningMethod().ShouldRefine();
}

}  // namespace

// The tests for a matching refine type and a fruit not yet refined are made only here; Interact
// checks just that the kind can be refined.
bool SlicingMachine::CanInteractWith(Character* interactor) {
    FruitView* fruit = nullptr;
    if (!interactor || !interactor->CurrentItem() || !interactor->CurrentItem()->TryGetFruit(fruit))
        return false;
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
    (void)Staging::MainCameraNode(GetScene());
    _interactor = interactor;
    // The fruit's mesh is captured while it is still in the hand.
    _stage.Take(GetScene(), cameraMovement.Get(), _visibilityControllerProvider->Item().Get(), interactor,
                /*withCarriedItem=*/true);
    _fruitView = fruit;
    // The hand is emptied only after the stage has captured the fruit's mesh and _fruitView has
    // noted the fruit, because from here on _fruitView is how the scene finds it.
    hand.Current.SetValue(Platform::Ref<Platform::SceneObject>());
    // A look may have its own hint; a missing look or an empty key falls back to the machine's
    // general one.
    const SlicingLook* look = LookOf(*fruit);
    if (auto* hint = Internal::Scripts::MiniGames::ProvidedHint(_hint))
        hint->Show(look && !look->hintKey.empty() ? look->hintKey : _hintKey);
    StartMinigame().Forget();
}

Platform::Task SlicingMachine::StartMinigame() {
    // Not awaited, so the character and the carried fruit fade while the camera travels.
    CharacterFadeOut(0.0f);
    co_await MoveToPoint(*startPosition, Beats::kIntakeMove);
    // The fruit was faded together with the character and has to be visible again for its drop
    // into the machine.
    if (auto* fruitMesh = _stage.Fade().ItemMesh())
        Platform::Tweens::Fade(*fruitMesh, 1.0f, Beats::kFruitShow);
    SpawnFruit();
    co_await Platform::Async::Wait(Beats::kIntakePause);
    co_await MoveToPoint(*mainPosition, Beats::kToBlade);
    PressButton();
    co_await SlicingAnimation();
    // The pieces are released only after the slide has ended; freed earlier, physics and the tween
    // would both be moving them.
    EnableRigidBody();
    co_await MoveToPoint(*finishPosition, Beats::kToFinish);
    co_await Platform::Async::Wait(Beats::kFinishPause);
    // The fruit's own mesh is back to opaque since the intake and goes with its default model
    // in a moment; a fade that held it would be killed with it, the character's half-done.
    _stage.Fade().WithoutItem().FadeIn(GetScene());
    FruitView* fruit = _fruitView.Get();
    if (!fruit) throw Platform::NullReferenceException("The sliced fruit was destroyed during the scene");
    fruit->SetRefinedView();
    // Prefers whoever is at the machine now and falls back to the character who started the scene.
    Character* taker = CurrentInteractor() ? CurrentInteractor() : _interactor.Get();
    if (taker && taker->CurrentItem()) taker->CurrentItem()->Take(fruit->Owner());
    Internal::Scripts::Events::RaiseAuthored(_sliced);
    // The sliced model fades out on its own time while the camera returns, as its tween is not
    // awaited.
    DestroySlicingFruit();
    if (auto* hint = Internal::Scripts::MiniGames::ProvidedHint(_hint)) hint->Hide();
    co_await MoveToStartPosition(Beats::kBack);
    // Comes last, once the camera is back in its place.
    _stage.GiveBack();
}

Platform::TweenSequence SlicingMachine::MoveToPoint(const Platform::Transform& point, double duration) {
    return Staging::MoveCameraTo(GetScene(), point, duration);
}

Platform::TweenSequence SlicingMachine::MoveToStartPosition(double duration) {
    return _stage.ReturnCamera(duration);
}

// Starts the lever's down-and-up pull and returns at once, so the slicing animation overlaps it.
// The particles stop when the lever is up again, and the callback's own reference covers an effect
// destroyed in the meantime.
void SlicingMachine::PressButton() {
    audioSource->Play();
    particleSystem->Play();
    Platform::TweenSequence pull = Platform::Tweens::Sequence(GetScene());
    pull.Append(Platform::Tweens::LocalRotate(*lever, glm::vec3(Beats::kLeverDegrees, 0.0f, 0.0f),
                                              Beats::kLeverDown));
    pull.Append(Platform::Tweens::LocalRotate(*lever, glm::vec3(0.0f), Beats::kLeverUp));
    pull.OnComplete([effect = particleSystem] {
        if (auto* playing = effect.Get()) playing->Stop();
    });
}

const SlicingLook* SlicingMachine::LookOf(const FruitView& fruit) const {
    // The first look listed for the kind wins. Entries with no fruit set are skipped, so a fruit
    // without a kind can't match one of them. The returned pointer leads into _looks and holds
    // only while that list is unchanged.
    for (const SlicingLook& look : _looks)
        if (look.fruit && look.fruit == fruit.GetFruitCreator()) return &look;
    return nullptr;
}

Platform::Task SlicingMachine::SlicingAnimation() {
    const SlicingLook* look = _fruitView.Get() ? LookOf(*_fruitView.Get()) : nullptr;
    // A look without a model of its own still uses the machine's default model.
    const Platform::TemplateRef<>& view =
        look && look->slicingFruitView ? look->slicingFruitView : _slicingFruitView;
    Platform::SceneObject& model = GetScene().Instantiate(*view.Root(), slicingPosition.Get());
    _slicingFruit = model;
    co_await Platform::Tweens::LocalMoveZ(model.GetTransform(), Beats::kSlicedDepth, Beats::kSlicing)
        .SetEase(Platform::Ease::Linear);
}

void SlicingMachine::EnableRigidBody() {
    if (auto* model = _slicingFruit.Get())
        for (auto* body : model->GetComponentsInChildren<Platform::Rigidbody>(true))
            body->SetIsKinematic(false);
}

void SlicingMachine::DestroySlicingFruit() {
    Platform::SceneObject* model = _slicingFruit.Get();
    if (!model) return;
    // The callback keeps its own reference instead of reading _slicingFruit, which a new run may
    // point at another model before this fade ends.
    Platform::Ref<Platform::SceneObject> doomed(model);
    auto destroy = [doomed] {
        if (auto* object = doomed.Get()) object->GetScene().Destroy(*object);
    };
    auto* mesh = model->GetComponentInChildren<Platform::MeshRenderer>(true);
    // With no mesh there is nothing to fade, so the model goes immediately.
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
    // The new parent comes first, because the local scale below is relative to it. Whatever size
    // the fruit had in the hand, it gets scale 1 under the spawn point.
    node.SetParent(spawnFruitPosition.Get());
    node.SetPosition(spawnFruitPosition->Position());
    node.SetLocalScale(glm::vec3(1.0f));
    // Physics takes over here, so the fruit can fall into the machine during the pause that
    // follows.
    if (auto* body = fruit->GetComponentInChildren<Platform::Rigidbody>(true)) body->SetIsKinematic(false);
    if (auto* collider = fruit->GetComponentInChildren<Platform::Collider>(true)) collider->SetEnabled(true);
}

Platform::TweenSequence SlicingMachine::CharacterFadeOut(float endValue) {
    return _stage.FadeTo(endValue);
}

void SlicingMachine::DestroyFruit() {
    if (auto* fruit = _fruitView.Get()) GetScene().Destroy(fruit->Owner());
}

Platform::Camera* SlicingMachine::GetCamera() const {
    return Platform::Camera::Main(GetScene());
}
