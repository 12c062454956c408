#pragma once

#include <memory>
#include <string>

#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/characters/character_interactions_controller.hpp"
#include "game/characters/character_movement.hpp"
#include "game/ui/visibility_controller.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/input/input_script.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/joystick.hpp"
#include "tests/game/support/test_station.hpp"
#include "tests/support/scene_context.hpp"

namespace OrchardlyTest {

/// The farm for tests, loaded from tests/game/fixtures/farm.scene.json with the shipped game
/// assets (assets/game: providers, button templates): a ground plane; "Character" (controller,
/// trigger capsule, hand, skinned body, movement at speed 2 driven by "Canvas/Joystick"); a
/// `TestStation` "Station" 4 units ahead (+Z) with a CommonInteractionButton; "Main Camera"
/// (camera, CameraMovement at speed 5, CameraShaker); "Canvas" with the joystick, the
/// "InteractionButtons" container and the VisibilityController. Frames are 0.02 s.
///
///     FarmFixture farm;
///     farm.Input().PushJoystick("Joystick", {0, 1}, 60);   // walk towards the station
///     EXPECT_TRUE(farm.Input().TapButton("CommonInteractionButton"));
class FarmFixture {
public:
    explicit FarmFixture(const std::string& scene = "tests/game/fixtures/farm.scene.json");

    Platform::Scene& GetScene() { return _context->GetScene(); }
    KestrelTest::SceneContext& Context() { return *_context; }
    Platform::LogCapture& Logs() { return _context->Logs(); }
    Platform::InputScript& Input() { return *_input; }
    Platform::AssetDatabase& Assets() { return _assets; }
    Platform::TemplateLibrary& Templates() { return _templates; }

    Internal::Scripts::Characters::Character& GetCharacter() const { return *_character; }
    ::CharacterMovement& Movement() const { return *_character->Movement(); }
    Internal::Scripts::Characters::CharacterCurrentItem& Hand() const { return *_character->CurrentItem(); }
    Internal::Scripts::Characters::CharacterInteractionsController& Interactions() const {
        return *_character->InteractionsController();
    }
    ::CameraMovement& CameraFollow() const { return *_cameraMovement; }
    Platform::Camera& MainCamera() const { return *_camera; }
    Platform::Joystick& GetJoystick() const { return *_joystick; }
    Internal::Scripts::UI::VisibilityController& Visibility() const { return *_visibility; }
    Platform::Transform& ButtonsContainer() const { return *_buttonsContainer; }
    /// The test station; a null-reference error in scenes without one.
    TestStation& Station() const;

    static std::string SourcePath(const std::string& relative);

private:
    Platform::AssetDatabase _assets;
    Platform::TemplateLibrary _templates{&_assets};
    // Goes first: its components point into the templates and assets.
    std::unique_ptr<KestrelTest::SceneContext> _context;
    std::unique_ptr<Platform::InputScript> _input;
    Internal::Scripts::Characters::Character* _character = nullptr;
    ::CameraMovement* _cameraMovement = nullptr;
    Platform::Camera* _camera = nullptr;
    Platform::Joystick* _joystick = nullptr;
    Internal::Scripts::UI::VisibilityController* _visibility = nullptr;
    Platform::Transform* _buttonsContainer = nullptr;
    TestStation* _station = nullptr;
};

}  // namespace OrchardlyTest
