#include "app/autoplay/scripted_player.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

#include <glm/geometric.hpp>

#include "game/characters/character.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/ui/interaction_button.hpp"
#include "game/ui/interactables/interactable_base.hpp"
#include "platform/input/input_script.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Orchardly::Autoplay {
namespace {

// Where the character counts as there when no button tells it so.
constexpr float kArriveDistance = 0.25f;
// Walking that gains less than this over `kStuckSeconds` is stuck.
constexpr float kStuckProgress = 0.1f;
constexpr double kStuckSeconds = 2.0;
// The path up the middle of the farm.
constexpr float kPathX = 0.0f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(Platform::InputScript& input, std::ostream& out, AutoplaySettings settings)
    : _input(input), _scene(input.GetScene()), _out(out), _settings(settings) {}

int ScriptedPlayer::Play() {
    for (int loop = 1; loop <= _settings.loops; ++loop) {
        _deadline = Now() + _settings.timeLimitSeconds;
        try {
            PlayLoop(loop);
        } catch (const Stuck& stuck) {
            Say("stuck: " + stuck.step);
            return 1;
        }
    }
    return 0;
}

void ScriptedPlayer::PlayLoop(int loop) {
    if (_settings.loops > 1) Say("loop " + std::to_string(loop));
    Harvest("AppleSlot", "apple tree");
    TakeFrom("AppleSlotBox", "apple");
}

void ScriptedPlayer::Harvest(const std::string& slotName, const std::string& what) {
    std::string step = "harvest " + what;
    Platform::SceneObject& slot = Require("Farm/" + slotName, step);
    auto* plant = slot.GetComponentInChildren<Internal::Scripts::Items::Plants::PlantView>();
    if (!plant) throw Stuck{step + ": the slot holds no plant"};
    Platform::SceneObject& box = Require("Farm/" + slotName + "Box", step);
    int before = FruitsIn(box);
    // A plant still regrowing shows its countdown: wait until its button takes taps again.
    WalkTo(plant->Owner(), "walk to the " + what);
    WaitFor([&] {
        Platform::Button* button = StationButton(plant->Owner());
        return button && button->Interactable();
    }, 80.0, step + ": the plant is still regrowing");
    TapStation(plant->Owner(), step);
    PlayMinigame(step);
    // The box fills 0.5 s a fruit: the harvest is in once the count holds for a second.
    int count = FruitsIn(box);
    double steady = Now();
    while (Now() - steady < 1.0) {
        Frame();
        int now = FruitsIn(box);
        if (now != count) {
            count = now;
            steady = Now();
        }
    }
    int won = count - before;
    Say("harvested " + what + ": " + std::to_string(won) + (won == 1 ? " fruit" : " fruits"));
    if (won <= 0) throw Stuck{step + ": no fruit won"};
}

void ScriptedPlayer::TakeFrom(const std::string& boxName, const std::string& what) {
    std::string step = "take " + what;
    Platform::SceneObject& box = Require("Farm/" + boxName, step);
    WalkTo(box, "walk to the " + what + " box");
    TapStation(box, step);
    Say("took " + what);
}

bool ScriptedPlayer::WalkTo(Platform::SceneObject& station, const std::string& step) {
    auto shown = [&] { return StationButton(station) != nullptr; };
    if (shown()) return true;
    glm::vec3 target = Flat(station.GetTransform().Position());
    glm::vec3 start = Flat(CharacterPosition());
    // Up the path, then across the row to the station.
    float side = target.x - kPathX;
    glm::vec3 stand = std::abs(side) > 0.5f ? glm::vec3(target.x - std::copysign(0.9f, side), 0, target.z)
                                            : glm::vec3(target.x, 0, target.z - 0.9f);
    if (std::abs(start.x - kPathX) > 0.5f && std::abs(start.z - stand.z) > 0.5f)
        Walk({kPathX, 0, start.z}, shown, step);
    if (!shown() && std::abs(stand.z - CharacterPosition().z) > 0.5f) Walk({kPathX, 0, stand.z}, shown, step);
    if (!shown()) Walk(stand, shown, step);
    if (!shown()) Walk(target, shown, step);
    WaitFor(shown, 0.5, step + ": no button over the station");
    return true;
}

void ScriptedPlayer::Walk(const glm::vec3& goal, const std::function<bool()>& arrived, const std::string& step) {
    auto& joystick = *_scene.FindComponent<Platform::Joystick>();
    glm::vec3 last = Flat(CharacterPosition());
    double lastProgress = Now();
    bool held = false;
    while (!arrived()) {
        glm::vec3 offset = Flat(goal) - Flat(CharacterPosition());
        if (glm::length(offset) < kArriveDistance) break;
        glm::vec3 direction = glm::normalize(offset);
        glm::vec2 axes(direction.x, direction.z);
        if (!held) {
            _input.GrabJoystick(joystick, axes);
            held = true;
        } else {
            _input.MoveJoystick(axes);
        }
        Frame();
        glm::vec3 now = Flat(CharacterPosition());
        if (glm::length(now - last) >= kStuckProgress) {
            last = now;
            lastProgress = Now();
        } else if (Now() - lastProgress > kStuckSeconds) {
            _input.ReleaseJoystick();
            throw Stuck{step + ": the character doesn't get on"};
        }
    }
    if (held) _input.ReleaseJoystick();
}

Platform::Button* ScriptedPlayer::StationButton(const Platform::SceneObject& station) const {
    // What a player sees: the buttons shown in the farm's button layer, each over its station.
    for (Platform::SceneObject* root : _scene.RootObjects()) {
        for (auto* button : root->GetComponentsInChildren<Internal::Scripts::UI::InteractionButton>()) {
            auto* item = button->Item.Get();
            auto* control = button->Button.Get();
            if (item && control && &item->Owner() == &station && control->IsActiveAndEnabled()) return control;
        }
    }
    return nullptr;
}

void ScriptedPlayer::TapStation(Platform::SceneObject& station, const std::string& step) {
    WaitFor([&] { return StationButton(station) != nullptr; }, 1.0, step + ": no button to tap");
    Platform::Button* button = StationButton(station);
    if (!_input.Tap(*button)) throw Stuck{step + ": the button didn't take the tap"};
}

void ScriptedPlayer::WaitFor(const std::function<bool()>& done, double seconds, const std::string& step) {
    double until = Now() + seconds;
    while (!done()) {
        if (Now() > until) throw Stuck{step};
        Frame();
    }
}

void ScriptedPlayer::PlayMinigame(const std::string& step) {
    // The minigame takes the joystick away while it plays.
    WaitFor([&] { return !JoystickShown(); }, 1.0, step + ": no minigame started");
    WaitFor([&] { return JoystickShown(); }, 120.0, step + ": the minigame didn't end");
}

int ScriptedPlayer::FruitsIn(const Platform::SceneObject& box) const {
    return static_cast<int>(box.GetComponentsInChildren<Internal::Scripts::Fruit::FruitView>().size());
}

Platform::SceneObject& ScriptedPlayer::Require(const std::string& path, const std::string& step) const {
    Platform::SceneObject* found = _scene.Find(path);
    if (!found) throw Stuck{step + ": the farm has no " + path};
    return *found;
}

Platform::SceneObject& ScriptedPlayer::Character() const {
    auto* controller = _scene.FindComponent<Internal::Scripts::Characters::Character>();
    if (!controller) throw Stuck{"find the character"};
    return controller->Owner();
}

glm::vec3 ScriptedPlayer::CharacterPosition() const {
    return Character().GetTransform().Position();
}

bool ScriptedPlayer::JoystickShown() const {
    auto* joystick = _scene.FindComponent<Platform::Joystick>(true);
    return joystick && joystick->Owner().ActiveInHierarchy();
}

double ScriptedPlayer::Now() const {
    return _scene.GetTime().TimeSinceStart();
}

void ScriptedPlayer::Say(const std::string& line) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", Now());
    _out << time << "  " << line << std::endl;
}

void ScriptedPlayer::Frame() {
    if (Now() > _deadline) throw Stuck{"time limit passed"};
    _input.Frames(1);
}

}  // namespace Orchardly::Autoplay
