/*
 * Harvests the apple tree through player input and checks that each fruit landing in the box pays
 * a reward into the wallet. Both tests share one helper that walks to the tree, taps the button
 * and steps until three fruits are in. The first follows the balance label through every payment;
 * the second starts close to the largest balance and expects the surplus rewards to be refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backbone/economics/rewards/currency_reward.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "platform/scene/scene.hpp"
#include "tests/game/support/profile_play_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::PlantSlots::FruitBox;

namespace {

class HarvestRewardTest : public ::testing::Test {
protected:
    FruitBox& AppleBox() { return *play.GetScene().Find("AppleBox")->GetComponent<FruitBox>(); }
    /// The coins the shipped reward pays per fruit.
    std::uint32_t PerFruit() {
        auto* asset = play.Assets().First<Orchardly::Game::Economy::UserRewardAsset>();
        auto* reward =
            dynamic_cast<const Tavrin::Kestrel::Backbone::Users::Rewards::CurrencyReward*>(asset->Reward());
        // Currencies are compared by address, so the reward must point at the very asset whose
        // balance the tests read.
        EXPECT_EQ(reward->CurrencyVolume().Currency, &play.Coins());
        return reward->CurrencyVolume().Volume;
    }
    std::string Label() { return play.TextAt("Canvas/CoinBalance/Amount"); }

    /// Harvests the apple tree as a player would and records the balance label after every
    /// frame until the three fruits are in the box.
    std::vector<std::string> HarvestAndWatchTheLabel() {
        play.WalkTo("AppleSlot");
        EXPECT_TRUE(play.Input().TapButton("TimerInteractionButton"));
        std::vector<std::string> shown;
        // The frame limit ends the loop if a fruit never arrives; the count check after it then
        // reports the failure.
        for (int frame = 0; frame < 200 && AppleBox().InBoxFruits.size() < 3; ++frame) {
            play.Context().Step();
            // Only changes are recorded, so frames showing the same text collapse into one entry.
            if (shown.empty() || shown.back() != Label()) shown.push_back(Label());
        }
        EXPECT_EQ(AppleBox().InBoxFruits.size(), 3u);
        // One more frame, in case the label shows the third payment only after the fruit is
        // counted.
        play.Context().Step();
        if (shown.back() != Label()) shown.push_back(Label());
        return shown;
    }

    // Declared before play, which receives its path, and therefore destroyed after it.
    KestrelTest::TempFolder data;
    ProfilePlayFixture play{data.Path()};
};

}  // namespace

TEST_F(HarvestRewardTest, EachFruitThatDropsIntoTheBoxPaysOneRewardAndTheBalanceLabelRises) {
    const std::uint32_t start = play.CoinBalance();
    const std::uint32_t each = PerFruit();
    ASSERT_GT(each, 0u);
    EXPECT_EQ(Label(), std::to_string(start));
    const std::vector<std::string> shown = HarvestAndWatchTheLabel();
    EXPECT_EQ(play.CoinBalance(), start + 3 * each);
    EXPECT_EQ(shown,
              (std::vector<std::string>{std::to_string(start), std::to_string(start + each),
                                        std::to_string(start + 2 * each), std::to_string(start + 3 * each)}));
    EXPECT_TRUE(play.Logs().Entries().empty()) << play.Logs().Entries().front().message;
}

TEST_F(HarvestRewardTest, ABalanceNearTheCapNeverWrapsTheWalletRefusesAndPlayGoesOn) {
    const std::uint32_t each = PerFruit();
    // With 5 coins per fruit this is 4294967289: the first reward gives 4294967294, and a second
    // would wrap round to 3 in 32 bits.
    const std::uint32_t nearCap = 4294967295u - each - 1;  // room for one reward, not two
    play.SetCoinBalance(nearCap);
    HarvestAndWatchTheLabel();
    EXPECT_EQ(play.CoinBalance(), nearCap + each);
    EXPECT_EQ(Label(), std::to_string(nearCap + each));
    EXPECT_EQ(AppleBox().InBoxFruits.size(), 3u) << "every fruit still dropped";
    EXPECT_TRUE(play.Logs().Errors().empty()) << play.Logs().Errors().front();
    const std::vector<std::string> infos = play.Logs().Infos();
    // Three fruits drop and one is paid, which leaves two refusals.
    ASSERT_EQ(infos.size(), 2u) << "one line per refused reward";
    for (const std::string& line : infos)
        EXPECT_NE(line.find("the reward was not paid: Deposit would take the balance past 4294967295"),
                  std::string::npos)
            << line;
}
