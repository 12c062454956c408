#pragma once

#include <functional>

#include "game/items/fruit/fruit_view.hpp"
#include "game/minigames/staging.hpp"
#include "game/ui/provider/visibility_controller_provider.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene_data/template_ref.hpp"

class CameraMovement;

namespace Platform {
class Camera;
}
namespace Internal::Scripts::UI {
class TimerInteractionButton;
}

namespace Internal::Scripts::MiniGames {

/// A plant's harvest game. A concrete minigame stores the callback it is given, plays, calls
/// the callback once with the fruits won (camera back where it was) and then the base
/// `FinishGame`. The base takes the camera and the farm UI away on start and gives them back
/// on finish.
class MinigameBase : public Platform::Component {
public:
    using FinishCallback = std::function<void(int fruitCount)>;

    /// Takes the stage: remembers the main camera's view, hides the joystick and the buttons,
    /// disables the main camera's `CameraMovement` (kept for `FinishGame`; a camera without one
    /// is left as it is) and sets `IsPlaying`. Ignores both arguments. Fails before changing
    /// anything when no visibility controller is provided.
    virtual void StartGame(UI::TimerInteractionButton* timerInteractionButton,
                           FinishCallback onMinigameFinish);
    /// Gives the stage back (the kept camera-follow component on, the UI shown) and clears
    /// `IsPlaying`.
    virtual void FinishGame(int fruitCount);
    virtual void ResetMinigame() {}
    /// How many stages beyond its authored best case the game may play (a staged game plays as
    /// many as its series holds); the base has no stages and ignores it.
    virtual void SetBonusStages(int count) { (void)count; }

    /// The scene's main camera, or null.
    Platform::Camera* GetCamera() const;
    const Platform::TemplateRef<Fruit::FruitView>& GetFruitTemplate() const { return _fruitTemplate; }

    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }

    void SetVisibilityControllerProvider(UI::Provider::VisibilityControllerProvider* provider) {
        _visibilityControllerProvider = provider;
    }
    void SetFruitTemplate(Platform::TemplateRef<Fruit::FruitView> fruit) {
        _fruitTemplate = std::move(fruit);
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_visibilityControllerProvider", &MinigameBase::_visibilityControllerProvider);
        f.Add("_fruitTemplate", &MinigameBase::_fruitTemplate);
    }

protected:
    MinigameBase() = default;
    /// The camera-follow component `StartGame` found, or null.
    ::CameraMovement* CameraController() const { return _stage.FollowCamera(); }
    /// What `StartGame` took: the camera's view before the game, the follow camera, the UI.
    const Staging::StageTakeover& Stage() const { return _stage; }

private:
    UI::Provider::VisibilityControllerProvider* _visibilityControllerProvider = nullptr;
    Platform::TemplateRef<Fruit::FruitView> _fruitTemplate;
    Staging::StageTakeover _stage;
    bool _isPlaying = false;
};

}  // namespace Internal::Scripts::MiniGames
