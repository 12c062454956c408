/*
 * Turns each player event into a call on the scene and, while a sink is set, a script line that
 * replays it. An event is checked first, then recorded, then passed on, so a dropped one leaves no
 * line. Lines gather in one buffer that Frame hands to the sink once the scene's frame has run,
 * and events after the last frame wait there until RecordInto is called again.
 */
#include "app/window/game_input.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/ui/settings/pause_panel.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/input/text_input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/wall_clock.hpp"
#include "platform/ui/screen.hpp"

namespace Orchardly {
namespace {

// Numbers as the script reads them back to the same bits (by printf: streams would bring their
// locales into the browser's download).
std::string Exact(float value) {
    char text[32];
    // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Exact(double value) {
    char text[40];
    // A double needs 17 digits for the same: 0.1 is written as 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Point(int finger, glm::vec2 pixels) {
    return std::to_string(finger) + " " + Exact(pixels.x) + " " + Exact(pixels.y);
}

bool Finite(glm::vec2 pixels) {
    return std::isfinite(pixels.x) && std::isfinite(pixels.y);
}

}  // namespace

GameInput::GameInput(Platform::Scene& scene) : _script(scene) {}

void GameInput::RecordInto(Sink sink) {
    // The old sink gets its pending lines before it is replaced, so RecordInto(nullptr) completes
    // a recording.
    if (_sink && !_lines.empty()) _sink(_lines);
    _lines.clear();
    _sink = std::move(sink);
    if (!_sink) return;
    // What the input holds already, so that the replay starts from it.
    _keys = Platform::KeyAxes::Of(GetScene()).Axes();
    _lines += "keys " + Exact(_keys.x) + " " + Exact(_keys.y) + "\n";
    // The size is zero until the first Resize, and then no screen line is written.
    if (_size.x > 0) _lines += "screen " + std::to_string(_size.x) + " " + std::to_string(_size.y) + "\n";
}

void GameInput::Record(const std::string& line) {
    if (!_sink) return;
    std::int64_t system = Platform::WallClock::SystemMilliseconds();
    // Apart by 500 ms nothing is added, by 501 a clock line goes in front of the event's own. The
    // script's clock is set before the event runs, so its handlers see the time a replay will give
    // them.
    if (std::llabs(system - Platform::WallClock::NowMilliseconds()) > kClockSlack) {
        _script.SetWallClock(system);
        _lines += "clock " + std::to_string(system) + "\n";
    }
    _lines += line;
    _lines += '\n';
}

void GameInput::Press(int finger, glm::vec2 pixels) {
    if (!Finite(pixels)) return;
    auto& pointer = Platform::PointerInput::Of(GetScene());
    if (pointer.IsDown(finger)) return Move(finger, pixels);
    Record("press " + Point(finger, pixels));
    pointer.Press(finger, pixels);
}

void GameInput::Move(int finger, glm::vec2 pixels) {
    auto& pointer = Platform::PointerInput::Of(GetScene());
    if (!Finite(pixels) || !pointer.IsDown(finger)) return;
    Record("move " + Point(finger, pixels));
    pointer.Move(finger, pixels);
}

void GameInput::Release(int finger, glm::vec2 pixels) {
    auto& pointer = Platform::PointerInput::Of(GetScene());
    if (!Finite(pixels) || !pointer.IsDown(finger)) return;
    Record("release " + Point(finger, pixels));
    pointer.Release(finger, pixels);
}

void GameInput::Cancel(int finger) {
    auto& pointer = Platform::PointerInput::Of(GetScene());
    if (!pointer.IsDown(finger)) return;
    Record("cancel " + std::to_string(finger));
    pointer.Cancel(finger);
}

void GameInput::CancelAll() {
    Record("cancel");
    Platform::PointerInput::Of(GetScene()).CancelAll();
}

void GameInput::Pause(bool paused) {
    Record(paused ? "pause" : "resume");
    // Lets go through the pointer input, not this class's CancelAll, which would add a cancel line
    // of its own.
    if (paused) Platform::PointerInput::Of(GetScene()).CancelAll();
    GetScene().ApplicationPause(paused);
}

void GameInput::Resize(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1) return;
    // Kept even with no sink, for a recording that starts later.
    _size = size;
    Record("screen " + std::to_string(size.x) + " " + std::to_string(size.y));
    Platform::Screen::Of(GetScene()).SetSize(size.x, size.y);
}

void GameInput::Keys(glm::vec2 axes) {
    // Called every frame, so unchanged axes must stop here. NaN never equals itself and would
    // otherwise be written each time.
    if (!Finite(axes) || axes == _keys) return;
    _keys = axes;
    Record("keys " + Exact(axes.x) + " " + Exact(axes.y));
    Platform::KeyAxes::Of(GetScene()).Set(axes);
}

void GameInput::TypeCodePoint(char32_t codePoint) {
    TypeText(Platform::TextInput::Encode(codePoint));
}

void GameInput::TypeText(std::string_view utf8) {
    // As the text input keeps it: whole printable characters only.
    std::string text;
    // The loop has no step of its own: it relies on Decode to move `at` on.
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        if (Platform::TextInput::Decode(utf8, at, c)) text += Platform::TextInput::Encode(c);
    }
    if (text.empty()) return;
    Record("type " + Platform::InputScript::EscapeText(text));
    Platform::TextInput::Of(GetScene()).TypeText(text);
}

void GameInput::Backspace() {
    Record("key backspace");
    Platform::TextInput::Of(GetScene()).Backspace();
}

bool GameInput::Back() {
    Record("back");
    return Internal::Scripts::UI::Settings::PausePanel::Back(GetScene());
}

void GameInput::Enter() {
    Record("key enter");
    Platform::TextInput::Of(GetScene()).Enter();
}

void GameInput::Frame(double seconds) {
    // Written as a negation so that NaN becomes 0 too. The limits come before Record, so the line
    // and the scene get the same time.
    if (!(seconds >= 0.0)) seconds = 0.0;
    if (seconds > Platform::InputScript::kLongestFrame) seconds = Platform::InputScript::kLongestFrame;
    if (_sink && _frames >= Platform::InputScript::kMostFrames) {
        // A replay plays at most that many frames: what comes after is not kept.
        Platform::Log::Info("orchardly: the recording is full (" +
                            std::to_string(Platform::InputScript::kMostFrames) +
                            " frames); the game goes on unrecorded");
        // Hands over events since the last recorded frame; with the sink gone, the Record below
        // adds nothing.
        RecordInto(nullptr);
    }
    Record("frame " + Exact(seconds));
    _script.Frame(seconds);
    if (_sink) {
        ++_frames;
        // The sink sees a view of the buffer cleared next, so it must use or copy the text during
        // the call.
        _sink(_lines);
        _lines.clear();
    }
}

}  // namespace Orchardly
