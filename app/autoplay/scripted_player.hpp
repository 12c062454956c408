#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <glm/vec3.hpp>

namespace Platform {
class Button;
class InputScript;
class Scene;
class SceneObject;
}  // namespace Platform

namespace Orchardly::Autoplay {

struct AutoplaySettings {
    int loops = 1;
    /// Game seconds a loop may take before the player gives up.
    double timeLimitSeconds = 900.0;
};

/// Plays the shipped farm's loop the way a player does: it pushes the joystick and taps what it
/// sees on the screen (interaction buttons over stations, the minigames' panels), through the
/// scene's pointer input. It steers by the stations' positions and watches what shows (buttons,
/// fruit in a box, the hand), never calling a station itself.
///
/// Prints one line per step, "12.4 s  harvested apple tree: 3 fruits".
class ScriptedPlayer {
public:
    ScriptedPlayer(Platform::InputScript& input, std::ostream& out, AutoplaySettings settings = {});

    /// 0 when every loop ended with the golden pear tree planted and harvested; 1 when a step
    /// got stuck (its line says which) or the time limit passed.
    int Play();

    /// Walks the character into the station's zone: true once its button shows.
    bool WalkTo(Platform::SceneObject& station, const std::string& step);
    /// The visible button a station made for the character, or null.
    Platform::Button* StationButton(const Platform::SceneObject& station) const;

private:
    struct Stuck {
        std::string step;
    };

    void PlayLoop(int loop);
    void Harvest(const std::string& slotName, const std::string& what);
    void TakeFrom(const std::string& boxName, const std::string& what);

    void Walk(const glm::vec3& goal, const std::function<bool()>& arrived, const std::string& step);
    void TapStation(Platform::SceneObject& station, const std::string& step);
    void WaitFor(const std::function<bool()>& done, double seconds, const std::string& step);
    /// Plays whichever minigame panel shows until the farm's joystick comes back.
    void PlayMinigame(const std::string& step);
    int FruitsIn(const Platform::SceneObject& box) const;

    Platform::SceneObject& Require(const std::string& path, const std::string& step) const;
    Platform::SceneObject& Character() const;
    glm::vec3 CharacterPosition() const;
    bool JoystickShown() const;
    double Now() const;
    void Say(const std::string& line);
    void Frame();

    Platform::InputScript& _input;
    Platform::Scene& _scene;
    std::ostream& _out;
    AutoplaySettings _settings;
    double _deadline = 0.0;
};

}  // namespace Orchardly::Autoplay
