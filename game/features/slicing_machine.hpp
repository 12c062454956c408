#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/items/fruit/fruit_refine_type.hpp"
#include "game/minigames/staging.hpp"
#include "game/minigames/station_hint.hpp"
#include "game/ui/common_interaction_button.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "game/ui/provider/visibility_controller_provider.hpp"
#include "platform/async/task.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene_data/template_ref.hpp"

class CameraMovement;

namespace Platform {
class Camera;
}
namespace Internal::Scripts::Fruit {
class FruitCreator;
class FruitView;
}  // namespace Internal::Scripts::Fruit

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

/// How the machine shows one fruit kind it slices: the sliced model that passes the blade and
/// the line shown meanwhile (either left empty: the machine's own).
struct SlicingLook {
    Internal::Scripts::Fruit::FruitCreator* fruit = nullptr;
    Platform::TemplateRef<> slicingFruitView;
    std::string hintKey;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("fruit", &SlicingLook::fruit);
        f.Add("slicingFruitView", &SlicingLook::slicingFruitView);
        f.Add("hintKey", &SlicingLook::hintKey);
    }
};

/// The slicing machine: takes a carried fruit of its refine type, plays a staged scene (intake,
/// lever, blade, slices falling apart) and hands the same fruit back refined.
class SlicingMachine
    : public Internal::Scripts::Items::CommonInteractable<Internal::Scripts::UI::CommonInteractionButton> {
public:
    /// The scene's beats, in seconds unless named otherwise, in the order they play.
    struct Beats {
        static constexpr double kIntakeMove = 2.0;  // camera to the intake
        static constexpr double kFruitShow = 0.1;   // the carried fruit's mesh back to opaque
        static constexpr double kIntakePause = 1.0;
        static constexpr double kToBlade = Internal::Scripts::MiniGames::Timings::kCameraMoveSeconds;
        static constexpr float kLeverDegrees = 60.0f;  // the lever's pull, on its local x axis
        static constexpr double kLeverDown = 1.0;
        static constexpr double kLeverUp = 1.0;
        static constexpr double kSlicing = 2.0;  // the sliced model through the blade (alongside the lever)
        static constexpr float kSlicedDepth = -0.17f;  // local depth it slides to
        static constexpr double kToFinish = Internal::Scripts::MiniGames::Timings::kCameraMoveSeconds;
        static constexpr double kFinishPause = 1.0;
        static constexpr double kBack = Internal::Scripts::MiniGames::Timings::kCameraMoveSeconds;
    };

    void Interact(Internal::Scripts::Characters::Character* interactor) override;
    /// An unrefined fruit of this machine's refine type whose kind can be refined.
    bool CanInteractWith(Internal::Scripts::Characters::Character* interactor) override;

    Platform::Task StartMinigame();
    Platform::TweenSequence MoveToPoint(const Platform::Transform& point, double duration);
    Platform::TweenSequence MoveToStartPosition(double duration);
    void PressButton();
    Platform::Task SlicingAnimation();
    void DestroySlicingFruit();
    void SpawnFruit();
    void EnableRigidBody();
    /// The character (and the fruit, while carried) to `endValue`'s alpha.
    Platform::TweenSequence CharacterFadeOut(float endValue);
    /// Destroys the processed fruit's object; nothing in the game calls it.
    void DestroyFruit();
    Platform::Camera* GetCamera() const;

    /// The refine type this machine accepts.
    Internal::Scripts::Fruit::FruitRefineType FruitRefineType =
        Internal::Scripts::Fruit::FruitRefineType::None;

    /// The sliced-fruit model of the running (or last) scene, until its fade ends.
    Platform::SceneObject* SlicingFruit() const { return _slicingFruit.Get(); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("_visibilityControllerProvider", &SlicingMachine::_visibilityControllerProvider).Required();
        f.Add("_interactionButton", &SlicingMachine::_interactionButton).Required();
        f.Add("spawnFruitPosition", &SlicingMachine::spawnFruitPosition).Required();
        f.Add("startPosition", &SlicingMachine::startPosition).Required();
        f.Add("mainPosition", &SlicingMachine::mainPosition).Required();
        f.Add("finishPosition", &SlicingMachine::finishPosition).Required();
        f.Add("slicingPosition", &SlicingMachine::slicingPosition).Required();
        f.Add("cameraMovement", &SlicingMachine::cameraMovement).Required();
        f.Add("lever", &SlicingMachine::lever).Required();
        f.Add("audioSource", &SlicingMachine::audioSource).Required();
        f.Add("particleSystem", &SlicingMachine::particleSystem).Required();
        f.Add("_slicingFruitView", &SlicingMachine::_slicingFruitView).Required();
        f.Add("FruitRefineType", &SlicingMachine::FruitRefineType);
        f.Add("_sliced", &SlicingMachine::_sliced);
        f.Add("_hint", &SlicingMachine::_hint);
        f.Add("_hintKey", &SlicingMachine::_hintKey);
        f.Add("_looks", &SlicingMachine::_looks);
    }

protected:
    const Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton>&
    GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }

private:
    Internal::Scripts::UI::Provider::VisibilityControllerProvider* _visibilityControllerProvider = nullptr;
    Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton> _interactionButton;
    Platform::Ref<Platform::Transform> spawnFruitPosition;
    Platform::Ref<Platform::Transform> startPosition;
    Platform::Ref<Platform::Transform> mainPosition;
    Platform::Ref<Platform::Transform> finishPosition;
    Platform::Ref<Platform::Transform> slicingPosition;
    Platform::Ref<::CameraMovement> cameraMovement;
    Platform::Ref<Platform::Transform> lever;
    Platform::Ref<Platform::AudioSource> audioSource;
    Platform::Ref<Platform::ParticleEffect> particleSystem;
    Platform::TemplateRef<> _slicingFruitView;
    // Raised once a sliced fruit is handed back (optional).
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _sliced = nullptr;
    // The line shown while the scene plays (optional), hidden as the camera leaves.
    Internal::Scripts::MiniGames::StationHintProvider* _hint = nullptr;
    std::string _hintKey = "slicer.hint";
    // Kinds shown otherwise than by `_slicingFruitView` and `_hintKey` (optional).
    std::vector<SlicingLook> _looks;
    // The look of the fruit in the running scene.
    const SlicingLook* LookOf(const Internal::Scripts::Fruit::FruitView& fruit) const;

    // Taken by `Interact`: the stage (camera, follow camera, UI, the character's meshes) and the fruit.
    Internal::Scripts::MiniGames::Staging::StageTakeover _stage;
    Platform::Ref<Internal::Scripts::Fruit::FruitView> _fruitView;
    Platform::Ref<Internal::Scripts::Characters::Character> _interactor;
    Platform::Ref<Platform::SceneObject> _slicingFruit;
};
