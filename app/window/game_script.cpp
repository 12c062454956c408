#include "app/window/game_script.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "game/ui/settings/pause_panel.hpp"
#include "platform/core/errors.hpp"
#include "platform/input/input_script.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/screen.hpp"

namespace Orchardly {
namespace {

/// A line refused here, before it reaches the engine's script.
struct Refused {
    // The reason without a line number; `Run` puts the number in front.
    std::string why;
};

// The whole word has to be a finite number: "12px" stops at the "p", and "nan" or "1e999" parse
// but aren't finite. The test for an empty word is needed because there the end is reached without
// a digit.
bool Number(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(value);
}

// A number too long for `long` is held at its limit by `strtol` and still accepted, so the
// comparisons with the largest count and size catch it.
bool Whole(const std::string& word, long& value) {
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 10);
    return !word.empty() && *end == '\0';
}

// Nine significant digits carry a `float` through text unchanged; the stream's default of six
// would turn 1234.5678 into 1234.57.
std::string Text(double value) {
    std::ostringstream out;
    out.precision(9);
    out << value;
    return out.str();
}

/// Checks one command (its words) and gives the line the engine's script runs.
std::string Translate(const std::vector<std::string>& words, const Platform::Screen& screen) {
    const std::string& command = words[0];
    auto number = [&](std::size_t index, const char* what) {
        double value = 0;
        if (index >= words.size() || !Number(words[index], value))
            throw Refused{"'" + command + "' needs " + what};
        return value;
    };
    auto axes = [&](std::size_t first) {
        for (std::size_t i = first; i < first + 2; ++i)
            if (std::fabs(number(i, "two axes")) > 1.0)
                throw Refused{"axis " + GameScript::Excerpt(words[i]) + " is outside -1..1"};
    };
    if (command == "joystick" || command == "grab") {
        axes(2);
    } else if (command == "keys") {
        axes(1);
    } else if (command == "screen") {
        long width = 0, height = 0;
        if (words.size() > 2 && Whole(words[1], width) && Whole(words[2], height) &&
            (width > GameScript::kLargestScreen || height > GameScript::kLargestScreen))
            throw Refused{"screen " + GameScript::Excerpt(words[1] + "x" + words[2]) + " is larger than " +
                          std::to_string(GameScript::kLargestScreen) + "x" +
                          std::to_string(GameScript::kLargestScreen)};
    } else if (command == "press" || command == "move" || command == "release") {
        double x = number(2, "a finger and a point x y");
        double y = number(3, "a finger and a point x y");
        if (x < 0 || y < 0 || x > GameScript::kDesignWidth || y > GameScript::kDesignHeight)
            throw Refused{"point " + GameScript::Excerpt(words[2] + " " + words[3]) +
                          " is off the 1080x1920 layout"};
        glm::vec2 at = GameScript::ToScreen(screen, {static_cast<float>(x), static_cast<float>(y)});
        std::string line = command + " " + words[1] + " " + Text(at.x) + " " + Text(at.y);
        for (std::size_t i = 4; i < words.size(); ++i)
            line += " " + words[i];
        return line;
    }
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

}  // namespace

glm::vec2 GameScript::ToScreen(const Platform::Screen& screen, glm::vec2 design) {
    const glm::vec2 pixels(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    const glm::vec2 layout(kDesignWidth, kDesignHeight);
    const float scale = Platform::Canvas::ScaleFor(pixels, layout);
    const glm::vec2 canvas = pixels / scale;  // the canvas's size in design units
    // From the top, as scripts count, to the bottom, as the canvas does.
    const glm::vec2 point(design.x, kDesignHeight - design.y);
    // The canvas lays elements out from an edge or its centre: a point in the layout's outer
    // thirds keeps its distance to that edge, one in the middle third its offset from the
    // centre, so it lands on the same element on a screen of another shape.
    glm::vec2 at;
    for (int axis = 0; axis < 2; ++axis) {
        const float d = point[axis], whole = layout[axis], room = canvas[axis];
        if (d < whole / 3.0f)
            at[axis] = d;
        else if (d > whole * 2.0f / 3.0f)
            at[axis] = room - (whole - d);
        else
            at[axis] = room / 2.0f + (d - whole / 2.0f);
    }
    return at * scale;
}

void GameScript::Run(Platform::InputScript& input, std::string_view text) {
    text = Platform::InputScript::WithoutByteOrderMark(text);
    // Lines go to the engine one at a time: the frames of the whole script are counted first.
    Platform::InputScript::CheckFrames(text);
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string prefix = "line " + std::to_string(number) + ": ";
        std::vector<std::string> words = Platform::InputScript::Words(line);
        if (words.empty()) continue;
        if (words[0] == "back") {
            // Escape, or the browser's back gesture: the game's own key, not the engine's.
            if (words.size() > 1) throw Platform::ArgumentException(prefix + "'back' takes nothing after it");
            Internal::Scripts::UI::Settings::PausePanel::Back(input.GetScene());
            continue;
        }
        std::string translated;
        try {
            translated = Translate(words, Platform::Screen::Of(input.GetScene()));
        } catch (const Refused& refused) {
            throw Platform::ArgumentException(prefix + refused.why);
        }
        try {
            input.Run(translated);
        } catch (const Platform::ArgumentException& error) {
            // The engine numbers the one line it was given; its message is printable and short.
            std::string why = error.what();
            if (why.rfind("line 1: ", 0) == 0) why.erase(0, 8);
            throw Platform::ArgumentException(prefix + why);
        }
    }
}

}  // namespace Orchardly
