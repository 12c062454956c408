#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "app/window/game_session.hpp"
#include "app/window/png_file.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "tests/render/window/program_run.hpp"
#include "tests/support/temp_folder.hpp"

using Orchardly::Picture;

namespace {

using OrchardlyTest::Installed;
using OrchardlyTest::Outcome;
using OrchardlyTest::Shell;

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";
constexpr int kWidth = 720, kHeight = 1280;

/// A fresh virtual screen for each run when Xvfb is installed, else the session's display.
std::string DisplayPrefix() {
    if (Installed("xvfb-run"))
        return "xvfb-run -a -s '-screen 0 " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
               "x24' ";
    const char* display = std::getenv("DISPLAY");
    return display && *display ? "" : "none";
}

/// Pixels of a screen rectangle (engine pixels, from the bottom left) in a picture (top row first).
struct Area {
    int x0, y0, x1, y1;  // picture rows and columns, end exclusive
};

Area AreaOf(const Platform::RectTransform& rect) {
    auto corners = rect.WorldCorners();  // bottom left, top left, top right, bottom right
    return {static_cast<int>(corners[0].x), kHeight - static_cast<int>(corners[1].y),
            static_cast<int>(corners[2].x) + 1, kHeight - static_cast<int>(corners[0].y) + 1};
}

int Differing(const Picture& a, const Picture& b, Area area) {
    int count = 0;
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, a.size.y); ++y)
        for (int x = std::max(area.x0, 0); x < std::min(area.x1, a.size.x); ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > 24) {
                    ++count;
                    break;
                }
    return count;
}

}  // namespace

// Runs the game itself headless: the picture it writes is the showcase, and a scripted tap on the
// floating button shows on the counter label.
TEST(Screenshot, TheShowcaseIsDrawnAndATapShowsOnTheCounter) {
    std::string display = DisplayPrefix();
    if (display == "none")
        GTEST_SKIP()
            << "No display server can be started: xvfb-run is not installed (tools/setup.sh installs "
               "xvfb) and DISPLAY is not set";
    KestrelTest::TempFolder temp;
    std::ofstream(temp.File("taps.txt")) << "frames 15\ntap CrateButton\ntap CrateButton\ntap CrateButton\n";
    std::string program =
        OrchardlyTest::GameCommand("--data-dir '" + temp.Path() + "' --scene showcase --size " +
                                       std::to_string(kWidth) + "x" + std::to_string(kHeight) + " ",
                                   display);
    // Both runs end after 30 frames of the same length; only the second one taps.
    Outcome plain = Shell(program + "--frames 30 --screenshot '" + temp.File("plain.png") + "'");
    if (plain.status != 0 && plain.output.find("Xvfb failed to start") != std::string::npos)
        GTEST_SKIP() << "No display server can be started: " << plain.output;
    ASSERT_EQ(plain.status, 0) << plain.output;
    Outcome tapped = Shell(program + "--script '" + temp.File("taps.txt") + "' --frames 15 --screenshot '" +
                           temp.File("tapped.png") + "'");
    ASSERT_EQ(tapped.status, 0) << tapped.output;

    Picture before = Orchardly::ReadPng(temp.File("plain.png"));
    Picture after = Orchardly::ReadPng(temp.File("tapped.png"));
    ASSERT_EQ(before.size, glm::ivec2(kWidth, kHeight));
    ASSERT_EQ(after.size, before.size);

    // Not blank: many colours, most of the picture the farm's green ground, some pale sky or UI.
    std::set<int> colours;
    int green = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            const std::uint8_t* p = before.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            if (p[1] > p[0] + 20 && p[1] > p[2] + 20) ++green;
        }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(green, kWidth * kHeight / 4 / 4);

    // Where the counter label and the fade button are, laid out as the program lays them out.
    Orchardly::GameSession layout(kAssets, "showcase");
    Platform::Screen::Of(layout.GetScene()).SetSize(kWidth, kHeight);
    Area counter =
        AreaOf(*layout.GetScene().Find("Canvas/TopPanel/Counter")->GetComponent<Platform::RectTransform>());
    Area fade = AreaOf(*layout.GetScene().Find("Canvas/FadeButton")->GetComponent<Platform::RectTransform>());
    EXPECT_GT(Differing(before, after, counter), 50) << "the counter label's pixels didn't change";
    EXPECT_EQ(Differing(before, after, fade), 0) << "the fade button changed, though nothing touched it";
}
