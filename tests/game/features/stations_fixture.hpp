#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "game/features/experemental/experemental.hpp"
#include "game/features/pot/pot_controller.hpp"
#include "game/features/pot/pot_minigame.hpp"
#include "game/features/slicing_machine.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/ui/emoji/emoji_manager.hpp"
#include "tests/game/support/game_scene_fixture.hpp"

namespace OrchardlyTest {

/// The farm with the three stations as authored (assets/stations), loaded from
/// tests/game/fixtures/stations.scene.json: the character at the origin, the slicing machine
/// to its left (-X), the pot ahead (+Z), the experiment table to its right (+X), the pot panel
/// on the canvas and an emoji manager. Test fruits: "Orange" (sliceable; its default and sliced
/// models set in code, which asset files can't name), "Apple", "Lump" (no body to float) and
/// "Basket" (two apples in a basket). Frames are 0.02 s.
class StationsFixture : public GameSceneFixture {
public:
    StationsFixture();

    ::SlicingMachine& Slicer() const { return *_slicer; }
    Internal::Scripts::Features::Pot::PotController& Pot() const { return *_pot; }
    Internal::Scripts::Features::Pot::PotMinigame& PotGame() const { return *_potGame; }
    Internal::Scripts::Features::Experemental::Experemental& Table() const { return *_table; }
    ::EmojiManager& Emojis() const { return *_emojis; }
    Internal::Scripts::Fruit::FruitCreator& Orange() const { return *_orange; }
    Internal::Scripts::Fruit::FruitCreator& Apple() const { return *_apple; }

    /// A copy of a test fruit template, lying at the origin.
    Platform::SceneObject& MakeFruit(const std::string& name);
    /// Puts an object into the character's hand, as the fruit box does.
    void Give(Platform::SceneObject& object) { Hand().Take(object); }
    /// Walks with the farm joystick for `frames` frames, then lets go and waits a frame.
    void Walk(const glm::vec2& stick, int frames = 60);
    /// The station's button: under the buttons layer, shown now.
    bool ButtonShown(const std::string& name);
    /// Steps until `done` holds or `seconds` have passed; the game time it took.
    double StepUntil(const std::function<bool()>& done, double seconds);
    double Now() { return GetScene().GetTime().TimeSinceStart(); }

    static constexpr const char* kOrangeId = "e718e3c5-2c6f-56a0-88f7-14ca7416a934";
    static constexpr const char* kAppleId = "6813823d-87b9-5220-a7c9-2e30b784de5a";

private:
    ::SlicingMachine* _slicer = nullptr;
    Internal::Scripts::Features::Pot::PotController* _pot = nullptr;
    Internal::Scripts::Features::Pot::PotMinigame* _potGame = nullptr;
    Internal::Scripts::Features::Experemental::Experemental* _table = nullptr;
    ::EmojiManager* _emojis = nullptr;
    Internal::Scripts::Fruit::FruitCreator* _orange = nullptr;
    Internal::Scripts::Fruit::FruitCreator* _apple = nullptr;
};

}  // namespace OrchardlyTest
