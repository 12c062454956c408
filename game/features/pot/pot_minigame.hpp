#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/features/pot/pipette.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/minigames/staging.hpp"
#include "game/ui/minigames/pot_minigame_ui_provider.hpp"
#include "platform/async/task.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/color.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene_data/template_ref.hpp"

class BouyancyFruit;
class CameraMovement;

namespace Platform {
class Camera;
class Material;
}  // namespace Platform
namespace Internal::Scripts::Characters {
class Character;
}
namespace Internal::Scripts::Fruit {
class FruitView;
}
namespace Internal::Scripts::Features::Recipes {
class RecipesBook;
}

namespace Internal::Scripts::Features::Pot {

/// The pot's stirring game. Fruits dropped in float in the liquid; with two in, the camera flies
/// to the pot and the player stirs with the pot panel's joystick. Every full clockwise turn
/// (quadrants 1, 2, 3, 4 and back into 1, top right first) spins the liquid `kTurnSpeed` faster
/// and deepens its vortex by `kTurnDepth`; at `kFinishSpeed` the mix ends: the fruits sink, the
/// recipe book judges the first and the last fruit, the pipette draws the result and the
/// character is given a `PipetteInArm` with its colour and verdict.
class PotMinigame : public Platform::Component {
public:
    using FruitList = std::vector<Platform::Ref<Fruit::FruitView>>;

    static constexpr float kTurnSpeed = 30.0f;
    static constexpr float kTurnDepth = 0.02f;
    static constexpr float kFinishSpeed = 420.0f;
    /// The turns a mix takes (the hint counts them).
    static constexpr int kTurns = static_cast<int>(kFinishSpeed / kTurnSpeed);

    /// The mix's beats and distances, in seconds unless named otherwise.
    struct Beats {
        static constexpr double kMoveIn = MiniGames::Timings::kCameraMoveSeconds;
        static constexpr double kTurnStep = 0.5;       // the liquid's depth and swirl follow each turn
        static constexpr float kStickToMixer = 10.0f;  // the mixer moves the stick's offset divided by this
        static constexpr double kSink = 0.3;           // the fruits' fall out of sight at the end
        static constexpr float kSinkDepth = -100.0f;   // the world height they fall to
        static constexpr double kSettle = 1.0;         // the liquid takes its colour and calms down
        static constexpr double kBack = 0.33;          // the camera's return, quicker than the move in
    };

    /// Drops a fruit object into the liquid; a basket tips its fruits in. Refuses, before
    /// changing anything, an object that is neither a basket nor has a first child carrying a
    /// rigid body, a collider and a mesh.
    void AddFruit(Platform::SceneObject& fruit);
    /// Why `AddFruit` would refuse the object; empty when it takes it.
    std::string CheckFruit(const Platform::SceneObject& fruit) const;

    /// Starts a mix; ends when the camera has arrived over the pot. The fade takes the first
    /// skinned mesh in the interactor's tree. `currentFruits` is the controller's list, read
    /// when the mix ends; `onComplete` runs once the verdict is known.
    Platform::Task StartMinigame(Characters::Character* interactor, FruitList* currentFruits,
                                 std::function<void()> onComplete);
    Platform::Task FinishMixer();
    Platform::TweenSequence MoveToPoint(const Platform::Transform& point, double duration);
    Platform::TweenSequence MoveToStartPosition();
    void MoveWater();
    /// The pot joystick's quadrant: 1 top right, 2 bottom right, 3 bottom left, 4 top left
    /// (clockwise on screen); 0 centred or on an axis.
    std::int32_t CheckRotation() const;
    Platform::TweenSequence CharacterFadeOut(float endValue);
    Platform::Camera* GetCamera() const;

    /// The recipe book must hold a recipe: an authoring error naming the field, when the file loads.
    void Validate() override;

    bool IsFinished() const { return _isFinishMixer; }
    float RotationSpeed() const { return _RotationSpeed; }
    float RotationValue() const { return _RotationValue; }
    std::int32_t CurrentState() const { return currentState; }
    const std::vector<Platform::Ref<Platform::SceneObject>>& Fruits() const { return fruits; }
    Platform::Material* LiquidMaterial() const { return material; }
    const Platform::Color& SuccessColor() const { return Color; }

    Platform::Ref<Platform::Transform> water;
    float _Depth = 0.0f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("position", &PotMinigame::position).Required();
        f.Add("mixer", &PotMinigame::mixer).Required();
        f.Add("potMinigameUi", &PotMinigame::potMinigameUi).Required();
        f.Add("RecipesBook", &PotMinigame::RecipesBook).Required();
        f.Add("meshRenderer", &PotMinigame::meshRenderer).Required();
        f.Add("water", &PotMinigame::water).Required();
        f.Add("Color", &PotMinigame::Color);
        f.Add("DefaulColor", &PotMinigame::DefaulColor);
        f.Add("pipette", &PotMinigame::pipette).Required();
        f.Add("pipetteStartPosition", &PotMinigame::pipetteStartPosition).Required();
        f.Add("fruitSpawnPosition", &PotMinigame::fruitSpawnPosition).Required();
        f.Add("audioSource", &PotMinigame::audioSource).Required();
        f.Add("pipetteInArm", &PotMinigame::pipetteInArm).Required();
    }

protected:
    void OnUpdate() override;

private:
    UI::Minigames::PotMinigame::PotMinigameUi* Panel() const;

    Platform::Ref<Platform::Transform> position;
    Platform::Ref<Platform::Transform> mixer;
    UI::Minigames::PotMinigame::PotMinigameUiProvider* potMinigameUi = nullptr;
    Features::Recipes::RecipesBook* RecipesBook = nullptr;
    Platform::Ref<Platform::MeshRenderer> meshRenderer;
    /// The success colour. A failed mix's random colour stays with that mix.
    Platform::Color Color;
    Platform::Color DefaulColor;
    Platform::Ref<Pipette> pipette;
    Platform::Ref<Platform::Transform> pipetteStartPosition;
    Platform::Ref<Platform::Transform> fruitSpawnPosition;
    Platform::Ref<Platform::AudioSource> audioSource;
    Platform::TemplateRef<PipetteInArm> pipetteInArm;

    MiniGames::Staging::StageTakeover _stage;
    std::int32_t currentState = 0;
    float _RotationSpeed = 0.0f;
    float _RotationValue = 0.0f;
    Platform::Material* material = nullptr;
    // No mix runs before the first `StartMinigame`: the per-frame step waits for it.
    bool _isFinishMixer = true;
    Platform::Ref<Characters::Character> _interactor;
    FruitList* _currentFruits = nullptr;
    std::function<void()> _onComplete;
    std::vector<Platform::Ref<Platform::SceneObject>> fruits;
};

}  // namespace Internal::Scripts::Features::Pot
