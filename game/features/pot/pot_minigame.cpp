/*
 * Runs one mix, from fruits dropping into the liquid to a filled pipette in the character's hand.
 * StartMinigame resets the counters and takes over the stage, OnUpdate turns joystick quadrants
 * into spin and depth, and FinishMixer cleans up, judges and hands over the result. The flag
 * _isFinishMixer gates the per-frame step between those two ends. Two lists are kept apart: fruits
 * holds the floating objects that sink at the end, while the controller's borrowed list supplies
 * the fruits for the verdict.
 */
#include "game/features/pot/pot_minigame.hpp"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/features/pot/basket_fruit.hpp"
#include "game/features/pot/bouyancy_fruit.hpp"
#include "game/features/pot/pipette.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/recipes/recipes_book.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/node_tweens.hpp"

namespace Internal::Scripts::Features::Pot {

namespace Staging = MiniGames::Staging;

namespace {

constexpr const char* kDepth = "_Depth";
constexpr const char* kRotationValue = "_RotationValue";

}  // namespace

void PotMinigame::Validate() {
    // The verdict reads the book's first recipe (the book itself is a required field).
    if (RecipesBook && RecipesBook->Items.empty())
        throw Platform::AuthoringError("RecipesBook", "holds no recipe");
}

// Null when there is no provider or it holds no panel. StartMinigame refuses to run then, while
// the later steps simply skip their panel calls.
UI::Minigames::PotMinigame::PotMinigameUi* PotMinigame::Panel() const {
    return potMinigameUi ? potMinigameUi->Item().Get() : nullptr;
}

std::string PotMinigame::CheckFruit(const Platform::SceneObject& fruit) const {
    // A basket passes without the body test, because AddFruit lets it spawn its own fruits and
    // never touches its first child.
    if (fruit.GetComponentInChildren<BasketFruit>(true)) return {};
    const Platform::Transform& node = fruit.GetTransform();
    const Platform::SceneObject* body = node.ChildCount() > 0 ? &node.GetChild(0).Owner() : nullptr;
    if (!body || !body->GetComponent<Platform::Rigidbody>() || !body->GetComponent<Platform::Collider>() ||
        !body->GetComponent<Platform::MeshRenderer>())
        return "'" + fruit.Name() +
               "' is no basket and has no first child with a rigid body, a collider and a mesh to float";
    return {};
}

void PotMinigame::AddFruit(Platform::SceneObject& fruit) {
    if (std::string problem = CheckFruit(fruit); !problem.empty())
        throw Platform::InvalidOperationException("PotMinigame on '" + Owner().Name() + "': " + problem);
    fruits.emplace_back(fruit);
    // The parent changes first, so the world position set next is the one the fruit ends up with.
    // From here on it turns with the water, which MoveWater spins.
    fruit.GetTransform().SetParent(water.Get());
    fruit.GetTransform().SetPosition(fruitSpawnPosition->Position());
    if (auto* basket = fruit.GetComponentInChildren<BasketFruit>(true)) {
        basket->SpawnFruit(this);
        return;
    }
    // CheckFruit has already proved that this child and its components exist, so nothing below
    // needs a null test.
    Platform::SceneObject& body = fruit.GetTransform().GetChild(0).Owner();
    body.AddComponent<BouyancyFruit>().Initialize(this);
    // The body has to be dynamic and its collider on for physics to act on the fruit; it may
    // arrive with both switched off.
    body.GetComponent<Platform::Rigidbody>()->SetIsKinematic(false);
    body.GetComponent<Platform::Collider>()->SetEnabled(true);
}

Platform::Task PotMinigame::StartMinigame(Characters::Character* interactor, FruitList* currentFruits,
                                          std::function<void()> onComplete) {
    // The panel is looked up before any state changes, so a missing one leaves no half-started mix
    // behind.
    auto* panel = Panel();
    if (!panel)
        throw Platform::NullReferenceException("PotMinigame on '" + Owner().Name() + "': no pot panel");
    Platform::Scene& scene = GetScene();
    _isFinishMixer = false;
    _RotationValue = 0.0f;
    _Depth = 0.0f;
    currentState = 0;
    _RotationSpeed = 0.0f;
    _onComplete = std::move(onComplete);
    // Only the pointer is kept. The list must outlive the mix, and its contents count as they
    // stand when FinishMixer reads them.
    _currentFruits = currentFruits;
    _interactor = interactor;
    // OnUpdate dereferences this pointer as soon as the mix is open, so it is set here, before the
    // first suspension.
    material = &meshRenderer->Material();
    Platform::Tweens::FloatTo(scene, *material, kDepth, _Depth, Beats::kTurnStep);
    // The pot hides no UI: its panel, with its own joystick, blocks input.
    _stage.Take(scene, Staging::MainFollowCamera(scene), nullptr, interactor, /*withCarriedItem=*/false);
    panel->Initialize();
    panel->ShowTurns(0, kTurns);
    // The fade is not awaited and runs alongside the camera move. Stirring is also open already,
    // since _isFinishMixer was cleared above.
    CharacterFadeOut(0.0f);
    co_await MoveToPoint(*position, Beats::kMoveIn);
    audioSource->Play();
}

std::int32_t PotMinigame::CheckRotation() const {
    auto* panel = Panel();
    auto* stick = panel ? panel->Joystick.Get() : nullptr;
    if (!stick) return 0;
    float h = stick->Horizontal();
    float v = stick->Vertical();
    // The comparisons are strict, so a stick resting on an axis belongs to no quadrant. For
    // example, h = 0.5 with v = 0 gives 0.
    if (h > 0.0f && v > 0.0f) return 1;
    if (h > 0.0f && v < 0.0f) return 2;
    if (h < 0.0f && v < 0.0f) return 3;
    if (h < 0.0f && v > 0.0f) return 4;
    return 0;
}

void PotMinigame::MoveWater() {
    // The speed is in degrees per second, and scaling by the frame time keeps the spin the same at
    // any frame rate.
    float degrees = _RotationSpeed * static_cast<float>(GetScene().GetTime().DeltaTime());
    water->SetLocalRotation(water->LocalRotation() *
                            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void PotMinigame::OnUpdate() {
    if (_isFinishMixer) return;
    MoveWater();
    auto* panel = Panel();
    auto* stick = panel ? panel->Joystick.Get() : nullptr;
    float h = stick ? stick->Horizontal() : 0.0f;
    float v = stick ? stick->Vertical() : 0.0f;
    // The stick's vertical axis drives the mixer's local z. A reading of 0.5 shifts it by 0.05.
    mixer->SetLocalPosition(glm::vec3(h / Beats::kStickToMixer, 0.0f, v / Beats::kStickToMixer));
    std::int32_t q = CheckRotation();
    // The test comes before the turn counting, so the mix ends on the frame after the last turn:
    // 14 turns at 30 each reach 420, and the next update lands here.
    if (_RotationSpeed >= kFinishSpeed) {
        FinishMixer().Forget();
        // Closes the per-frame step, so FinishMixer is launched once per mix.
        _isFinishMixer = true;
        return;
    }
    const std::int32_t before = currentState;
    // A turn pays out only on the step from quadrant 4 into 1. The tweens get running totals, not
    // increments: after three turns the swirl is -3, the depth 0.06, and the hint shows 90 / 30 =
    // 3.
    if (q == 1 && before == 4) {
        _RotationSpeed += kTurnSpeed;
        _RotationValue -= 1.0f;
        _Depth += kTurnDepth;
        Platform::Tweens::FloatTo(GetScene(), *material, kRotationValue, _RotationValue, Beats::kTurnStep);
        Platform::Tweens::FloatTo(GetScene(), *material, kDepth, _Depth, Beats::kTurnStep);
        if (panel) panel->ShowTurns(static_cast<int>(_RotationSpeed / kTurnSpeed), kTurns);
    }
    // Only the next quadrant in order advances the state, and staying put keeps it. Anything else,
    // including a centred stick, drops it to 0, where only quadrant 1 starts again. The paying
    // step from 4 to 1 also lands on 0, and the next frame still in quadrant 1 lifts it to 1.
    if (q == before + 1)
        currentState = q;
    else if (q != before)
        currentState = 0;
}

Platform::Task PotMinigame::FinishMixer() {
    Platform::Scene& scene = GetScene();
    // Nothing is left to stir: the joystick and its hint go before the pipette's scene.
    if (auto* panel = Panel()) panel->EndStirring();
    for (auto& entry : fruits) {
        Platform::SceneObject* fruit = entry.Get();
        if (!fruit) continue;
        // The callback holds a Ref, not the raw pointer, because the fruit may be destroyed
        // elsewhere before it has sunk. It also lets the list be cleared while the tweens still
        // run.
        Platform::Ref<Platform::SceneObject> sinking(fruit);
        Platform::Tweens::MoveY(fruit->GetTransform(), Beats::kSinkDepth, Beats::kSink).OnComplete([sinking] {
            if (auto* gone = sinking.Get()) gone->GetScene().Destroy(*gone);
        });
    }
    fruits.clear();
    _RotationSpeed = 0.0f;
    _RotationValue = 0.0f;
    _Depth = 0.0f;
    bool win = false;
    if (_currentFruits && !_currentFruits->empty()) {
        Fruit::FruitView* first = _currentFruits->front().Get();
        Fruit::FruitView* last = _currentFruits->back().Get();
        // A fruit that no longer exists makes the mix fail without consulting the book. The
        // verdict is taken before _onComplete, since that callback belongs to the list's owner,
        // who is then free to change it.
        if (first && last) win = RecipesBook->CheckRecipe(*first, *last);
    }
    if (_onComplete) _onComplete();
    // The authored success colour stays as it is: a failed mix's colour is its own.
    const Platform::Color result =
        win ? Color : Platform::Random::ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f);
    Platform::Material& liquid = meshRenderer->Material();
    Platform::Tweens::ColorTo(scene, liquid, result, Beats::kSettle);
    Platform::Tweens::FloatTo(scene, liquid, kRotationValue, 0.0f, Beats::kSettle);
    Platform::Tweens::FloatTo(scene, liquid, kDepth, 0.0f, Beats::kSettle);
    co_await Platform::Async::Wait(Beats::kSettle);
    pipette->GetTransform().SetPosition(pipetteStartPosition->Position());
    co_await pipette->StartAnimation(result);
    CharacterFadeOut(1.0f);
    audioSource->Stop();
    // The camera is back before the stage is given back, and the panel blocks input until after
    // that, so the player cannot act during the return.
    co_await MoveToStartPosition();
    _stage.GiveBack();
    if (auto* panel = Panel()) panel->Disable();
    Platform::Tweens::ColorTo(scene, liquid, DefaulColor, Beats::kSettle);
    PipetteInArm& carried = pipetteInArm.Instantiate(scene);
    // The same colour and verdict that tinted the liquid travel with the carried pipette.
    carried.Initialize(result, win);
    if (auto* interactor = _interactor.Get())
        if (auto* hand = interactor->CurrentItem()) hand->Take(carried.Owner());
}

Platform::TweenSequence PotMinigame::MoveToPoint(const Platform::Transform& point, double duration) {
    return Staging::MoveCameraTo(GetScene(), point, duration);
}

Platform::TweenSequence PotMinigame::MoveToStartPosition() {
    return _stage.ReturnCamera(Beats::kBack);
}

// Works both ways: 0 hides the character at the start of a mix and 1 brings it back at the end.
Platform::TweenSequence PotMinigame::CharacterFadeOut(float endValue) {
    return _stage.FadeTo(endValue);
}

Platform::Camera* PotMinigame::GetCamera() const {
    return Platform::Camera::Main(GetScene());
}

}  // namespace Internal::Scripts::Features::Pot
