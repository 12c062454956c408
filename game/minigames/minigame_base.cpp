#include "game/minigames/minigame_base.hpp"

#include "game/characters/camera_movement.hpp"
#include "game/ui/provider/visibility_controller_provider.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::MiniGames {

namespace {

UI::VisibilityController* ControllerOf(const UI::Provider::VisibilityControllerProvider* provider,
                                       const Platform::SceneObject& owner) {
    UI::VisibilityController* controller = provider ? provider->Item().Get() : nullptr;
    if (!controller)
        throw Platform::NullReferenceException("Minigame on '" + owner.Name() +
                                               "': no VisibilityController is provided");
    return controller;
}

}  // namespace

void MinigameBase::StartGame(UI::TimerInteractionButton* timerInteractionButton,
                             FinishCallback onMinigameFinish) {
    (void)timerInteractionButton;
    (void)onMinigameFinish;
    UI::VisibilityController* controller = ControllerOf(_visibilityControllerProvider, Owner());
    // The plant fades the character: the stage takes no character.
    _stage.Take(GetScene(), Staging::MainFollowCamera(GetScene()), controller, nullptr, false);
    _isPlaying = true;
}

void MinigameBase::FinishGame(int fruitCount) {
    (void)fruitCount;
    _stage.GiveBack();
    // The UI is the provider's now, also for a finish without a start (showing it twice is a no-op).
    // The game is over either way: a missing controller is reported, the finish completes.
    UI::VisibilityController* controller =
        _visibilityControllerProvider ? _visibilityControllerProvider->Item().Get() : nullptr;
    if (controller)
        controller->ShowAll();
    else
        Platform::Log::Error("Minigame on '" + Owner().Name() + "': no VisibilityController is provided");
    _isPlaying = false;
}

Platform::Camera* MinigameBase::GetCamera() const {
    return Platform::Camera::Main(GetScene());
}

}  // namespace Internal::Scripts::MiniGames
