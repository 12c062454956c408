#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include <glm/geometric.hpp>

#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "game/shop/shop_panel.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "platform/core/files.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/support/profile_play_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;
using Orchardly::Game::Shop::ShopPanel;
using Orchardly::Game::Shop::ShopUpgradeRow;
using Tavrin::Orchardly::Users::Upgrades::UpgradesComponent;

namespace {

constexpr const char* kRow = "Canvas/Shop/Panel/Card/Rows/ShopUpgradeRow 0";

class ShopPanelTest : public ::testing::Test {
protected:
    void Start() { play.emplace(data.Path()); }
    ProfilePlayFixture& Play() { return *play; }
    ShopPanel& Panel() { return *Play().GetScene().FindComponent<ShopPanel>(); }
    ShopUpgradeRow& Row() { return *Play().GetScene().Find(kRow)->GetComponent<ShopUpgradeRow>(); }
    std::string RowText(const std::string& child) { return Play().TextAt(std::string(kRow) + "/" + child); }
    int Level() { return Play().Component<UpgradesComponent>().StatUpgrades().front()->Level(); }

    void OpenShop() {
        ASSERT_TRUE(Play().Input().TapButton("Cart"));
        Play().Input().Frames(1);
        ASSERT_TRUE(Panel().IsOpen());
    }
    bool TapBuy() {
        const bool clicked = Play().Input().TapButton(std::string(kRow) + "/Buy");
        Play().Input().Frames(1);
        return clicked;
    }
    /// World units the character covers in one second of walking straight ahead.
    float WalkOneSecond() {
        const glm::vec3 from = Play().GetCharacter().GetTransform().Position();
        Play().Input().PushJoystick("Joystick", {1, 0}, 50);
        glm::vec3 moved = Play().GetCharacter().GetTransform().Position() - from;
        moved.y = 0.0f;
        return glm::length(moved);
    }
    void ExpectNoErrors() { EXPECT_TRUE(Play().Logs().Errors().empty()) << Play().Logs().Errors().front(); }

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
    EXPECT_LE(corners[2].y, 1920.0f - 90.0f) << "clear of a notch";
    EXPECT_FALSE(Panel().IsOpen());

    OpenShop();
    ASSERT_EQ(Panel().Rows().size(), 1u) << "the shipped walking-speed upgrade";
    EXPECT_EQ(RowText("Title"), "Walking speed");
    EXPECT_EQ(RowText("Level"), "Level 0 of 3");
    EXPECT_EQ(RowText("Effect"), "Next level: +10%");
    EXPECT_EQ(RowText("Buy/Price/Amount"), "50");
    EXPECT_EQ(RowText("Buy/Label"), "Buy");
    EXPECT_FALSE(Row().IsGreyedOut()) << "100 coins cover 50";

    ASSERT_TRUE(Play().Input().TapButton("Canvas/Shop/Panel/Card/Close"));
    EXPECT_FALSE(Panel().IsOpen());
    ExpectNoErrors();
}
