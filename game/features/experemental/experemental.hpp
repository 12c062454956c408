#pragma once

#include <vector>

#include "game/features/pot/pipette.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/minigames/staging.hpp"
#include "game/minigames/station_hint.hpp"
#include "game/ui/common_interaction_button.hpp"
#include "game/ui/emoji/emoji_manager_provider.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "game/ui/provider/visibility_controller_provider.hpp"
#include "platform/async/task.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/color.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/scene_data/template_ref.hpp"

class CameraMovement;

namespace Platform {
class Camera;
}
namespace Internal::Scripts::Features::Pot {
class Pipette;
}

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

namespace Internal::Scripts::Features::Experemental {

/// The experiment table: the carried pipette's liquid is dropped on the specimen, which turns
/// to its win or loss look with its effect and emoji; a win hands the character a seedling of
/// `finishPlant`. Control returns as the camera starts flying back.
class Experemental : public Items::CommonInteractable<UI::CommonInteractionButton> {
public:
    /// The scene's beats, in seconds unless named otherwise, in the order they play; the
    /// pipette's own drop runs between the move in and the drop's effect.
    struct Beats {
        static constexpr double kMoveIn = MiniGames::Timings::kCameraMoveSeconds;
        static constexpr double kDropSoundMilliseconds = 1900.0;  // after the pipette starts, alongside it
        static constexpr double kDropToVerdict = 1.0;  // the drop's effect, then the specimen turns
        static constexpr double kVerdict = 2.0;        // the win or loss look, before the camera leaves
        static constexpr double kBack = MiniGames::Timings::kCameraMoveSeconds;
    };

    void Interact(Characters::Character* interactor) override;
    /// The character holds a pipette.
    bool CanInteractWith(Characters::Character* interactor) override;

    // Depends on the state Interact has prepared; called alone it would use whatever outcome and
    // camera view the last run left.
    Platform::Task StartMinigame();
    Platform::Task PlayDropSound();
    Platform::TweenSequence MoveToPoint(const Platform::Transform& transformPoint, double duration);
    // Returns nothing to wait on, unlike MoveToPoint, so a caller can't await the flight back.
    void MoveToStartPosition(double duration);
    Platform::TweenSequence CharacterFadeOut(float endValue);
    Platform::Camera* GetCamera() const;

    // Also an authored field, but each accepted Interact overwrites it with the pipette's colour.
    Platform::Color color;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("_visibilityControllerProvider", &Experemental::_visibilityControllerProvider).Required();
        f.Add("_interactionButton", &Experemental::_interactionButton).Required();
        f.Add("cameraMovement", &Experemental::cameraMovement).Required();
        f.Add("_emojiManager", &Experemental::_emojiManager).Required();
        f.Add("color", &Experemental::color);
        f.Add("pipette", &Experemental::pipette).Required();
        f.Add("point", &Experemental::point).Required();
        f.Add("pipettePoint", &Experemental::pipettePoint).Required();
        f.Add("dropEffect", &Experemental::dropEffect).Required();
        f.Add("winEffect", &Experemental::winEffect).Required();
        f.Add("losEffect", &Experemental::losEffect).Required();
        f.Add("start", &Experemental::start).Required();
        f.Add("win", &Experemental::win).Required();
        f.Add("los", &Experemental::los).Required();
        f.Add("seedlingView", &Experemental::seedlingView).Required();
        f.Add("finishPlant", &Experemental::finishPlant).Required();
        f.Add("audioSource", &Experemental::audioSource).Required();
        f.Add("_particleDrops", &Experemental::_particleDrops);
        f.Add("_pipetteUsed", &Experemental::_pipetteUsed);
        f.Add("_hint", &Experemental::_hint);
    }

    /// The lines the scene shows: while the drop falls, then the verdict until the camera leaves.
    static constexpr const char* kTestingKey = "table.hint.testing";
    static constexpr const char* kWinKey = "table.hint.win";
    static constexpr const char* kLossKey = "table.hint.loss";

protected:
    const Platform::TemplateRef<UI::CommonInteractionButton>& GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }

private:
    UI::Provider::VisibilityControllerProvider* _visibilityControllerProvider = nullptr;
    Platform::TemplateRef<UI::CommonInteractionButton> _interactionButton;
    Platform::Ref<::CameraMovement> cameraMovement;
    UI::Emoji::EmojiManagerProvider* _emojiManager = nullptr;
    MiniGames::Staging::StageTakeover _stage;
    Platform::Ref<Characters::Character> _interactor;
    Platform::Ref<Pot::Pipette> pipette;
    Platform::Ref<Platform::Transform> point;
    Platform::Ref<Platform::Transform> pipettePoint;
    Platform::Ref<Platform::ParticleEffect> dropEffect;
    Platform::Ref<Platform::ParticleEffect> winEffect;
    Platform::Ref<Platform::ParticleEffect> losEffect;
    Platform::Ref<Platform::SceneObject> start;
    Platform::Ref<Platform::SceneObject> win;
    Platform::Ref<Platform::SceneObject> los;
    Platform::TemplateRef<Items::Seedlings::SeedlingView> seedlingView;
    /// The plant view template the seedling grows into.
    Platform::TemplateRef<> finishPlant;
    Platform::Ref<Platform::AudioSource> audioSource;
    std::vector<Platform::Ref<Platform::ParticleEffect>> _particleDrops;
    // Raised once the pipette's drop is out (optional).
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _pipetteUsed = nullptr;
    bool _isWin = false;
    // Where the scene's lines show (optional).
    MiniGames::StationHintProvider* _hint = nullptr;
};

}  // namespace Internal::Scripts::Features::Experemental
