#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/input_script.hpp"

namespace Platform {
class Scene;
}  // namespace Platform

namespace Orchardly {

/// What a player does to one scene, one call per event: the desktop window's callbacks, the
/// browser page's handlers and the interactive frame loop all go through it. Each event does
/// what its line of the input script (`Platform::InputScript`) does; with a recording attached
/// the line is written too, so `--replay` plays the same events back through the script.
///
/// Events the pointer input would ignore (a finger moved or lifted that isn't down, a point that
/// isn't a number) are dropped here; a finger pressed again where it is down is a move, as the
/// pointer input takes it.
class GameInput {
public:
    /// The recording's wall clock is set again when it is this far from the system's (a pause,
    /// frames cut to the longest frame), in milliseconds.
    static constexpr std::int64_t kClockSlack = 500;
    /// Takes a recording's lines (each ending in a newline), after every frame.
    using Sink = std::function<void(std::string_view lines)>;

    explicit GameInput(Platform::Scene& scene);

    Platform::Scene& GetScene() const { return _script.GetScene(); }
    Platform::InputScript& Script() { return _script; }

    /// From now on every event also goes to `sink` as a script line (an empty sink: no more),
    /// starting with the keys and the screen as they are. The wall clock is the recording's own
    /// (the script's, `InputScript::SetWallClock`): it moves with the frames and is set again
    /// (`clock`) where the system's has gone its own way.
    void RecordInto(Sink sink);
    bool Recording() const { return static_cast<bool>(_sink); }

    void Press(int finger, glm::vec2 pixels);
    void Move(int finger, glm::vec2 pixels);
    void Release(int finger, glm::vec2 pixels);
    /// A finger lifted without a click (a touch the browser took over).
    void Cancel(int finger);
    /// Every finger lifted without a click (the window lost the focus).
    void CancelAll();
    /// The application pauses (minimised, hidden) with every finger let go, or goes on again.
    void Pause(bool paused);
    /// The screen's size in pixels.
    void Resize(glm::ivec2 size);
    /// The joystick axes the direction keys give; a line only when they change.
    void Keys(glm::vec2 axes);
    void TypeCodePoint(char32_t codePoint);
    void TypeText(std::string_view utf8);
    void Backspace();
    void Enter();
    /// Escape, or the browser's back gesture: closes the open panel or opens the pause panel;
    /// false when the scene has no pause panel (the window then quits).
    bool Back();
    /// One frame of `seconds` (0 to `InputScript::kLongestFrame`).
    void Frame(double seconds);

private:
    /// Adds a line to the recording (after a `clock` line when the system's clock went its own way).
    void Record(const std::string& line);

    Platform::InputScript _script;
    Sink _sink;
    std::string _lines;  // of the frame being recorded
    long _frames = 0;
    glm::vec2 _keys{0.0f};
    glm::ivec2 _size{0};
};

}  // namespace Orchardly
