/*
 * Plays the shop panel on the full profile scene: a finger taps the cart, the rows are read as
 * text, and a purchase is followed into coins, upgrade level, walking speed and haptics. The
 * fixture class holds one running game at a time over a data folder that outlives it. Destroying
 * the game and calling Start again is therefore a restart from the saved profile, which two tests
 * use to check that levels persist and stay within the table. Each test must call Start before any
 * other helper, because the helpers reach through the running game.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "game/shop/shop_panel.hpp"
#include "game/shop/shop_scroll_list.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "platform/core/files.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/game/support/profile_play_fixture.hpp"
#include "tests/support/haptics_recorder.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;
using Orchardly::Game::Shop::ShopPanel;
using Orchardly::Game::Shop::ShopUpgradeRow;
using Tavrin::Orchardly::Users::Upgrades::UpgradesComponent;

namespace {

// Row 0 is the walking speed upgrade. Level() reads the first stat upgrade of the profile, so both
// must keep pointing at the same upgrade.
constexpr const char* kRow = "Canvas/Shop/Panel/Card/Rows/Content/ShopUpgradeRow 0";

// The game sits in an optional so that a test can end it and begin another on the same folder in
// the middle of its body.
class ShopPanelTest : public ::testing::Test {
protected:
    void Start() { play.emplace(data.Path()); }
    ProfilePlayFixture& Play() { return *play; }
    ShopPanel& Panel() { return *Play().GetScene().FindComponent<ShopPanel>(); }
    ShopUpgradeRow& Row() { return *Play().GetScene().Find(kRow)->GetComponent<ShopUpgradeRow>(); }
    std::string RowText(const std::string& child) { return Play().TextAt(std::string(kRow) + "/" + child); }
    // Read from the profile's component, not from the row's label, so a label that is right over
    // wrong data still fails.
    int Level() { return Play().Component<UpgradesComponent>().StatUpgrades().front()->Level(); }

    void OpenShop() {
        ASSERT_TRUE(Play().Input().TapButton("Cart"));
        Play().Input().Frames(1);
        ASSERT_TRUE(Panel().IsOpen());
    }
    // Tells whether the tap reached the button, not whether anything was bought: with too few
    // coins it still returns true. The extra frame lets the row and the message catch up before
    // they are read.
    bool TapBuy() {
        const bool clicked = Play().Input().TapButton(std::string(kRow) + "/Buy");
        Play().Input().Frames(1);
        return clicked;
    }
    /// World units the character covers in one second of walking straight ahead.
    float WalkOneSecond() {
        // A copy, since the transform moves on while the joystick is held.
        const glm::vec3 from = Play().GetCharacter().GetTransform().Position();
        // 50 frames of 0.02 s make the one second.
        Play().Input().PushJoystick("Joystick", {1, 0}, 50);
        glm::vec3 moved = Play().GetCharacter().GetTransform().Position() - from;
        // Height is dropped so that only ground distance counts as walking.
        moved.y = 0.0f;
        return glm::length(moved);
    }
    // The message after the arrows is evaluated only when the check fails, so front() is never
    // called on an empty list.
    void ExpectNoErrors() { EXPECT_TRUE(Play().Logs().Errors().empty()) << Play().Logs().Errors().front(); }

    // Declared before the game, so it is destroyed after it: the game's teardown still saves into
    // this folder.
    KestrelTest::TempFolder data;
    std::optional<ProfilePlayFixture> play;
};

}  // namespace

TEST_F(ShopPanelTest, TheCartInTheTopRightCornerOpensTheListOfUpgradesWithTheNextLevelAndItsPrice) {
    Start();
    auto& cart = *Play().GetScene().Find("Canvas/Shop/Cart")->GetComponent<Platform::RectTransform>();
    const auto corners = cart.WorldCorners();  // screen pixels of a 1080x1920 screen
    EXPECT_GE(cart.Width(), 120.0f);
    EXPECT_GE(cart.Height(), 120.0f);
    EXPECT_GT(corners[0].x, 1080.0f / 2) << "right half";
    EXPECT_LE(corners[2].x, 1080.0f);
    // The top 90 pixels stay free, so the button may reach up to 1830 at most.
    EXPECT_LE(corners[2].y, 1920.0f - 90.0f) << "clear of a notch";
    EXPECT_FALSE(Panel().IsOpen());

    OpenShop();
    // The shipped upgrades; the regrowth's change keeps its sign, the guard's sleep is seconds.
    struct Shown {
        const char *title, *level, *effect, *price;
    };
    // In the order of the rows: the index picks both the expected texts here and the row's name in
    // the scene.
    const Shown shipped[] = {
        {"Walking speed", "Level 0 of 3", "Next level: +10%", "50"},
        {"Faster regrowth", "Level 0 of 3", "Next level: -10%", "80"},
        {"Sleepier guard", "Level 0 of 3", "Next level: +1 s", "60"},
        {"More fruit", "Level 0 of 2", "Next level: +1", "250"},
        {"New beds", "Level 0 of 4", "Next level: +1", "150"},
    };
    // Must stop the test on a mismatch, as the loop below addresses rows by the index of the
    // table.
    ASSERT_EQ(Panel().Rows().size(), std::size(shipped));
    auto* list = Play().GetScene().FindComponent<Orchardly::Game::Shop::ShopScrollList>();
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < std::size(shipped); ++i) {
        SCOPED_TRACE(shipped[i].title);
        // Scrolls one step per row, so the row being read is the one in view; the list hides the
        // rows outside it.
        list->SetOffset(list->Step() * static_cast<float>(i));
        Play().Input().Frames(1);
        const std::string row =
            "Canvas/Shop/Panel/Card/Rows/Content/ShopUpgradeRow " + std::to_string(i) + "/";
        EXPECT_EQ(Play().TextAt(row + "Title"), shipped[i].title);
        EXPECT_EQ(Play().TextAt(row + "Level"), shipped[i].level);
        EXPECT_EQ(Play().TextAt(row + "Effect"), shipped[i].effect);
        EXPECT_EQ(Play().TextAt(row + "Buy/Price/Amount"), shipped[i].price);
        EXPECT_EQ(Play().TextAt(row + "Buy/Label"), "Buy");
    }
    // Back to the top, so that the first row is in view again for the check of its grey state.
    list->SetOffset(0.0f);
    Play().Input().Frames(1);
    EXPECT_FALSE(Row().IsGreyedOut()) << "100 coins cover 50";

    ASSERT_TRUE(Play().Input().TapButton("Canvas/Shop/Panel/Card/Close"));
    EXPECT_FALSE(Panel().IsOpen());
    ExpectNoErrors();
}

TEST_F(ShopPanelTest, BuyingWithTooFewCoinsChangesNothingAndSaysSoOnThePanel) {
    Start();
    // One coin short of the first level's price, the closest balance that must still be refused.
    Play().SetCoinBalance(49);
    OpenShop();
    EXPECT_TRUE(Row().IsGreyedOut()) << "49 coins don't cover 50";
    // Taken before the tap, to compare with the speed after the refused purchase.
    const float speed = Play().Movement().Speed();

    // Starts after the shop is open, so only the tap on Buy is judged.
    KestrelTest::HapticsRecorder haptics;
    EXPECT_TRUE(TapBuy()) << "greyed out, the button still answers a finger";
    EXPECT_TRUE(haptics.pulses.empty()) << "nothing bought, nothing felt";
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Play().CoinBalance(), 49u);
    EXPECT_FLOAT_EQ(Play().Movement().Speed(), speed);
    EXPECT_EQ(Play().TextAt("Canvas/Shop/Panel/Card/Message"), "Insufficient funds");
    EXPECT_TRUE(Panel().IsOpen());
    ExpectNoErrors();

    // Coins that arrive while the panel is open lift the grey; the next open clears the message.
    Play().SetCoinBalance(50);
    // The row takes up the new balance during a frame, so its state is read only after one.
    Play().Input().Frames(1);
    EXPECT_FALSE(Row().IsGreyedOut());
    // The refusal message stays until the panel opens anew, hence the close and second open.
    Panel().Close();
    OpenShop();
    EXPECT_EQ(Play().TextAt("Canvas/Shop/Panel/Card/Message"), "");
}

TEST_F(ShopPanelTest, ABoughtLevelRaisesTheWalkingSpeedByTheStatsModifierAndSurvivesARestart) {
    Start();
    // Measured before buying, as the yardstick for the walk after it.
    const float before = WalkOneSecond();
    EXPECT_NEAR(before, 2.0f, 0.02f) << "base speed 2 times the stat's 1";
    OpenShop();
    KestrelTest::HapticsRecorder haptics;
    ASSERT_TRUE(TapBuy());
    EXPECT_EQ(haptics.pulses, (std::vector<int>{Platform::Haptics::kPurchaseMilliseconds}));
    EXPECT_EQ(Level(), 1);
    // The starting 100 coins less the price of 50.
    EXPECT_EQ(Play().CoinBalance(), 50u);
    // Base speed 2 times the modifier 1.1 gives 2.2.
    EXPECT_FLOAT_EQ(Play().Movement().Speed(), 2.0f * 1.1f);
    EXPECT_EQ(RowText("Level"), "Level 1 of 3");
    EXPECT_EQ(RowText("Effect"), "Next level: +25%");
    EXPECT_EQ(RowText("Buy/Price/Amount"), "120");
    EXPECT_TRUE(Row().IsGreyedOut()) << "50 coins don't cover 120";
    EXPECT_EQ(Play().TextAt("Canvas/Shop/Panel/Card/Message"), "");
    Panel().Close();
    // Checks the distance really walked, about 2.2 units, beside the speed the component reports.
    EXPECT_NEAR(WalkOneSecond(), before * 1.1f, 0.02f);
    ExpectNoErrors();

    play.reset();  // quits: the profile is saved
    // Same folder, new game: whatever matches from here on came out of the save.
    Start();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Play().CoinBalance(), 50u);
    EXPECT_FLOAT_EQ(Play().Movement().Speed(), 2.0f * 1.1f);
    ExpectNoErrors();
}

TEST_F(ShopPanelTest, AtTheLastLevelTheRowSaysSoAndASavedLevelBeyondTheTableIsTheLastLevel) {
    Start();
    // The prices of all three levels, 420 in total, so the balance must end at exactly 0.
    Play().SetCoinBalance(50 + 120 + 250);
    OpenShop();
    // Each tap buys one level and steps a frame, so the next tap meets the row with its new price.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TapBuy()) << i;
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Play().CoinBalance(), 0u);
    EXPECT_FLOAT_EQ(Play().Movement().Speed(), 2.0f * 1.5f);
    EXPECT_EQ(RowText("Level"), "Level 3 of 3");
    EXPECT_EQ(RowText("Effect"), "Highest level reached");
    EXPECT_FALSE(Play().GetScene().Find(std::string(kRow) + "/Buy")->ActiveSelf()) << "nothing left to buy";
    ExpectNoErrors();

    // A save from a longer table: the level is brought back within the shipped one.
    play.reset();
    // Read only after the game is gone, because its teardown writes the save.
    const std::string save = Platform::Files::Combine(data.Path(), "main.save");
    const std::string text = Platform::Files::ReadAllText(save);
    // The pattern allows one or more backslashes before the quote, as the level sits in JSON
    // escaped inside JSON. In the replacement, $01 is the first group and the 9 after it is
    // literal, so a level of 3 becomes 9; written as $19 it could be taken for group 19.
    const std::string longer = std::regex_replace(text, std::regex(R"((level\\+":)3)"), "$019");
    // If the save's format changes and the pattern finds nothing, the test stops here instead of
    // passing on an unedited save.
    ASSERT_NE(longer, text);
    Platform::Files::WriteAllBytes(save, std::vector<std::uint8_t>(longer.begin(), longer.end()));
    Start();
    // The saved 9 is brought down to 3, the last level of the table.
    EXPECT_EQ(Level(), 3);
    EXPECT_FLOAT_EQ(Play().Movement().Speed(), 2.0f * 1.5f);
    EXPECT_TRUE(Play().Logs().Errors().empty());
    OpenShop();
    EXPECT_EQ(RowText("Effect"), "Highest level reached");
}
