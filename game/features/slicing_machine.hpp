#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/items/fruit/fruit_refine_type.hpp"
#include "game/minigames/staging.hpp"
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
class FruitView;
}

/// The slicing machine: takes a carried fruit of its refine type, plays a staged scene of nine
/// seconds (intake, lever, blade, slices falling apart) and hands the same fruit back refined.
class SlicingMachine
    : public Internal::Scripts::Items::CommonInteractable<Internal::Scripts::UI::CommonInteractionButton> {
public:
    /// Camera moves of the scene, in seconds.
    static constexpr double kIntakeMoveSeconds = 2.0;
    static constexpr double kSlicingSeconds = 2.0;
    /// Local depth the sliced model slides to through the blade.
    static constexpr float kSlicedDepth = -0.17f;

    void Interact(Internal::Scripts::Characters::Character* interactor) override;
    /// An unrefined fruit of this machine's refine type whose kind can be refined.
    bool CanInteractWith(Internal::Scripts::Characters::Character* interactor) override;

    /// Every editor-set part the scene needs; an invalid-operation error naming the object
    /// and the first missing field.
    void Validate() const;

    Platform::Task StartMinigame();
    Platform::TweenSequence MoveToPoint(const Platform::Transform& point, double duration);
    Platform::TweenSequence MoveToStartPosition(double duration);
    void PressButton();
    Platform::Task SlicingAnimation();
    void DestroySlicingFruit();
    void SpawnFruit();
    void EnableRigidBody();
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
        f.Add("_visibilityControllerProvider", &SlicingMachine::_visibilityControllerProvider);
        f.Add("_interactionButton", &SlicingMachine::_interactionButton);
        f.Add("spawnFruitPosition", &SlicingMachine::spawnFruitPosition);
        f.Add("startPosition", &SlicingMachine::startPosition);
        f.Add("mainPosition", &SlicingMachine::mainPosition);
        f.Add("finishPosition", &SlicingMachine::finishPosition);
        f.Add("slicingPosition", &SlicingMachine::slicingPosition);
        f.Add("cameraMovement", &SlicingMachine::cameraMovement);
        f.Add("lever", &SlicingMachine::lever);
        f.Add("audioSource", &SlicingMachine::audioSource);
        f.Add("particleSystem", &SlicingMachine::particleSystem);
        f.Add("_slicingFruitView", &SlicingMachine::_slicingFruitView);
        f.Add("FruitRefineType", &SlicingMachine::FruitRefineType);
    }

protected:
    void OnCreate() override { Validate(); }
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

    // Taken by `Interact`: the character's meshes (the fade), the camera's view and the fruit.
    Internal::Scripts::MiniGames::Staging::CharacterFade _fade;
    Internal::Scripts::MiniGames::Staging::CharacterFade _bodyFade;
    Internal::Scripts::MiniGames::Staging::CameraView _defaultCamera;
    Platform::Ref<Internal::Scripts::Fruit::FruitView> _fruitView;
    Platform::Ref<Internal::Scripts::Characters::Character> _interactor;
    Platform::Ref<Platform::SceneObject> _slicingFruit;
};
