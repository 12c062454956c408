#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/input_script.hpp"

namespace Platform {
class Screen;
}  // namespace Platform

namespace Orchardly {

/// The executable's input scripts (`--script`): `InputScript` commands whose points are in the
/// design layout (1080x1920, y from the top), so a script does the same at any window size and
/// in either orientation,
/// and `back`: Escape (the browser's back gesture), which opens or closes the pause panel.
/// Lines no recording could hold are refused before anything of them runs: axes outside
/// -1..1, a screen larger than `kLargestScreen`, a point off the layout; frame counts are
/// checked for the whole script before any of it runs (`InputScript::CheckFrames`).
class GameScript {
public:
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;
    static constexpr int kLargestScreen = 8192;
    static constexpr long kMostFrames = Platform::InputScript::kMostFrames;
    /// Longest stretch of script text an error message repeats.
    static constexpr std::size_t kExcerpt = Platform::InputScript::kExcerpt;

    /// Plays `text` line by line through `input`. A line that can't run is an argument error
    /// "line N: ..." (one printable line: script text escaped and cut short).
    static void Run(Platform::InputScript& input, std::string_view text);

    /// Where a design point lies on the screen, in the engine's pixels (from the bottom
    /// left), scaled as the UI's canvas is (`Canvas::ScaleFor`, from the screen's short side):
    /// a point in the layout's outer thirds keeps its distance to that edge, one in the middle
    /// third its offset from the centre, as the canvas keeps the elements anchored there. On a
    /// screen of the layout's shape it is the layout scaled.
    static glm::vec2 ToScreen(const Platform::Screen& screen, glm::vec2 design);

    /// `text` as one printable line (`InputScript::Excerpt`).
    static std::string Excerpt(std::string_view text, std::size_t limit = kExcerpt) {
        return Platform::InputScript::Excerpt(text, limit);
    }
};

}  // namespace Orchardly
