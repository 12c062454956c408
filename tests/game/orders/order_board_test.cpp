// The order board of the shipped farm: orders drawn from its table, fruit delivered one at a
// time from the character's hand, a filled order paid once and replaced after the wait, the
// orders kept in the farm's record across a restart.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/orders/order_board.hpp"
#include "game/orders/order_board_panel.hpp"
#include "game/orders/order_table.hpp"
#include "platform/core/files.hpp"
#include "platform/json/json.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/wall_clock.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Internal::Scripts::Characters::Character;
using Internal::Scripts::Fruit::FruitCreator;
using Internal::Scripts::Fruit::FruitView;
using Orchardly::Game::Orders::OrderBoard;
using Orchardly::Game::Orders::OrderBoardPanel;

// The tests start the shipped game on a profile folder through GameRun, put fruit into the
// character's hand, tap the board and read the outcome from the board, its panel and the wallet.
// The fixture fixes the wall clock and the random seed before a game starts, since both are static
// state that the drawn orders and the waits depend on. A restart is a second GameRun on the same
// folder: the first must be destroyed before it, because its quit writes the save that the second
// reads.
constexpr double kFrame = 1.0 / 60.0;
// In milliseconds: the restart test adds 3'000 to it and expects the wait to be 3 s shorter.
constexpr std::int64_t kStart = 1'800'000'000'000;
// Set by the fixture and again at the start of each play in the same-seed test. Another value
// draws other orders.
constexpr std::uint64_t kSeed = 4242;
// The id under which the user's save keeps the farm's state, orders included. The test that edits
// a save finds the right component by it.
const std::string kFarmComponent = "d5513226-30d8-4e45-bf9f-8cfb5cf07dc5";
// The templates Hold searches. A fruit the board can ask for has to be listed here, or delivering
// it throws.
const char* const kFruitTemplates[] = {"AppleFruit", "OrangeFruit", "StrawberryFruit", "GoldenPearFruit"};

/// One start of the shipped game on the profile in `data`; destroying it quits, which saves.
class GameRun {
public:
    // The first frame runs here, so a test sees the board after that frame and not in the state
    // straight after loading.
    explicit GameRun(const std::string& data) : _game(data, kFrame) { _game.Context().Step(); }
    // The body runs before _game is destroyed, so the scene still exists when the quit is sent to
    // it.
    ~GameRun() { Scene().ApplicationQuit(); }

    Platform::Scene& Scene() { return _game.Scene(); }
    std::vector<std::string> Errors() { return _game.Context().Logs().Errors(); }
    void Play(double seconds) { _game.Context().RunFor(seconds); }
    OrderBoard& Board() { return *Scene().FindComponent<OrderBoard>(); }
    OrderBoardPanel& Panel() { return *Scene().FindComponent<OrderBoardPanel>(true); }
    Character& Player() { return *Scene().FindComponent<Character>(); }
    Internal::Scripts::Characters::CharacterCurrentItem& Hand() { return *Player().CurrentItem(); }
    Platform::TemplateLibrary& Templates() { return _game.Templates(); }

    /// A fruit of that kind in the character's hand.
    FruitView& Hold(const FruitCreator* kind, bool sliced) {
        // A kind is matched by the creator's address, not by name: the first template whose view
        // points to the same creator asset is instantiated. A template without a view is skipped.
        for (const char* name : kFruitTemplates) {
            const auto& fruit = _game.Templates().Get<FruitView>(name);
            if (fruit.Get() && fruit.Get()->GetFruitCreator() == kind) {
                FruitView& view = fruit.Instantiate(Scene());
                // Slicing comes before the fruit is taken, so the hand never holds it whole when a
                // sliced one was asked for.
                if (sliced) view.SetRefinedView();
                Hand().Take(view.Owner());
                return view;
            }
        }
        // Thrown rather than returned as null, so callers can use the reference unchecked.
        // GoogleTest reports the exception as a failure of the running test.
        throw std::runtime_error("no fruit template of that kind");
    }
    /// Brings a fruit of that kind to the board and taps its button.
    void Deliver(const FruitCreator* kind, bool sliced) {
        Hold(kind, sliced);
        Board().Interact(&Player());
        // One frame passes after the tap, so callers read the hand, the panel and the wallet after
        // the game has had its turn.
        _game.Context().Step();
    }

    // Finds the currency asset by its display name and reads the current user's wallet with it. A
    // name that no currency carries throws instead of reading as a balance of 0.
    std::uint32_t Balance(const char* currency) {
        auto* carrier = _game.Assets().First<Tavrin::Kestrel::Backbone::Users::UserCarrier>();
        auto& wallet = carrier->Current()
                           ->GetComponent<Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent>();
        for (auto* asset : _game.Assets().All<Tavrin::Kestrel::Economics::Currency>())
            if (asset->DisplayName() == currency) return wallet[asset];
        throw std::runtime_error("no such currency");
    }

private:
    OrchardlyTest::ShippedGame _game;
};

/// An order as text: "apple_creator x2 (0), ..., pays order_reward_small".
std::string Text(const OrderBoard::Order& order) {
    // A waiting slot is told apart first, so its lines and reward are not read. The seconds left
    // don't appear in the text and must be compared on their own.
    if (order.Waiting()) return "waiting";
    std::string text;
    for (const auto& line : order.lines)
        text += line.fruit->DisplayName() + (line.sliced ? " sliced" : "") + " x" +
                std::to_string(line.count) + " (" + std::to_string(line.delivered) + "), ";
    return text + "pays " + order.reward->DisplayName();
}

// The strings are copies without pointers into the game, so a snapshot stays comparable after the
// board changes, and even after the run that made it is gone.
std::vector<std::string> Texts(OrderBoard& board) {
    std::vector<std::string> texts;
    for (const auto& order : board.Orders())
        texts.push_back(Text(order));
    return texts;
}

class Orders : public ::testing::Test {
protected:
    // Runs before the test body and so before any game starts: the orders of a new profile are
    // drawn from this seed, at this time.
    Orders() {
        Platform::WallClock::Set(kStart);
        Platform::Random::SetSeed(kSeed);
    }
    // The clock is static and would carry a test's time over into the next one in the same
    // process.
    ~Orders() override { Platform::WallClock::Set(0); }

    // Each call starts a game on the same folder. The caller must destroy the earlier run first,
    // or its save is not there yet.
    std::unique_ptr<GameRun> Start() { return std::make_unique<GameRun>(data.Path()); }

    // A member of the fixture, so it outlives the runs local to a test body and the folder still
    // exists when their quit saves.
    KestrelTest::TempFolder data;
};

}  // namespace

TEST_F(Orders, TheBoardShowsThreeOrdersOfWhatTheFarmGrows) {
    auto run = Start();
    ASSERT_EQ(run->Board().Orders().size(), OrderBoard::kOrders);
    for (const auto& order : run->Board().Orders()) {
        // Asserted before the lines are looked at, because a waiting slot has no order to judge.
        ASSERT_FALSE(order.Waiting());
        EXPECT_GE(order.lines.size(), 1u);
        EXPECT_LE(order.lines.size(), 3u);
        // The shipped farm starts without a golden pear tree: no order asks for its pears.
        for (const auto& line : order.lines)
            EXPECT_NE(line.fruit->DisplayName(), "goldenpear_creator") << Text(order);
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(Orders, AFilledOrderPaysItsRewardOnceAndIsReplacedAfterTheWait) {
    auto run = Start();
    OrderBoard& board = run->Board();
    // A copy, not a reference: the slot changes with every delivery and turns to waiting at the
    // last, while the loops below still walk the lines.
    const OrderBoard::Order order = board.Orders()[0];
    const auto pay = run->Panel().PaysOf(order.reward);
    // With a reward of 0 the balances would be equal whether the order was paid or not, and the
    // checks below would prove nothing.
    ASSERT_GT(pay.coins, 0u);
    ASSERT_GT(pay.experience, 0u);
    const std::uint32_t coins = run->Balance("coins"), experience = run->Balance("experience");
    // Counts the fruits still to bring over all lines. With lines of x2 and x1 it starts at 3;
    // after the first two deliveries it is 2 and 1, and the third makes it 0.
    int left = 0;
    for (const auto& line : order.lines)
        left += line.count;
    for (const auto& line : order.lines)
        for (int i = 0; i < line.count; ++i) {
            run->Deliver(line.fruit, line.sliced);
            EXPECT_FALSE(run->Hand().HasCurrent()) << "the delivered fruit leaves the hand";
            // The last delivery is left out here, as it fills the order: its message and its
            // payment are checked after the loops.
            if (--left > 0) {
                EXPECT_EQ(run->Panel().MessageKey(), OrderBoardPanel::kDeliveredKey);
                EXPECT_EQ(run->Balance("coins"), coins) << "nothing is paid before the order is filled";
            }
        }
    EXPECT_EQ(run->Panel().MessageKey(), OrderBoardPanel::kFilledKey);
    EXPECT_EQ(run->Balance("coins"), coins + pay.coins);
    EXPECT_EQ(run->Balance("experience"), experience + pay.experience);
    ASSERT_TRUE(board.Orders()[0].Waiting());
    // Read right after the filling delivery, as the time to play is measured from this value.
    const float wait = board.Orders()[0].waitSeconds;
    // More than a second must be left, so that playing all but half a second of it is a real
    // stretch of waiting.
    EXPECT_GT(wait, 1.0f);
    // Stops half a second short of the end, and the next second passes it by as much. A wait of 20
    // s is looked at after 19.5 s and after 20.5 s.
    run->Play(wait - 0.5);
    EXPECT_TRUE(board.Orders()[0].Waiting()) << "the slot shows its wait";
    run->Play(1.0);
    EXPECT_FALSE(board.Orders()[0].Waiting()) << "a new order replaces the filled one";
    // Paid once: the replacement, and more play, pay nothing more.
    run->Play(2.0);
    EXPECT_EQ(run->Balance("coins"), coins + pay.coins);
    EXPECT_EQ(run->Balance("experience"), experience + pay.experience);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(Orders, AWrongDeliveryIsRefusedWithAMessageAndTheHandKeepsIt) {
    auto run = Start();
    OrderBoard& board = run->Board();
    // A golden pear: no golden pear tree grows on the farm yet, so no order asks for its fruit.
    const FruitCreator* pear = nullptr;
    if (const auto& fruit = run->Templates().Get<FruitView>("GoldenPearFruit"); fruit.Get())
        pear = fruit.Get()->GetFruitCreator();
    // A null kind would be looked for by Hold, so the test ends here if the template has no view
    // or its view no creator.
    ASSERT_NE(pear, nullptr);
    const std::vector<std::string> before = Texts(board);
    const std::uint64_t revision = board.Revision();
    const std::uint32_t coins = run->Balance("coins");
    // The reference is kept to compare addresses later: the hand must hold this very fruit, not
    // another of its kind.
    FruitView& held = run->Hold(pear, false);
    board.Interact(&run->Player());
    // Half a second, 30 frames, so a fruit that left the hand some frames after the tap would be
    // noticed too.
    run->Play(0.5);
    EXPECT_EQ(run->Panel().MessageKey(), OrderBoardPanel::kRefusedKey);
    EXPECT_TRUE(run->Panel().IsOpen());
    FruitView* still = nullptr;
    ASSERT_TRUE(run->Hand().TryGetFruit(still)) << "the hand keeps the refused fruit";
    EXPECT_EQ(still, &held);
    EXPECT_EQ(Texts(board), before);
    // The texts show only fruits, counts and rewards, so the board's own change counter is
    // compared as well.
    EXPECT_EQ(board.Revision(), revision);
    EXPECT_EQ(run->Balance("coins"), coins);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(Orders, TheSameSeedGivesTheSameOrders) {
    // Two new players on the same seed, each filling their first order: the same orders, and
    // the same one drawn after.
    auto play = [&](const std::string& folder) {
        // Set again for each play, because the draws of the first have moved the generator on from
        // where the fixture put it.
        Platform::Random::SetSeed(kSeed);
        // Local to the lambda: the first game has quit before the second one starts.
        GameRun run(folder);
        std::vector<std::string> seen = Texts(run.Board());
        // Copied because the board's first slot changes while its lines are being delivered.
        const OrderBoard::Order first = run.Board().Orders()[0];
        for (const auto& line : first.lines)
            for (int i = 0; i < line.count; ++i)
                run.Deliver(line.fruit, line.sliced);
        // Half a second past the wait, so the slot holds its replacement when it is read.
        run.Play(static_cast<double>(run.Board().Orders()[0].waitSeconds) + 0.5);
        seen.push_back(Text(run.Board().Orders()[0]));
        return seen;
    };
    // The second player needs a folder of their own. On the first one's folder the game would load
    // the saved orders instead of drawing new ones.
    KestrelTest::TempFolder other;
    const std::vector<std::string> once = play(data.Path());
    const std::vector<std::string> again = play(other.Path());
    EXPECT_EQ(once, again);
    // The three orders of the start and the one drawn after the wait, four texts in all.
    ASSERT_EQ(once.size(), OrderBoard::kOrders + 1);
    // Two slots still waiting would compare equal, so the last text must be a real order.
    EXPECT_NE(once.back(), "waiting");
}

TEST_F(Orders, TheOrdersSurviveARestart) {
    std::vector<std::string> kept;
    float wait = 0.0f;
    {
        auto run = Start();
        OrderBoard& board = run->Board();
        // The first order filled, its slot waiting; then one thing brought to the second.
        const OrderBoard::Order first = board.Orders()[0];
        for (const auto& ask : first.lines)
            for (int i = 0; i < ask.count; ++i)
                run->Deliver(ask.fruit, ask.sliced);
        // The seed has to give a second order that this one fruit doesn't fill. Otherwise its slot
        // would be waiting too, with no delivered count to find after the restart.
        const OrderBoard::Line line = board.Orders()[1].lines[0];
        run->Deliver(line.fruit, line.sliced);
        ASSERT_TRUE(board.Orders()[0].Waiting());
        // A second of the wait runs off before the quit, so what is saved must be the time left,
        // not the full wait.
        run->Play(1.0);
        wait = board.Orders()[0].waitSeconds;
        kept = Texts(board);
        EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
    }
    // The game was away for 3 s of the wall clock: the wait went on meanwhile.
    Platform::WallClock::Set(kStart + 3'000);
    // The inner block has ended, so the first run has quit and its save is in the folder.
    auto run = Start();
    EXPECT_EQ(Texts(run->Board()), kept);
    ASSERT_TRUE(run->Board().Orders()[0].Waiting());
    // The texts say only "waiting", so the time is compared here. The tolerance covers the frame
    // GameRun steps at its start, about 0.017 s.
    EXPECT_NEAR(run->Board().Orders()[0].waitSeconds, wait - 3.0f, 0.1f);
    EXPECT_EQ(run->Board().Orders()[1].lines[0].delivered, 1);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(Orders, AStoredOrderNamingAMissingItemOrRewardIsDroppedWithOneErrorLineAndReplaced) {
    // The run that fills this is a temporary: it quits and saves at the end of its statement,
    // before the save is read below.
    std::vector<std::string> kept;
    { kept = Texts(Start()->Board()); }
    // The saved orders, edited: the second names a fruit, the third a reward, that don't exist.
    const std::string save = Platform::Files::Combine(data.Path(), "main.save");
    Platform::Json file = Platform::ParseJson(Platform::Files::ReadAllText(save));
    // The save is JSON within JSON: the file holds the user as a string, and the user holds each
    // component's state as a string. It is parsed from the outside in and written back from the
    // inside out.
    Platform::Json user = Platform::ParseJson(file["payload"]["_items"][0].get<std::string>());
    bool edited = false;
    for (auto& component : user["componentStates"]) {
        if (component["id"]["_guid"] != kFarmComponent) continue;
        Platform::Json farm = Platform::ParseJson(component["payload"]["_items"][0].get<std::string>());
        ASSERT_EQ(farm["orders"].size(), 3u);
        // Index 1 is the second order. The error lines count from 1, so this one is expected as
        // "order 2" and the next edit as "order 3".
        farm["orders"][1]["lines"][0]["fruitId"]["_guid"] = "00000000-0000-4000-8000-000000000001";
        farm["orders"][2]["rewardId"]["_guid"] = "00000000-0000-4000-8000-000000000002";
        component["payload"]["_items"][0] = Platform::DumpJson(farm);
        edited = true;
    }
    // If no component matched the id, the save would be unchanged and the error checks below would
    // fail for a misleading reason.
    ASSERT_TRUE(edited);
    file["payload"]["_items"][0] = Platform::DumpJson(user);
    const std::string text = Platform::DumpJson(file);
    Platform::Files::WriteAllBytes(save, std::vector<std::uint8_t>(text.begin(), text.end()));

    auto run = Start();
    const std::vector<std::string> errors = run->Errors();
    // Asserted, since the lines below index both entries. The order of the two errors follows the
    // order of the slots.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("order 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("00000000-0000-4000-8000-000000000001"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("order 3"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("00000000-0000-4000-8000-000000000002"), std::string::npos) << errors[1];
    // The good order stays; the dropped ones are replaced by new orders at once.
    const std::vector<std::string> now = Texts(run->Board());
    EXPECT_EQ(now[0], kept[0]);
    for (const auto& order : run->Board().Orders())
        EXPECT_FALSE(order.Waiting());
}
