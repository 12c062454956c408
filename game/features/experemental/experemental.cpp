/*
 * Runs the experiment table from the tap to the reward. `Interact` copies what it needs from the
 * carried pipette, destroys it, takes the stage over and starts the `StartMinigame` coroutine.
 * From then on the stored colour, win flag and interactor carry the state through the waits. The
 * coroutine plays the beats in order, gives the stage back once the camera has been sent home, and
 * on a win puts a seedling in the character's hand.
 */
#include "game/features/experemental/experemental.hpp"

#include <string>

#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/events/raise_authored.hpp"
#include "game/features/pot/pipette.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "platform/animation/animator.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::Features::Experemental {

namespace Staging = MiniGames::Staging;

bool Experemental::CanInteractWith(Characters::Character* interactor) {
    Pot::PipetteInArm* carried = nullptr;
    // Each link may be missing, so the chain stops at the first null. `carried` is needed only as
    // the getter's out parameter.
    return interactor && interactor->CurrentItem() && interactor->CurrentItem()->TryGetPipetteInArm(carried);
}

void Experemental::Interact(Characters::Character* interactor) {
    Pot::PipetteInArm* carried = nullptr;
    if (!interactor || !interactor->CurrentItem() || !interactor->CurrentItem()->TryGetPipetteInArm(carried))
        return;
    // A win ends with the "Take" pose: refuse a character that can't show it before anything changes.
    if (!interactor->GetComponent<Platform::Animator>())
        throw Platform::InvalidOperationException("Experemental on '" + Owner().Name() +
                                                  "': the character '" + interactor->Owner().Name() +
                                                  "' has no Animator for \"Take\"");
    Platform::Scene& scene = GetScene();
    _interactor = interactor;
    // The colour here and the win flag below are read before the pipette is destroyed; the
    // coroutine needs both later.
    color = carried->GetColor();
    for (auto& effect : _particleDrops)
        if (auto* drops = effect.Get()) drops->SetStartColor(color);
    _isWin = carried->GetWin();
    scene.Destroy(carried->Owner());
    _stage.Take(scene, cameraMovement.Get(), _visibilityControllerProvider->Item().Get(), interactor,
                /*withCarriedItem=*/false);
    if (auto* hint = MiniGames::ProvidedHint(_hint)) hint->Show(kTestingKey);
    StartMinigame().Forget();
}

Platform::Task Experemental::StartMinigame() {
    // The fade is not awaited, so the camera move starts without waiting for it.
    CharacterFadeOut(0.0f);
    co_await MoveToPoint(*point, Beats::kMoveIn);
    pipette->Owner().SetActive(true);
    // Left to run beside the pipette's own drop, so its 1900 ms count from the same moment.
    // Awaiting it would hold the drop back until the sound had started.
    PlayDropSound().Forget();
    co_await pipette->StartExperement(color, pipettePoint->Position());
    Events::RaiseAuthored(_pipetteUsed);
    dropEffect->Play();
    co_await Platform::Async::Wait(Beats::kDropToVerdict);
    // The specimen's looks are separate objects: the start one goes off and either `win` or `los`
    // goes on. The last lines of the coroutine undo this for the next run.
    start->SetActive(false);
    ::EmojiManager* emoji = _emojiManager->Item().Get();
    if (auto* hint = MiniGames::ProvidedHint(_hint)) hint->Show(_isWin ? kWinKey : kLossKey);
    if (_isWin) {
        win->SetActive(true);
        winEffect->Play();
        if (emoji) emoji->ShowHappyEmoji();
    } else {
        los->SetActive(true);
        losEffect->Play();
        if (emoji) emoji->ShowCryEmoji();
    }
    // With the 1.0 s wait above, the camera leaves about 3 s after the drop's effect began.
    co_await Platform::Async::Wait(Beats::kVerdict);
    if (auto* hint = MiniGames::ProvidedHint(_hint)) hint->Hide();
    MoveToStartPosition(Beats::kBack);
    CharacterFadeOut(1.0f);
    // The same pipette object serves the next run, so its drop goes back to local zero and is
    // switched on before the pipette is hidden.
    if (auto* drop = pipette->drop.Get()) {
        drop->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        drop->SetActive(true);
    }
    pipette->Owner().SetActive(false);
    _stage.GiveBack();
    // Looked up again after the waits, because the character may have been destroyed meanwhile; a
    // win then hands out nothing.
    Characters::Character* character = _interactor.Get();
    if (_isWin && character) {
        if (auto* animator = character->GetComponent<Platform::Animator>()) animator->SetBool("Take", true);
        auto& seedling = seedlingView.Instantiate(GetScene());
        seedling.AssignPlantInstance(finishPlant);
        if (auto* hand = character->CurrentItem()) hand->Take(seedling.Owner());
    }
    start->SetActive(true);
    win->SetActive(false);
    los->SetActive(false);
}

Platform::Task Experemental::PlayDropSound() {
    co_await Platform::Async::WaitMilliseconds(Beats::kDropSoundMilliseconds);
    audioSource->Play();
}

Platform::TweenSequence Experemental::MoveToPoint(const Platform::Transform& transformPoint,
                                                  double duration) {
    return Staging::MoveCameraTo(GetScene(), transformPoint, duration);
}

void Experemental::MoveToStartPosition(double duration) {
    _stage.ReturnCamera(duration);
}

Platform::TweenSequence Experemental::CharacterFadeOut(float endValue) {
    return _stage.FadeTo(endValue);
}

Platform::Camera* Experemental::GetCamera() const {
    return Platform::Camera::Main(GetScene());
}

}  // namespace Internal::Scripts::Features::Experemental
