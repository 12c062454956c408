/*
 * Declares the table's scene parts and the state of one run. The scene parts are listed in
 * DescribeFields and checked by OnCreate. Interact fills color, _isWin, _interactor, _fade and
 * _defaultCamera, and StartMinigame and its helpers read them, partly after waits, so the object
 * holds the state of just one run at a time.
 */
#pragma once

#include <vector>

#include "game/features/pot/pipette.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/minigames/staging.hpp"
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

namespace Internal::Scripts::Features::Experemental {

/// The experiment table: the carried pipette's liquid is dropped on the specimen, which turns
/// to its win or loss look with its effect and emoji; a win hands the character a seedling of
/// `finishPlant`. Control returns 6.3 s after the tap, while the camera flies back.
class Experemental : public Items::CommonInteractable<UI::CommonInteractionButton> {
public:
    // Delay from the pipette's start to the sound, in milliseconds: 1900 is 1.9 s.
    static constexpr double kDropSoundMilliseconds = 1900.0;

    void Interact(Characters::Character* interactor) override;
    /// The character holds a pipette.
    bool CanInteractWith(Characters::Character* interactor) override;

    /// Every editor-set part the scene needs; an invalid-operation error naming the object
    /// and the first missing field.
    void Validate() const;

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

    // The strings match the names that Validate reports. _fade, _defaultCamera, _interactor and
    // _isWin are left out because they are set during a run.
    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("_visibilityControllerProvider", &Experemental::_visibilityControllerProvider);
        f.Add("_interactionButton", &Experemental::_interactionButton);
        f.Add("cameraMovement", &Experemental::cameraMovement);
        f.Add("_emojiManager", &Experemental::_emojiManager);
        f.Add("color", &Experemental::color);
        f.Add("pipette", &Experemental::pipette);
        f.Add("point", &Experemental::point);
        f.Add("pipettePoint", &Experemental::pipettePoint);
        f.Add("dropEffect", &Experemental::dropEffect);
        f.Add("winEffect", &Experemental::winEffect);
        f.Add("losEffect", &Experemental::losEffect);
        f.Add("start", &Experemental::start);
        f.Add("win", &Experemental::win);
        f.Add("los", &Experemental::los);
        f.Add("seedlingView", &Experemental::seedlingView);
        f.Add("finishPlant", &Experemental::finishPlant);
        f.Add("audioSource", &Experemental::audioSource);
        f.Add("_particleDrops", &Experemental::_particleDrops);
    }

protected:
    // Reports an unset part when the table is created instead of halfway through a run.
    void OnCreate() override { Validate(); }
    const Platform::TemplateRef<UI::CommonInteractionButton>& GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }

private:
    // The provider itself is required, but its Item() may be empty; the interface is then left as
    // it is.
    UI::Provider::VisibilityControllerProvider* _visibilityControllerProvider = nullptr;
    Platform::TemplateRef<UI::CommonInteractionButton> _interactionButton;
    Platform::Ref<::CameraMovement> cameraMovement;
    UI::Emoji::EmojiManagerProvider* _emojiManager = nullptr;
    MiniGames::Staging::CharacterFade _fade;
    MiniGames::Staging::CameraView _defaultCamera;
    Platform::Ref<Characters::Character> _interactor;
    Platform::Ref<Pot::Pipette> pipette;
    Platform::Ref<Platform::Transform> point;
    Platform::Ref<Platform::Transform> pipettePoint;
    Platform::Ref<Platform::ParticleEffect> dropEffect;
    Platform::Ref<Platform::ParticleEffect> winEffect;
    Platform::Ref<Platform::ParticleEffect> losEffect;
    Platform::Ref<Platform::SceneObject> start;
    // win and los are alternatives: _isWin selects one, and both are hidden again when the run
    // ends.
    Platform::Ref<Platform::SceneObject> win;
    Platform::Ref<Platform::SceneObject> los;
    Platform::TemplateRef<Items::Seedlings::SeedlingView> seedlingView;
    /// The plant view template the seedling grows into.
    Platform::TemplateRef<> finishPlant;
    Platform::Ref<Platform::AudioSource> audioSource;
    // May be empty, and empty entries are skipped; the others take the pipette's colour before the
    // run starts.
    std::vector<Platform::Ref<Platform::ParticleEffect>> _particleDrops;
    bool _isWin = false;
};

}  // namespace Internal::Scripts::Features::Experemental
