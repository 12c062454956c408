// `orchardly --autoplay`: the scripted player plays the shipped farm's loop through the joystick
// and taps, headless, and reports one line per step.

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/files.hpp"
#include "platform/json/json.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";
const std::string kTutorialCreator = "c3ceac9f-a61d-4b8a-95a8-c37f6976f9ec";
const std::string kUpgradesCreator = "db2027fe-e878-4ce6-b8e1-6f8a1b52be21";
const std::string kEconomicCreator = "9cd1d1f3-1846-48ac-9632-348886861e1a";
const std::string kMoveSpeedUpgrades = "28e09cb6-cf55-46bc-8ac8-8f6d57a7857e";
const std::string kCoins = "3a37013f-7da0-49cf-afd0-27cf0f35475a";

struct Outcome {
    int status = -1;
    std::string out;
};

/// What a shell command printed on standard output, and its exit status.
Outcome Run(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        outcome.out.append(buffer, read);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// The game with `arguments`, its profile in `dataDir` (given with --data-dir, or as the
/// player's own folder through ORCHARDLY_DATA_DIR when `asPlayersFolder`).
Outcome Autoplay(const std::string& arguments, const std::string& dataDir, bool asPlayersFolder = false,
                 const std::string& assets = kAssets) {
    std::string folder = asPlayersFolder ? "" : "--data-dir '" + dataDir + "' ";
    std::string environment = asPlayersFolder ? "ORCHARDLY_DATA_DIR='" + dataDir + "' " : "";
    std::string command = environment + "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                          std::string(ORCHARDLY_EXECUTABLE) + "' --assets '" + assets + "' " + folder +
                          arguments + " 2>/dev/null";
    return Run(command);
}

/// `kestrel-profile` with `arguments`.
Outcome Tool(const std::string& arguments) {
    std::string command = "'" + std::string(KESTREL_PROFILE_TOOL) + "' " + arguments + " 2>/dev/null";
    return Run(command);
}

struct Step {
    double time;
    std::string text;
};

/// "12.4 s  harvested apple tree: 3 fruits" lines; other lines ("loop 2") keep time -1.
std::vector<Step> Steps(const std::string& out) {
    std::vector<Step> steps;
    static const std::regex line(R"(^(\d+\.\d) s  (.+)$)");
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string text = out.substr(start, end - start);
        std::smatch match;
        if (std::regex_match(text, match, line))
            steps.push_back({std::stod(match[1]), match[2]});
        else
            steps.push_back({-1.0, text});
        start = end + 1;
    }
    return steps;
}

// The loop in the first-run tutorial's order, each step with the least game time it can take
// after the step before: a harvest's minigame and its drops 0.5 s apart (three fruits: 1 s after
// the report), the slicing machine's scene of 9 s, the pot's 14 stirring turns and the pipette,
// the table's scene. Taking and putting may happen where the character already stands. The
// purchase comes whenever the balance covers the price: it is checked apart.
struct Expected {
    const char* pattern;
    double least;
};
const Expected kLoop[] = {
    {R"(harvested apple tree: 3 fruits)", 3.0},
    {R"(took apple)", 0.0},
    {R"(harvested orange tree: [1-3] fruits?)", 3.0},
    {R"(apple in the pot)", 0.0},
    {R"(took orange)", 0.0},
    {R"(sliced orange)", 9.0},
    {R"(sliced orange in the pot)", 0.0},
    {R"(stirred: pipette in hand)", 4.0},
    {R"(experiment won: golden pear seedling)", 3.0},
    {R"(planted golden pear tree)", 0.0},
    {R"(tutorial finished)", 0.0},
    {R"(harvested golden pear tree: 3 fruits)", 3.0},
    {R"(harvested strawberry bush: [12] fruits?)", 2.0},
};
const std::regex kBought(R"(bought walking speed level (\d+): (\d+) coins)");
const std::regex kHarvested(R"(harvested .+: (\d+) fruits?)");

struct Loop {
    std::vector<Step> steps;      // the loop's steps, the purchase left out
    std::vector<Step> bought;     // purchase lines
    std::size_t boughtAfter = 0;  // how many steps came before the purchase
    int fruits = 0;
};

/// Splits the lines of one loop (from `first` to the next "loop N" line or the end).
Loop ReadLoop(const std::vector<Step>& steps, std::size_t first) {
    Loop loop;
    for (std::size_t i = first; i < steps.size() && steps[i].time >= 0.0; ++i) {
        std::smatch match;
        if (std::regex_match(steps[i].text, kBought)) {
            loop.bought.push_back(steps[i]);
            loop.boughtAfter = loop.steps.size();
            continue;
        }
        if (std::regex_match(steps[i].text, match, kHarvested)) loop.fruits += std::stoi(match[1]);
        loop.steps.push_back(steps[i]);
    }
    return loop;
}

/// The loop's steps in order at plausible times; `tutorial`: whether its end is among them.
void ExpectTheLoop(const Loop& loop, bool tutorial) {
    std::vector<Expected> expected;
    for (const Expected& step : kLoop)
        if (tutorial || std::string(step.pattern) != "tutorial finished") expected.push_back(step);
    ASSERT_EQ(loop.steps.size(), expected.size());
    double before = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Step& step = loop.steps[i];
        SCOPED_TRACE(step.text);
        EXPECT_TRUE(std::regex_match(step.text, std::regex(expected[i].pattern)))
            << "expected " << expected[i].pattern;
        EXPECT_GE(step.time, before + expected[i].least - 0.05);
        before = step.time;
    }
    // A new player's five minutes; the scripted one is quicker, but not by magic.
    EXPECT_LT(before, 300.0);
}

/// An authored data asset of the shipped game.
Platform::Json AssetFile(const std::string& path) {
    return Platform::Json::parse(Platform::Files::ReadAllText(kAssets + "/" + path));
}

/// The stored state text of the profile component made by creator `id`, as `kestrel-profile
/// show` prints it.
Platform::Json ComponentState(const Platform::Json& user, const std::string& id) {
    for (const auto& state : user["payload"]["_items"][0]["componentStates"])
        if (state["id"]["_guid"] == id) return state["payload"]["_items"][0];
    ADD_FAILURE() << "no state of " << id;
    return {};
}

/// The walking speed's price at each level, as authored.
std::vector<int> WalkingSpeedPrices() {
    std::vector<int> prices;
    Platform::Json upgrades = AssetFile("profile/stats/move_speed_upgrades.asset.json");
    for (const auto& level : upgrades["_levelsData"])
        prices.push_back(level["passPrice"]["Volume"].get<int>());
    return prices;
}

TEST(Autoplay, PlaysTheTutorialBuysAnUpgradeAndHarvestsTheWholeFarm) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay", data.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<Step> steps = Steps(run.out);
    Loop loop = ReadLoop(steps, 0);
    ExpectTheLoop(loop, true);
    EXPECT_EQ(loop.steps.size() + loop.bought.size(), steps.size()) << run.out;
    // One level bought, after a harvest, at the price the shop asks for the first level.
    ASSERT_EQ(loop.bought.size(), 1u) << run.out;
    ASSERT_GT(loop.boughtAfter, 0u);
    EXPECT_NE(loop.steps[loop.boughtAfter - 1].text.find("harvested"), std::string::npos);
    EXPECT_EQ(loop.bought[0].time, loop.steps[loop.boughtAfter - 1].time);
    std::vector<int> prices = WalkingSpeedPrices();
    EXPECT_EQ(loop.bought[0].text, "bought walking speed level 1: " + std::to_string(prices[0]) + " coins");

    // What the profile keeps: the finished tutorial, the level and the wallet (the creator's
    // coins, the reward for every fruit that dropped, less the price).
    Outcome shown = Tool("--data-dir '" + data.Path() + "' show");
    ASSERT_EQ(shown.status, 0) << shown.out;
    Platform::Json user = Platform::Json::parse(shown.out);
    Platform::Json tutorial = ComponentState(user, kTutorialCreator);
    EXPECT_EQ(tutorial["isFinished"], true);
    EXPECT_EQ(tutorial["isStarted"], true);
    // The walking speed at level 1; the profile's other upgrades untouched.
    Platform::Json levels = ComponentState(user, kUpgradesCreator)["levels"];
    ASSERT_GE(levels.size(), 1u);
    for (const auto& level : levels)
        EXPECT_EQ(level["level"], level["creatorId"]["_guid"] == kMoveSpeedUpgrades ? 1 : 0) << level;
    EXPECT_EQ(std::count_if(levels.begin(), levels.end(),
                            [](const Platform::Json& level) {
                                return level["creatorId"]["_guid"] == kMoveSpeedUpgrades;
                            }),
              1);
    int start = 0;
    Platform::Json wallet = AssetFile("profile/economy/economic_component_creator.asset.json");
    for (const auto& account : wallet["_account"]["_accounts"])
        if (account["_currency"] == kCoins) start = account["_amount"].get<int>();
    int reward =
        AssetFile(
            "profile_play/economy/harvest_fruit_reward.asset.json")["_reward"]["_currencyVolume"]["Volume"]
            .get<int>();
    int coins = -1;
    Platform::Json saved = ComponentState(user, kEconomicCreator);
    for (const auto& account : saved["accountState"]["accountStates"])
        if (account["currencyId"]["_guid"] == kCoins) coins = account["amount"].get<int>();
    EXPECT_GT(loop.fruits, 0);
    EXPECT_EQ(coins, start + reward * loop.fruits - prices[0]);
}

// The shipped farm altered where it stands: the player finds its way by what it sees, not by
// the shipped layout (the path's place, the stations' places, a free way up the path).
Platform::Json& RootObject(Platform::Json& scene, const std::string& name) {
    for (auto& object : scene["objects"])
        if (object.value("name", "") == name) return object;
    ADD_FAILURE() << "the farm has no " << name;
    static Platform::Json none;
    return none;
}

void Move(Platform::Json& object, float x, float z) {
    Platform::Json& at = object["position"];
    if (!at.is_object()) at = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}};
    at["x"] = at.value("x", 0.0) + x;
    at["y"] = at.value("y", 0.0);
    at["z"] = at.value("z", 0.0) + z;
}

struct AlteredFarm {
    const char* name;
    std::function<void(Platform::Json& scene)> alter;
};
const AlteredFarm kAlteredFarms[] = {
    {"everything in the world shifted 2.5 m sideways",
     [](Platform::Json& scene) {
         // The canvas is the screen, in pixels; all else stands in the world, the camera too.
         for (auto& object : scene["objects"])
             if (object.value("name", "") != "Canvas") Move(object, 2.5f, 0.0f);
     }},
    {"the pot moved onto the path between the rows",
     [](Platform::Json& scene) {
         Platform::Json& pot = RootObject(scene, "Pot");
         pot["position"] = {{"x", 0.0}, {"y", 0.0}, {"z", 7.2}};
     }},
    {"a crate-sized box on the path in front of the start",
     [](Platform::Json& scene) {
         scene["objects"].push_back(Platform::Json::parse(R"({
             "name": "Obstacle", "position": {"x": 0, "y": 0, "z": 1.6},
             "components": [{"_type": "BoxCollider", "_center": {"x": 0, "y": 0.27, "z": 0},
                             "_size": {"x": 1.08, "y": 0.54, "z": 0.78}}]})"));
     }},
};

/// The whole loop, in order, on a copy of the shipped assets with the farm scene altered.
void PlaysTheLoopOn(const AlteredFarm& farm) {
    KestrelTest::TempFolder copy;
    std::string assets = copy.File("assets");
    std::filesystem::copy(kAssets, assets, std::filesystem::copy_options::recursive);
    std::string scenePath = assets + "/scenes/farm.scene.json";
    Platform::Json scene = Platform::Json::parse(Platform::Files::ReadAllText(scenePath));
    farm.alter(scene);
    std::string text = scene.dump(2);
    Platform::Files::WriteAllBytes(scenePath, std::vector<std::uint8_t>(text.begin(), text.end()));

    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay", data.Path(), false, assets);
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<Step> steps = Steps(run.out);
    Loop loop = ReadLoop(steps, 0);
    ExpectTheLoop(loop, true);
    EXPECT_EQ(loop.bought.size(), 1u) << run.out;
    EXPECT_EQ(loop.steps.size() + loop.bought.size(), steps.size()) << run.out;
}

TEST(Autoplay, FindsItsWayOnAnAlteredFarm) {
    for (const AlteredFarm& farm : kAlteredFarms) {
        SCOPED_TRACE(farm.name);
        PlaysTheLoopOn(farm);
    }
}

TEST(Autoplay, LoopsReplayTheLoopOnAFreshFarmWithTheProfileKept) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --loops 2", data.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<Step> steps = Steps(run.out);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].text, "loop 1");
    Loop first = ReadLoop(steps, 1);
    std::size_t second = 1 + first.steps.size() + first.bought.size();
    ASSERT_LT(second, steps.size()) << run.out;
    EXPECT_EQ(steps[second].text, "loop 2");
    Loop next = ReadLoop(steps, second + 1);
    ExpectTheLoop(first, true);
    // The tutorial stays finished; the shop sells the level after the one bought.
    ExpectTheLoop(next, false);
    EXPECT_EQ(second + 1 + next.steps.size() + next.bought.size(), steps.size()) << run.out;
    std::vector<int> prices = WalkingSpeedPrices();
    ASSERT_EQ(next.bought.size(), 1u) << run.out;
    EXPECT_EQ(next.bought[0].text, "bought walking speed level 2: " + std::to_string(prices[1]) + " coins");
    // Walking faster, the loop is over sooner.
    EXPECT_LT(next.steps.back().time, first.steps.back().time);

    // Fixed seed and frame time: a first loop on a fresh profile plays alike every time, to
    // the tenth of a second.
    KestrelTest::TempFolder again;
    Outcome single = Autoplay("--autoplay", again.Path());
    ASSERT_EQ(single.status, 0) << single.out;
    std::vector<Step> replayed = Steps(single.out);
    ASSERT_EQ(replayed.size(), second - 1) << single.out;
    for (std::size_t i = 0; i < replayed.size(); ++i) {
        EXPECT_EQ(replayed[i].text, steps[1 + i].text);
        EXPECT_EQ(replayed[i].time, steps[1 + i].time);
    }
}

// A soak: ten loops, each on a freshly loaded farm, end with as much alive in the scene as the
// first (objects, components, tweens, waits, colliders, bodies) and log no error. (The resident
// memory, which the same lines report, is compared by tools/autoplay-soak.sh.)
TEST(Autoplay, TenLoopsLeaveAsMuchAliveAsOne) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --loops 10 --report-counts", data.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    static const std::regex counts(
        R"(counts after loop (\d+): (objects \d+, .*), log errors (\d+), log infos (\d+))");
    std::vector<std::string> alive;
    std::vector<int> errors, infos;
    for (const Step& step : Steps(run.out)) {
        std::smatch match;
        if (!std::regex_match(step.text, match, counts)) continue;
        EXPECT_EQ(std::stoi(match[1]), static_cast<int>(alive.size()) + 1);
        alive.push_back(match[2]);
        errors.push_back(std::stoi(match[3]));
        infos.push_back(std::stoi(match[4]));
    }
    ASSERT_EQ(alive.size(), 10u) << run.out;
    for (std::size_t loop = 1; loop < alive.size(); ++loop) {
        EXPECT_EQ(alive[loop], alive[0]) << "loop " << loop + 1;
        EXPECT_EQ(infos[loop], infos[0]) << "loop " << loop + 1;
    }
    for (int count : errors)
        EXPECT_EQ(count, 0);
}

TEST(Autoplay, KeepsAwayFromThePlayersOwnProfile) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --frames 600", data.Path(), true);
    EXPECT_EQ(run.status, 1) << run.out;  // stopped by the frame budget
    EXPECT_FALSE(std::filesystem::exists(data.File("main.save")));
    // With --data-dir the run saves there, as the game does.
    Autoplay("--autoplay --frames 600", data.Path());
    EXPECT_TRUE(std::filesystem::exists(data.File("main.save")));
}

TEST(Autoplay, SaysWhereItGotStuckAndFails) {
    KestrelTest::TempFolder data;
    // A scene without the farm: the first step (a look at the shop's prices) can't be played.
    Outcome run = Autoplay("--autoplay --scene example", data.Path());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("stuck: look at the shop: the farm has no Canvas/ShopOverlay/Cart"),
              std::string::npos)
        << run.out;
}

TEST(Autoplay, AFrameBudgetStopsTheRun) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --frames 60", data.Path());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("stopped after 60 frames"), std::string::npos) << run.out;
}

TEST(Autoplay, ItsOptionsNeedIt) {
    KestrelTest::TempFolder data;
    EXPECT_EQ(Autoplay("--loops 2 --frames 1", data.Path()).status, 2);
    EXPECT_EQ(Autoplay("--autoplay --loops 0", data.Path()).status, 2);
    EXPECT_EQ(Autoplay("--autoplay --screenshot-every 0 out", data.Path()).status, 2);
    EXPECT_EQ(Autoplay("--report-counts --frames 1", data.Path()).status, 2);
}

}  // namespace

// The farm is kept with the profile: a second run on the same profile finds the golden pear
// tree in the bed where the first one planted it, and still plays its loop to the end.
TEST(Autoplay, ASecondRunOnAKeptProfileFindsTheGoldenPearTreePlanted) {
    KestrelTest::TempFolder data;
    Outcome first = Autoplay("--autoplay", data.Path());
    ASSERT_EQ(first.status, 0) << first.out;
    Outcome second = Autoplay("--autoplay", data.Path());
    ASSERT_EQ(second.status, 0) << second.out;
    std::vector<std::string> texts;
    for (const Step& step : Steps(second.out))
        texts.push_back(step.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "golden pear tree already planted"), texts.end())
        << second.out;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "planted golden pear tree"), texts.end()) << second.out;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "harvested strawberry bush: 2 fruits") << second.out;
}

TEST(Autoplay, TheLongRunFillsOrdersAtTheBoardUntilItsGoal) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --goal orders:3", data.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<Step> steps = Steps(run.out);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().text, "goal orders:3 met") << run.out;
    // The tutorial's loop first, then the orders: each filled with a delivery, paying coins and
    // experience.
    std::size_t finished = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].text == "tutorial finished") finished = i;
    ASSERT_LT(finished, steps.size()) << run.out;
    static const std::regex filled(R"(filled order (\d+): \+(\d+) coins, \+(\d+) experience)");
    static const std::regex harvested(R"(harvested .*: (\d+) fruits?)");
    // Every fruit dropped into a crate pays the harvest's experience too.
    const int perFruit = Platform::ParseJson(Platform::Files::ReadAllText(
        kAssets +
        "/farm/game/data/harvest_experience_reward.asset.json"))["_reward"]["_currencyVolume"]["Volume"];
    int orders = 0, experience = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::smatch match;
        if (std::regex_match(steps[i].text, match, harvested)) experience += perFruit * std::stoi(match[1]);
        if (steps[i].text.rfind("delivered ", 0) == 0) {
            EXPECT_GT(i, finished) << steps[i].text;
        }
        if (!std::regex_match(steps[i].text, match, filled)) continue;
        EXPECT_EQ(std::stoi(match[1]), ++orders);
        EXPECT_GT(std::stoi(match[2]), 0);
        experience += std::stoi(match[3]);
        ASSERT_GT(i, 0u);
        EXPECT_EQ(steps[i - 1].text.rfind("delivered ", 0), 0u) << steps[i - 1].text;
    }
    EXPECT_EQ(orders, 3) << run.out;
    // A minute or two of farming after the loop, not more.
    EXPECT_LT(steps.back().time, 600.0);
    // The profile holds the experience the orders paid, and the board's orders in words.
    Outcome shown = Tool("--data-dir '" + data.Path() + "' show --names");
    ASSERT_EQ(shown.status, 0) << shown.out;
    Platform::Json user = Platform::Json::parse(shown.out);
    int earned = -1;
    const Platform::Json wallet = ComponentState(user, kEconomicCreator);
    for (const auto& account : wallet["accountState"]["accountStates"])
        if (account["currencyId"]["_guid"] == "95f9ac20-a62e-402d-8eaa-0de643cc9d21")
            earned = account["amount"].get<int>();
    EXPECT_EQ(earned, experience);
    bool described = false;
    for (const auto& record : user["payload"]["_items"][0]["componentStates"])
        if (record.contains("orders")) {
            described = true;
            ASSERT_EQ(record["orders"].size(), 3u) << record["orders"].dump();
            EXPECT_EQ(record["orders"][0].get<std::string>().rfind("order 1: ", 0), 0u);
        }
    EXPECT_TRUE(described) << shown.out;
}

TEST(Autoplay, TheLongRunReachesAFarmLevelThroughABedANewPlantAndAnUpgrade) {
    KestrelTest::TempFolder data;
    Outcome run = Autoplay("--autoplay --goal level:4", data.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<Step> steps = Steps(run.out);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().text, "goal level:4 met") << run.out;
    std::size_t finished = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].text == "tutorial finished") finished = i;
    ASSERT_LT(finished, steps.size()) << run.out;
    // After the tutorial, in this order: the bed bought at its authored price, the cherry tree
    // (unlocked at level 3) bought, planted in that bed from the bag and harvested through its
    // minigame, then the regrowth upgrade bought at its price.
    auto firstPrice = [](const std::string& upgrades) {
        return std::to_string(
            AssetFile("profile/stats/" + upgrades + ".asset.json")["_levelsData"][0]["passPrice"]["Volume"]
                .get<int>());
    };
    const std::vector<std::string> expected = {
        "bought New beds level 1: " + firstPrice("extra_beds_upgrades") + " coins",
        "level 3",
        R"(bought cherry tree seedling: \d+ coins)",
        "planted cherry tree at ExtraSlot1",
        R"(harvested cherry tree: [1-9]\d* fruits?)",
        "bought Faster regrowth level 1: " + firstPrice("regrowth_time_upgrades") + " coins",
        "level 4",
        "goal level:4 met",
    };
    std::size_t next = 0;
    for (std::size_t i = finished + 1; i < steps.size() && next < expected.size(); ++i)
        if (std::regex_match(steps[i].text, std::regex(expected[next]))) ++next;
    EXPECT_EQ(next, expected.size()) << "missing or out of order: "
                                     << (next < expected.size() ? expected[next] : "") << "\n"
                                     << run.out;
    // Each level is said once, as it is reached.
    for (const char* level : {"level 3", "level 4"})
        EXPECT_EQ(
            std::count_if(steps.begin(), steps.end(), [&](const Step& step) { return step.text == level; }),
            1)
            << level << "\n"
            << run.out;
    // A few minutes of farming after the loop, not more.
    EXPECT_LT(steps.back().time - steps[finished].time, 600.0) << run.out;
    // The profile holds the level, the bed and the upgrade bought, and the cherry tree in the
    // bed's record.
    Outcome shown = Tool("--data-dir '" + data.Path() + "' show --names");
    ASSERT_EQ(shown.status, 0) << shown.out;
    Platform::Json user = Platform::Json::parse(shown.out);
    bool levelShown = false, planted = false;
    const std::string cherry =
        AssetFile("farm/game/data/cherry_tree_plant_creator.asset.json")["_id"]["_guid"].get<std::string>();
    for (const auto& record : user["payload"]["_items"][0]["componentStates"]) {
        if (record.contains("level")) {
            levelShown = true;
            EXPECT_EQ(record["level"]["level"].get<int>(), 4) << record["level"].dump();
        }
        if (record.contains("farm"))
            for (const auto& slot : record["payload"]["_items"][0]["slots"])
                if (slot["slotId"] == "ExtraSlot1") {
                    planted = true;
                    EXPECT_EQ(slot["plantId"]["_guid"].get<std::string>(), cherry) << slot.dump();
                }
    }
    EXPECT_TRUE(levelShown) << shown.out;
    EXPECT_TRUE(planted) << shown.out;
    // The upgrades component keeps each upgrade's level by its creator's id.
    auto upgradeLevel = [&](const std::string& upgrades) {
        const std::string id = AssetFile("profile/stats/" + upgrades + ".asset.json")["_id"]["_guid"];
        const Platform::Json levels = ComponentState(user, kUpgradesCreator)["levels"];
        for (const auto& level : levels)
            if (level["creatorId"]["_guid"] == id) return level["level"].get<int>();
        return -1;
    };
    EXPECT_EQ(upgradeLevel("extra_beds_upgrades"), 1);
    EXPECT_EQ(upgradeLevel("regrowth_time_upgrades"), 1);
}

TEST(Autoplay, AGoalItDoesNotKnowIsAUsageError) {
    KestrelTest::TempFolder data;
    for (const char* goal : {"wishes:2", "orders:0", "orders", "orders:x", "level:0", "level:-1"}) {
        Outcome run = Autoplay(std::string("--autoplay --goal ") + goal, data.Path());
        EXPECT_EQ(run.status, 2) << goal;
    }
}
