#pragma once

#include <string>

#include "game/characters/character_interactions_controller.hpp"
#include "game/ui/visibility_controller.hpp"
#include "platform/ui/joystick.hpp"
#include "tests/game/support/game_scene_fixture.hpp"
#include "tests/game/support/test_station.hpp"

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
class FarmFixture : public GameSceneFixture {
public:
    explicit FarmFixture(const std::string& scene = "tests/game/fixtures/farm.scene.json");

    Internal::Scripts::Characters::CharacterInteractionsController& Interactions() const {
        return *GetCharacter().InteractionsController();
    }
    Platform::Joystick& GetJoystick() const { return *_joystick; }
    Internal::Scripts::UI::VisibilityController& Visibility() const { return *_visibility; }
    Platform::Transform& ButtonsContainer() const { return *_buttonsContainer; }
    /// The test station; a null-reference error in scenes without one.
    TestStation& Station() const;

private:
    Platform::Joystick* _joystick = nullptr;
    Internal::Scripts::UI::VisibilityController* _visibility = nullptr;
    Platform::Transform* _buttonsContainer = nullptr;
    TestStation* _station = nullptr;
};

}  // namespace OrchardlyTest
