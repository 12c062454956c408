#include "app/window/game_input.hpp"

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/core/log.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/input/text_input.hpp"
#include "platform/time/wall_clock.hpp"

namespace Orchardly {
namespace {

/// A float as the script reads it back to the same bits.
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Exact(double value) {
    char text[40];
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

void GameInput::RecordInto(std::ostream* out) {
    _out = out;
    if (!_out) return;
    // What the input holds already, so that the replay starts from it.
    glm::vec2 keys = Platform::KeyAxes::Of(GetScene()).Axes();
    _keys = keys;
    *_out << "keys " << Exact(keys.x) << " " << Exact(keys.y) << "\n";
    if (_size.x > 0) *_out << "screen " << _size.x << " " << _size.y << "\n";
}

void GameInput::Line(const std::string& line) {
    if (_out) {
        if (_frames >= Platform::InputScript::kMostFrames) {
            // A replay plays at most that many frames: what comes after is not kept.
            Platform::Log::Info("orchardly: the recording is full (" +
                                std::to_string(Platform::InputScript::kMostFrames) +
                                " frames); the game goes on unrecorded");
            _out->flush();
            _out = nullptr;
        } else if (line.rfind("clock ", 0) != 0) {
            std::int64_t system = Platform::WallClock::SystemMilliseconds();
            if (std::llabs(system - Platform::WallClock::NowMilliseconds()) > kClockSlack)
                Line("clock " + std::to_string(system));
        }
    }
    _script.Run(line);
    if (_out) *_out << line << "\n";
}

void GameInput::Press(int finger, glm::vec2 pixels) {
    if (!Finite(pixels)) return;
    bool down = Platform::PointerInput::Of(GetScene()).IsDown(finger);
    Line((down ? "move " : "press ") + Point(finger, pixels));
}

void GameInput::Move(int finger, glm::vec2 pixels) {
    if (Finite(pixels) && Platform::PointerInput::Of(GetScene()).IsDown(finger))
        Line("move " + Point(finger, pixels));
}

void GameInput::Release(int finger, glm::vec2 pixels) {
    if (Finite(pixels) && Platform::PointerInput::Of(GetScene()).IsDown(finger))
        Line("release " + Point(finger, pixels));
}

void GameInput::Cancel(int finger) {
    if (Platform::PointerInput::Of(GetScene()).IsDown(finger)) Line("cancel " + std::to_string(finger));
}

void GameInput::CancelAll() {
    Line("cancel");
}

void GameInput::Pause(bool paused) {
    Line(paused ? "pause" : "resume");
}

void GameInput::Resize(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1) return;
    _size = size;
    Line("screen " + std::to_string(size.x) + " " + std::to_string(size.y));
}

void GameInput::Keys(glm::vec2 axes) {
    if (!Finite(axes) || axes == _keys) return;
    _keys = axes;
    Line("keys " + Exact(axes.x) + " " + Exact(axes.y));
}

void GameInput::TypeCodePoint(char32_t codePoint) {
    TypeText(Platform::TextInput::Encode(codePoint));
}

void GameInput::TypeText(std::string_view utf8) {
    // As the text input keeps it: whole printable characters only.
    std::string text;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        if (Platform::TextInput::Decode(utf8, at, c)) text += Platform::TextInput::Encode(c);
    }
    if (!text.empty()) Line("type " + Platform::InputScript::EscapeText(text));
}

void GameInput::Backspace() {
    Line("key backspace");
}

void GameInput::Enter() {
    Line("key enter");
}

void GameInput::Frame(double seconds) {
    if (!(seconds >= 0.0)) seconds = 0.0;
    if (seconds > Platform::InputScript::kLongestFrame) seconds = Platform::InputScript::kLongestFrame;
    Line("frame " + Exact(seconds));
    ++_frames;
    if (_out) _out->flush();
}

}  // namespace Orchardly
