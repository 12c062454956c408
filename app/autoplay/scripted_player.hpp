#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

namespace Platform {
class Button;
class InputScript;
class Joystick;
class Scene;
class SceneObject;
}  // namespace Platform

namespace Orchardly::Autoplay {

struct AutoplaySettings {
    /// Game seconds the loop may take before the player gives up.
    double timeLimitSeconds = 900.0;
};

/// Plays the shipped farm's loop the way a player does: it pushes the joystick and taps what it
/// sees on the screen (interaction buttons over stations, the minigames' panels), through the
/// scene's pointer input. It steers by the stations' positions and watches what shows (buttons,
/// fruit in a box, the hand), never calling a station itself.
///
/// The loop follows the first-run tutorial's order (the line "tutorial finished" when its hint
/// goes away for good), then harvests the golden pear tree it planted and the strawberry bush.
/// It looks at the shop once at the start and, after a harvest that brings the balance up to
/// the walking speed's price, buys its next level from the shop (once a loop).
///
/// Prints one line per step, "12.4 s  harvested apple tree: 3 fruits".
class ScriptedPlayer {
public:
    ScriptedPlayer(Platform::InputScript& input, std::ostream& out, AutoplaySettings settings = {});

    /// Plays the loop once: 0 when it ended with the golden pear tree planted and harvested and
    /// the strawberry bush harvested; 1 when a step got stuck (its line says which) or the time
    /// limit passed.
    int Play();

    /// The step being played (or the last one).
    const std::string& CurrentStep() const { return _step; }

    /// Walks the character into the station's zone: true once its button shows.
    bool WalkTo(Platform::SceneObject& station, const std::string& step);
    /// The visible button a station made for the character, or null.
    Platform::Button* StationButton(const Platform::SceneObject& station) const;

private:
    struct Stuck {
        std::string step;
    };

    /// What the shop shows for the walking-speed upgrade.
    struct ShopRow {
        int level = 0;
        int price = 0;
        bool atTop = false;
    };

    void PlayLoop();
    /// Buys the walking speed's next level once the balance covers its price (once a loop).
    void AfterHarvest();
    /// The tutorial's hint shows at the top of the screen.
    bool HintShown() const;
    /// The balance shown at the top of the screen, or -1 when none is.
    int Balance() const;
    Platform::SceneObject* OpenShop(const std::string& step);
    void CloseShop(Platform::SceneObject& panel, const std::string& step);
    Platform::SceneObject* WalkingSpeedRow(Platform::SceneObject& panel);
    ShopRow ReadRow(Platform::SceneObject& row) const;
    /// Opens the shop once to see the walking speed's price, and closes it.
    void LookAtShop();
    void Buy();
    void UseStation(const std::string& name, const std::string& step);
    /// Uses a station that plays a staged scene (UI hidden) and waits for its end.
    void UseStaged(const std::string& name, const std::string& step);
    void Stir(const std::string& step);
    /// A joystick on a panel of its own (the pot's), shown; null when none.
    Platform::Joystick* PanelJoystick() const;
    /// The farm's own joystick ("Canvas/Joystick").
    Platform::Joystick* FarmJoystick() const;
    Platform::SceneObject* Held() const;
    bool HoldsSomething() const;
    bool HoldsFruit(bool sliced) const;
    bool HoldsPipette() const;
    bool HoldsSeedling() const;
    void Harvest(const std::string& slotName, const std::string& what);
    void TakeFrom(const std::string& boxName, const std::string& what);

    void Walk(const glm::vec3& goal, const std::function<bool()>& arrived, const std::string& step);
    void TapStation(Platform::SceneObject& station, const std::string& step);
    void WaitFor(const std::function<bool()>& done, double seconds, const std::string& step);
    /// Plays whichever minigame panel shows until the farm's joystick comes back.
    void PlayMinigame(const std::string& step);
    int FruitsIn(const Platform::SceneObject& box) const;
    /// A panel of that name on screen (active, faded in), or null.
    /// With `under`, only that object's child of that name counts.
    Platform::SceneObject* ShownPanel(const std::string& name, const std::string& under = {}) const;
    /// Bottom and top of a UI element on screen.
    static std::pair<float, float> ScreenSpan(const Platform::SceneObject& object);
    static float GraphicAlpha(const Platform::SceneObject& object);
    bool TapNamed(Platform::SceneObject& panel, const std::string& name);
    glm::vec3 SawPosition() const;
    bool GuardAwake() const;
    bool EmojiBursting() const;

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
    std::string _step;
    ShopRow _shop;
    bool _bought = false;
    bool _tutorialSeen = false;
};

}  // namespace Orchardly::Autoplay
