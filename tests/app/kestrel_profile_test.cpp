/*
 * Runs the kestrel-profile program as a child process on temporary data folders and checks its
 * exit status, both output streams and the bytes it leaves on disk. The expected profiles are
 * assembled here: the wallet and upgrade builders make state texts, and ProfileJson places them in
 * the order of the shipped user creator's list. The result is compared as parsed JSON with what
 * `show` prints, or as exact text with what `resave` writes. A typical test writes main.save, runs
 * a command through the fixture, then reads the outputs and the folder again. Tests share
 * constants but no folder, so they can run in any order.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/files.hpp"
#include "platform/json/json.hpp"
#include "tests/support/temp_folder.hpp"

// POSIX leaves the declaration of this variable to the program. Tool copies it to build the
// child's environment, with the overrides applied.
extern char** environ;

namespace {

// The shipped user creator's list: the Parts' eight components and the kept farm.
const std::string kShippedComponents = "10 components";

namespace fs = std::filesystem;

// The identifier at the root of the save file. A file with another one is refused with "Ids
// mismatch", so this has to equal the shipped user creator's. The text of kNoStatesFile repeats it
// as a literal: change both together.
const std::string kDefaultUser = "75174cfa-6e44-4b28-a827-87e518feee05";
// A good file without component states: every component keeps what its creator gives it.
const std::string kNoStatesFile =
    R"({"id":{"_guid":"75174cfa-6e44-4b28-a827-87e518feee05"},"payload":{"_items":["{\"componentStates\":[]}"]}})";
// Component creators' identifiers are the keys of the state maps below. ProfileJson looks them up
// with the identifiers it reads from the shipped creator list, so a key that differs from its
// asset leaves that component without an expected state.
const std::string kEconomic = "9cd1d1f3-1846-48ac-9632-348886861e1a";
const std::string kStats = "07c13f4f-fc5e-4800-9ecc-1ee8f28a1112";
const std::string kUpgrades = "db2027fe-e878-4ce6-b8e1-6f8a1b52be21";
// Currencies are told apart by identifier in the wallet's `accountStates`. The same coins
// identifier serves later as an inventory item that must be refused.
const std::string kCoins = "3a37013f-7da0-49cf-afd0-27cf0f35475a";
const std::string kGems = "efa6d2b0-cb48-4f04-a4a2-36f56a848bce";
const std::string kExperience = "95f9ac20-a62e-402d-8eaa-0de643cc9d21";
// Stands first in kShippedUpgrades, which is why the one-number LevelsText and SaveFile set the
// move speed and leave the other upgrades at 0.
const std::string kMoveSpeedUpgrades = "28e09cb6-cf55-46bc-8ac8-8f6d57a7857e";

using Balances = std::vector<std::pair<std::string, std::uint32_t>>;

/// The wallet's state text with `balances`, in that order.
std::string WalletText(const Balances& balances) {
    // Starting from an explicit array makes an empty list of balances come out as an empty list.
    // The accounts keep the order given, which matters because save files are compared byte for
    // byte.
    Platform::Json accounts = Platform::Json::array();
    for (const auto& [currency, amount] : balances)
        accounts.push_back({{"currencyId", {{"_guid", currency}}}, {"amount", amount}});
    return Platform::DumpJson({{"accountState", {{"accountStates", accounts}}}});
}

// The shipped upgrades in the order the profile holds them: the move speed first, then faster
// regrowth, the guard's longer sleep, the bonus stages and the extra beds.
const std::vector<std::string> kShippedUpgrades = {
    kMoveSpeedUpgrades, "d6a43a00-d706-484e-97d5-bf897d59d7ac", "0f45b469-4ca0-4e63-ba1e-039d63b89a04",
    "f2830f86-9b71-4f81-b7a0-e5867eb806b0", "6c43d8cf-bd77-4069-a2ad-e5f169ff4d73"};

/// The upgrades' state text with the shipped upgrades at `levels` (in their order; those left
/// out at 0).
std::string LevelsText(const std::vector<int>& levels) {
    // The loop runs over the shipped upgrades, not over `levels`, so the record lists all five
    // whatever is passed: {2, 1} gives 2, 1, 0, 0, 0. Levels past the fifth would be ignored.
    Platform::Json items = Platform::Json::array();
    for (std::size_t i = 0; i < kShippedUpgrades.size(); ++i)
        items.push_back(
            {{"level", i < levels.size() ? levels[i] : 0}, {"creatorId", {{"_guid", kShippedUpgrades[i]}}}});
    return Platform::DumpJson({{"levels", items}});
}
/// The move-speed upgrade at `level`, the others at 0.
std::string LevelsText(int level) {
    // The vector is spelled out on purpose: a bare {level} fits the int overload better, and this
    // function would call itself without end.
    return LevelsText(std::vector<int>{level});
}

// What the shipped economy gives a new player, in the order the wallet is written. A fresh resave
// is compared with it byte for byte, so a change of the authored amounts or their order must be
// repeated here.
const Balances kStartingBalances = {{kCoins, 100}, {kGems, 5}, {kExperience, 0}};

// The shipped component creators.
const std::string kInventory = "cfcdda97-0c15-479a-b172-c885a1bd6935";
const std::string kAudio = "82a22788-796c-44be-aba9-e671f5997af3";
const std::string kLanguage = "2e461019-74d7-4fef-a4fc-51e71397af25";
const std::string kNickname = "ffe4f4b3-b2a3-4594-a5b4-dddf962a4d4d";
// The kept farm: hosted without a farm scene, its record stays as read.
const std::string kFarm = "d5513226-30d8-4e45-bf9f-8cfb5cf07dc5";
// A farm record with the apple tree regrowing, stored at one second past the epoch.
const std::string kAppleTreeFarm =
    R"({"slots":[{"slotId":"AppleSlot","plantId":{"_guid":"d199aed7-b87e-5608-b245-3139845f99c1"},)"
    R"("remainingSeconds":30,"storedAt":1000}],"crates":[],"hand":{"kind":"","fruit":{"fruitId":)"
    R"({"_guid":""},"refined":false},"pipetteColor":{"r":1,"g":1,"b":1,"a":1},"pipetteWin":false,)"
    R"("seedlingPlantId":{"_guid":""}},"pot":[]})";
// The same farm with the board's orders: one under way, one slot waiting for the next.
const std::string kAppleTreeFarmWithOrders =
    kAppleTreeFarm.substr(0, kAppleTreeFarm.size() - 1) +
    R"(,"orders":[{"lines":[{"fruitId":{"_guid":"3c07c29f-97bb-5ee8-955a-49e26df14aff"},"sliced":false,)"
    R"("count":2,"delivered":1}],"rewardId":{"_guid":"49f02651-d755-5d12-9dee-3d8b99706c81"},"waitSeconds":0,"storedAt":1000},)"
    R"({"lines":[],"rewardId":{"_guid":""},"waitSeconds":5,"storedAt":1000}]})";
const std::string kTutorial = "c3ceac9f-a61d-4b8a-95a8-c37f6976f9ec";
// The vibration switch, listed after the others.
const std::string kHaptics = "57045313-45b7-4baa-86fe-094b37144823";

/// Each shipped component's state text in a fresh profile.
const std::map<std::string, std::string> kFreshStates = {
    {kInventory, R"({"itemStates":[]})"},
    {kAudio,
     R"({"masterVolume":1,"masterState":true,"sfxVolume":1,"sfxState":true,"musicVolume":1,"musicState":true})"},
    {kLanguage, R"({"LocaleId":{"m_Code":""}})"},
    {kNickname, R"({"nickname":""})"},
    {kTutorial, R"({"isFinished":false,"isStarted":false,"lastStepId":{"_guid":""}})"},
    {kEconomic, WalletText(kStartingBalances)},
    {kStats, ""},  // no state of its own: an empty payload
    {kUpgrades, LevelsText(0)},
    {kFarm,
     R"({"slots":[],"crates":[],"hand":{"kind":"","fruit":{"fruitId":{"_guid":""},"refined":false},"pipetteColor":{"r":1,"g":1,"b":1,"a":1},"pipetteWin":false,"seedlingPlantId":{"_guid":""}},"pot":[],"orders":[]})"},
    {kHaptics, R"({"vibration":true})"},
};

/// Stored states unlike a fresh profile's in every component but the inventory: no item creator
/// is shipped yet.
const std::map<std::string, std::string> kPlayedStates = {
    {kInventory, R"({"itemStates":[]})"},
    {kAudio,
     R"({"masterVolume":2.5,"masterState":false,"sfxVolume":-1,"sfxState":true,"musicVolume":0.3,"musicState":false})"},
    {kLanguage, R"({"LocaleId":{"m_Code":"de"}})"},
    {kNickname, R"({"nickname":"   "})"},
    {kTutorial, R"({"isFinished":true,"isStarted":false,"lastStepId":{"_guid":""}})"},
    // Identifiers the tool's assets don't hold: the farm is kept as it was all the same.
    {kFarm,
     R"({"slots":[{"slotId":"AppleSlot","plantId":{"_guid":"d199aed7-b87e-5608-b245-3139845f99c1"},"remainingSeconds":30.5,"storedAt":1800000010000}],"crates":[{"slotId":"AppleSlot","fruits":[{"fruitId":{"_guid":"3c07c29f-97bb-5ee8-955a-49e26df14aff"},"refined":false}]}],"hand":{"kind":"fruit","fruit":{"fruitId":{"_guid":"08c30656-22ac-5bfc-9467-04ffa8f98533"},"refined":true},"pipetteColor":{"r":1,"g":1,"b":1,"a":1},"pipetteWin":false,"seedlingPlantId":{"_guid":""}},"pot":[],"orders":[{"lines":[{"fruitId":{"_guid":"3c07c29f-97bb-5ee8-955a-49e26df14aff"},"sliced":false,"count":2,"delivered":1}],"rewardId":{"_guid":"49f02651-d755-5d12-9dee-3d8b99706c81"},"waitSeconds":0,"storedAt":1800000010000}]})"},
    {kHaptics, R"({"vibration":false})"},
};

/// The shipped default user creator's component creators, in order.
std::vector<std::string> ShippedComponents() {
    // Read from the asset instead of being listed here, so the expected records follow the shipped
    // order. Tests that pick a record by position, such as the wallet at 5, depend on that order.
    Platform::Json creator = Platform::ParseJson(Platform::Files::ReadAllText(
        (fs::path(KESTREL_SOURCE_DIR) / "assets/profile/default_user_creator.asset.json").string()));
    return creator.at("_componentCreators").get<std::vector<std::string>>();
}

/// The save file of the shipped profile whose components hold `states` (fresh where not given);
/// `decoded`: the nested texts as JSON, as `show` prints them.
/// `after`: records of components the shipped profile lacks, each after the named component's.
Platform::Json ProfileJson(const std::map<std::string, std::string>& states, bool decoded,
                           const std::map<std::string, Platform::Json>& after = {}) {
    // Builds the records one by one in the creator list's order. The maps can't give that order,
    // since they sort by identifier.
    Platform::Json components = Platform::Json::array();
    for (const auto& guid : ShippedComponents()) {
        auto given = states.find(guid);
        auto fresh = kFreshStates.find(guid);
        // A state passed in wins over the fresh one. A component known to neither map fails the
        // test and is left out, so adding a component to the shipped creator calls for an entry in
        // kFreshStates too.
        if (given == states.end() && fresh == kFreshStates.end()) {
            ADD_FAILURE() << "no fresh state known for component " << guid;
            continue;
        }
        const std::string& text = given != states.end() ? given->second : fresh->second;
        Platform::Json items = Platform::Json::array();
        // An empty text means a component with no state of its own, such as the stats: its
        // `_items` stays an empty list instead of holding an empty string.
        if (!text.empty()) items.push_back(decoded ? Platform::ParseJson(text) : Platform::Json(text));
        components.push_back({{"id", {{"_guid", guid}}}, {"payload", {{"_items", items}}}});
        // An extra record goes right behind the named component and moves the later ones down by
        // one: one placed after the wallet (index 5) takes index 6, and the upgrades move from 7
        // to 8.
        if (auto extra = after.find(guid); extra != after.end()) components.push_back(extra->second);
    }
    Platform::Json user = {{"componentStates", components}};
    // The save file nests text in text: the user's state is a string, and within it each
    // component's state is a string again. With `decoded` both levels stay JSON; without it the
    // user object is dumped here and the component texts were kept as strings above.
    Platform::Json userItem = decoded ? user : Platform::Json(Platform::DumpJson(user));
    return {{"id", {{"_guid", kDefaultUser}}}, {"payload", {{"_items", {userItem}}}}};
}

// The encoded form, as the game and `resave` write it. Called without arguments it is the save
// file of a fresh profile.
std::string ProfileFile(const std::map<std::string, std::string>& states = {}) {
    return Platform::DumpJson(ProfileJson(states, false));
}

/// The shipped profile with the wallet at `balances` and the move-speed upgrade at `level`:
/// as `show` prints it, and as the game writes it.
Platform::Json Shown(const Balances& balances, const std::vector<int>& levels) {
    // Both this and SaveFile leave the other components fresh, so the same arguments give the two
    // views of one profile: decoded here, as file text there.
    return ProfileJson({{kEconomic, WalletText(balances)}, {kUpgrades, LevelsText(levels)}}, true);
}
std::string SaveFile(const Balances& balances, const std::vector<int>& levels) {
    return ProfileFile({{kEconomic, WalletText(balances)}, {kUpgrades, LevelsText(levels)}});
}
std::string SaveFile(const Balances& balances, int level) {
    return SaveFile(balances, std::vector<int>{level});
}
// Built before main runs, and constants of one file are initialised from top to bottom. It must
// therefore stay below kFreshStates, kShippedUpgrades and the identifiers it draws on, or it would
// read them before they exist.
const std::string kDefaultFile = SaveFile(kStartingBalances, 0);

// The status stays -1 when the child didn't end by an exit of its own, for example when a signal
// killed it. That matches none of the statuses 0, 1 and 2 the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Read(const std::string& path) {
    return Platform::Files::ReadAllText(path);
}

// Takes the text by its length, so NUL bytes and a byte-order mark inside it reach the file
// unchanged. The cases of damaged files rely on this.
void Write(const std::string& path, const std::string& text) {
    Platform::Files::WriteAllBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

/// Runs the tool as a process with `arguments` and environment `overrides` (an empty value
/// removes the variable); returns its exit status and output.
ToolRun Tool(const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& overrides = {}) {
    // The captured streams get a folder of their own, apart from the test's data folder, so that
    // tests listing the data folder see what the tool left there and not these two files.
    KestrelTest::TempFolder outputs;
    std::vector<std::string> environment;
    // Overridden names are left out while copying and added afterwards if they have a value. So no
    // variable appears twice: {"HOME", ""} removes HOME, and a non-empty value replaces the
    // inherited one.
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        if (!overrides.count(name)) environment.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        if (!value.empty()) environment.push_back(name + "=" + value);

    pid_t child = fork();
    if (child == 0) {
        // Files instead of pipes let the parent wait first and read later. With pipes the child
        // could block on a full buffer while the parent waits for it to end.
        int out = ::open(outputs.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(outputs.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // The first argument is the program's own path, by convention. The casts only fit execve's
        // signature: it takes pointers to non-const characters but doesn't change the strings.
        std::vector<char*> argv{const_cast<char*>(KESTREL_PROFILE_TOOL)};
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        // Taken by reference because the pointers must lead into the strings of `environment`,
        // which live until execve. A copy in the loop variable would be gone after each turn.
        for (auto& entry : environment)
            envp.push_back(entry.data());
        // Both arrays must end in a null pointer, as execve has no count to go by. On success it
        // doesn't return. If it fails, the child leaves with 127 through _exit, which skips the
        // exit handlers and output buffers copied from the test process.
        envp.push_back(nullptr);
        ::execve(KESTREL_PROFILE_TOOL, argv.data(), envp.data());
        ::_exit(127);
    }
    ToolRun run;
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid fills in an encoded value, so the exit status has to be taken out of it, and only
    // once WIFEXITED says there is one. The outputs are read after the wait, when the child has
    // finished writing.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Read(outputs.File("out"));
    run.err = Read(outputs.File("err"));
    return run;
}

// Sorted because a directory is walked in no fixed order. Names are taken from the folder itself,
// not from its subfolders, and an empty result is how tests show that a command wrote nothing.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a fresh data folder, since GoogleTest makes a new fixture object per test. What
// several runs within one test share is therefore the content of that folder, just as between two
// starts of the game.
class KestrelProfileTool : public ::testing::Test {
protected:
    std::string Save() const { return data.File("main.save"); }
    // Where `resave` puts the original bytes when the stored profile couldn't be loaded in full.
    // Tests of healthy files check that it doesn't appear.
    std::string Broken() const { return data.File("main.save.broken"); }
    // Covers a single command word. Tests that need further options, other asset folders or a
    // changed environment call Tool directly.
    ToolRun InData(const std::string& command) { return Tool({"--data-dir", data.Path(), command}); }
    KestrelTest::TempFolder data;
};

}  // namespace

TEST_F(KestrelProfileTool, HelpPrintsUsage) {
    ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match at the very start only, so a result of 0 means
    // "starts with". The same test is used on the output of `check` below.
    EXPECT_EQ(run.out.rfind("Usage: kestrel-profile [--assets DIR] [--data-dir DIR] show|check|resave\n", 0),
              0u);
    EXPECT_EQ(run.err, "");
}

TEST_F(KestrelProfileTool, UsageErrorsExit2WithOneLine) {
    // `--names` is tried behind `check` and before `resave`: it is refused on either side of the
    // command. A folder option that ends the line and one with nothing after its equals sign count
    // alike as lacking their folder.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"check", "--names"}, "option '--names' goes with 'show' only"},
        {{"--names", "resave"}, "option '--names' goes with 'show' only"},
        {{}, "no command given"},
        {{"shwo"}, "unknown command 'shwo'"},
        {{"--verbose", "show"}, "unknown option '--verbose'"},
        {{"show", "check"}, "one command at a time, got 'show' and 'check'"},
        {{"show", "--assets"}, "option '--assets' needs a folder"},
        {{"--data-dir=", "show"}, "option '--data-dir' needs a folder"},
    };
    for (const auto& [arguments, reason] : cases) {
        ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 2) << reason;
        // The whole error stream is compared, so a second line or a log message would fail the
        // test as well as a wrong reason.
        EXPECT_EQ(run.err, "kestrel-profile: " + reason + " (see kestrel-profile --help)\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(Files(data.Path()).empty());
}

TEST_F(KestrelProfileTool, ShowPrintsTheFreshProfileAndWritesNothing) {
    ToolRun run = InData("show");
    EXPECT_EQ(run.status, 0) << run.err;
    Platform::Json shown = Platform::ParseJson(run.out);
    EXPECT_EQ(shown, ProfileJson({}, true));
    // Looked up in the raw text, because parsing drops the white space and the comparison above
    // can't tell indented output from compact.
    EXPECT_NE(run.out.find("\n  \"payload\": {"), std::string::npos) << "indented";
    EXPECT_TRUE(Files(data.Path()).empty());
}

TEST_F(KestrelProfileTool, ShowAndCheckLeaveABrokenFileAlone) {
    Write(Save(), "{\"id\":");
    ToolRun show = InData("show");
    // `show` still has a profile to print, the fresh one, so it succeeds and leaves the problem to
    // the error stream. `check` answers 1 for the same file.
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(Platform::ParseJson(show.out), ProfileJson({}, true)) << "the fresh profile";
    EXPECT_NE(show.err.find("[error] Cannot load \"" + Save() + "\""), std::string::npos) << show.err;
    ToolRun check = InData("check");
    EXPECT_EQ(check.status, 1);
    // One name in the folder means the broken file was neither moved nor copied aside. That is
    // left to `resave`.
    EXPECT_EQ(Files(data.Path()), std::vector<std::string>{"main.save"});
    EXPECT_EQ(Read(Save()), "{\"id\":");
}

TEST_F(KestrelProfileTool, CheckPrintsTheErrorLinesOfTheStart) {
    struct Case {
        const char* what;
        std::string file;
        int status;
        std::string line;
    };
    // The first 40 characters end inside the quoted identifier (16 up to its opening quote, then
    // 24 of its 36), hence the error at column 41. With 24 NUL bytes behind them the report gives
    // byte 41 instead. In the last case the file itself is well formed and the inner text is a
    // lone brace, so column 2 counts within that inner text.
    const Case cases[] = {
        {"good file", kNoStatesFile, 0, ""},
        {"good file with a byte-order mark", "\xEF\xBB\xBF" + kNoStatesFile, 0, ""},
        {"another user creator", R"({"id":{"_guid":"x"},"payload":{"_items":[]}})", 1,
         "Cannot load \"" + Save() + "\": the stored state belongs to \"x\", not to \"" + kDefaultUser +
             "\" (Ids mismatch)\n"},
        {"truncated", kNoStatesFile.substr(0, 40), 1,
         "Cannot load \"" + Save() + "\": Invalid JSON: line 1, column 41: a text has no closing quote\n"},
        {"empty", "", 1, "Cannot load \"" + Save() + "\": the text is empty: there is no record to read\n"},
        {"cut short by NUL bytes", kNoStatesFile.substr(0, 40) + std::string(24, '\0'), 1,
         "Cannot load \"" + Save() +
             "\": Invalid JSON: the text ends in 24 NUL bytes from byte 41 on: it was cut "
             "short there\n"},
        {"user text broken", R"({"id":{"_guid":")" + kDefaultUser + R"("},"payload":{"_items":["{"]}})", 1,
         "Cannot load \"" + Save() +
             "\": its user state text: Invalid JSON: line 1, column 2: expected a key in "
             "double quotes, but the text ends\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Save(), c.file);
        ToolRun run = InData("check");
        EXPECT_EQ(run.status, c.status);
        if (c.line.empty()) {
            EXPECT_EQ(run.out, Save() + ": OK, " + kShippedComponents + "\n");
        } else {
            // The expected line carries its own newline. Starting with it and holding one newline
            // in all means that a single fault is reported once, with no follow-up lines.
            EXPECT_EQ(run.out.rfind(c.line, 0), 0u) << run.out;
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        }
        EXPECT_EQ(Read(Save()), c.file) << "check writes nothing";
        EXPECT_FALSE(Platform::Files::Exists(Broken()));
    }
}

TEST_F(KestrelProfileTool, ResaveWritesWhatTheGameWouldAndKeepsABrokenFileAside) {
    ToolRun fresh = InData("resave");
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "Wrote \"" + Save() + "\"\n");
    EXPECT_EQ(Read(Save()), ProfileFile());

    // The second run starts from the file the first one wrote. Equal bytes show that loading and
    // saving an unplayed profile changes nothing, and no broken copy may appear.
    ToolRun again = InData("resave");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(Read(Save()), ProfileFile());
    EXPECT_FALSE(Platform::Files::Exists(Broken()));

    // Well-formed JSON that belongs to another user creator, so it is the identifier that gets it
    // refused and not the syntax.
    const std::string broken = R"({"id":{"_guid":"someone else"},"payload":{"_items":[]}})";
    Write(Save(), broken);
    ToolRun repaired = InData("resave");
    // Status 0, because a usable profile was written in the end. The refusal shows on the error
    // stream, and the old bytes stay in the copy set aside.
    EXPECT_EQ(repaired.status, 0);
    EXPECT_NE(repaired.err.find("Ids mismatch"), std::string::npos);
    EXPECT_EQ(Read(Save()), ProfileFile());
    EXPECT_EQ(Read(Broken()), broken);
    EXPECT_EQ(InData("check").status, 0);
}

TEST_F(KestrelProfileTool, ResaveReportsAFailedSave) {
    // A plain file where the data folder should be: main.save can't be created below it, so the
    // save must fail, even for the superuser.
    Write(data.File("plain"), "a file, not a folder");
    ToolRun run = Tool({"--data-dir", data.File("plain"), "resave"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("kestrel-profile: the profile could not be saved"), std::string::npos) << run.err;
}

TEST_F(KestrelProfileTool, AssetFolderFromOptionOrEnvironment) {
    ToolRun missing = Tool({"--data-dir", data.Path(), "--assets", data.File("nowhere"), "show"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "kestrel-profile: Asset folder '" + data.File("nowhere") + "' does not exist\n");

    ToolRun fromEnvironment =
        Tool({"--data-dir", data.Path(), "check"}, {{"KESTREL_PROFILE_ASSETS", data.File("gone")}});
    EXPECT_EQ(fromEnvironment.status, 1);
    // `check` gives the finding on standard output without the program's name, while `show` above
    // puts the same words on the error stream behind its prefix.
    EXPECT_EQ(fromEnvironment.out, "Asset folder '" + data.File("gone") + "' does not exist\n");

    // Copies of the shipped profile assets, one without its scene, one without the content table.
    struct Case {
        std::string left;
        std::string error;
    };
    const Case cases[] = {
        {"profile.scene.json", "no scene file 'profile.scene.json' in '"},
        {"main_content_table.asset.json", "field '_contentTable': no asset has the identifier"},
    };
    for (const auto& c : cases) {
        KestrelTest::TempFolder assets;
        // Entries are copied one at a time so that one can be left out. The recursive option
        // brings subfolders along whole, which keeps the named file the one thing that is lacking.
        for (const auto& entry : fs::directory_iterator(fs::path(KESTREL_SOURCE_DIR) / "assets/profile"))
            if (entry.path().filename() != c.left)
                fs::copy(entry.path(), fs::path(assets.Path()) / entry.path().filename(),
                         fs::copy_options::recursive);
        ToolRun incomplete = Tool({"--data-dir", data.Path(), "--assets=" + assets.Path(), "show"});
        EXPECT_EQ(incomplete.status, 1);
        EXPECT_NE(incomplete.err.find(c.error), std::string::npos) << incomplete.err;
        EXPECT_FALSE(fs::exists(data.File("main.save")));
    }
}

TEST_F(KestrelProfileTool, DataFolderFromTheEnvironment) {
    // The empty value removes KESTREL_PROFILE_ASSETS, so a setting on the developer's machine
    // can't steer the run. The data folder lies two levels below the test's own and doesn't exist
    // yet: saving has to create both.
    ToolRun run = Tool({"resave"},
                       {{"ORCHARDLY_DATA_DIR", data.File("env/orchardly")}, {"KESTREL_PROFILE_ASSETS", ""}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(data.File("env/orchardly/main.save")), ProfileFile());
}

TEST_F(KestrelProfileTool, EveryComponentSurvivesSaveRestartAndSaveByteForByte) {
    const std::string played = ProfileFile(kPlayedStates);
    Write(Save(), played);
    ToolRun first = InData("resave");
    EXPECT_EQ(first.status, 0) << first.err;
    // A silent error stream shows that no stored value was refused or corrected on the way, not
    // even a volume of 2.5 or -1, or a nickname of blanks.
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(Read(Save()), played);
    ToolRun second = InData("resave");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Read(Save()), played);
    EXPECT_FALSE(Platform::Files::Exists(Broken()));
}

TEST_F(KestrelProfileTool, ShowPrintsEachComponentsState) {
    Write(Save(), ProfileFile(kPlayedStates));
    ToolRun run = InData("show");
    EXPECT_EQ(run.status, 0) << run.err;
    Platform::Json shown = Platform::ParseJson(run.out);
    EXPECT_EQ(shown, ProfileJson(kPlayedStates, true));
    // Each component's own state, decoded, under its creator's identifier.
    const Platform::Json& components = shown["payload"]["_items"][0]["componentStates"];
    // Goes through the records again by identifier after the comparison of the whole, so that a
    // failure names the component. The stats don't come up here, having no entry in kPlayedStates.
    for (const auto& [guid, text] : kPlayedStates) {
        SCOPED_TRACE(guid);
        auto found = std::find_if(components.begin(), components.end(),
                                  [&](const Platform::Json& c) { return c["id"]["_guid"] == guid; });
        ASSERT_NE(found, components.end());
        EXPECT_EQ((*found)["payload"]["_items"], Platform::Json::array({Platform::ParseJson(text)}));
    }
    EXPECT_NE(run.out.find("\"masterVolume\": 2.5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"m_Code\": \"de\""), std::string::npos) << run.out;
}

TEST_F(KestrelProfileTool, CheckReportsOneBrokenComponentWhileTheOthersLoad) {
    std::map<std::string, std::string> states = kPlayedStates;
    // Cut off behind the colon: 12 characters are left, so the error is reported at column 13 of
    // the component's text. The file around it stays valid JSON, which confines the damage to this
    // component.
    states[kNickname] = R"({"nickname":)";
    Write(Save(), ProfileFile(states));
    ToolRun check = InData("check");
    EXPECT_EQ(check.status, 1);
    const std::string line =
        "Cannot apply the stored state of component \"nickname_component_creator\" "
        "(NicknameComponentCreator " +
        kNickname + ") from \"" + Save() +
        "\": its state text: Invalid JSON: line 1, column 13: expected a value, but the text "
        "ends\n";
    EXPECT_EQ(check.out.rfind(line, 0), 0u) << check.out;
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 1) << check.out;

    // The others hold what the file holds; the broken one keeps what its creator gave it.
    ToolRun show = InData("show");
    EXPECT_EQ(show.status, 0);
    std::map<std::string, std::string> loaded = kPlayedStates;
    // The one difference expected from the stored states: the nickname falls back to its fresh
    // value while the rest is shown as read.
    loaded[kNickname] = kFreshStates.at(kNickname);
    EXPECT_EQ(Platform::ParseJson(show.out), ProfileJson(loaded, true));
    EXPECT_EQ(Read(Save()), ProfileFile(states)) << "check and show write nothing";
}

TEST_F(KestrelProfileTool, TheShippedLocalesAreLoadedBeforeTheProfile) {
    const std::string locales = (fs::path(KESTREL_SOURCE_DIR) / "assets/localization").string();
    const std::string profile = (fs::path(KESTREL_SOURCE_DIR) / "assets/profile").string();
    // A known code is selected quietly; an unknown one is said on the info log.
    Write(Save(), ProfileFile({{kLanguage, R"({"LocaleId":{"m_Code":"ru"}})"}}));
    ToolRun known = InData("check");
    EXPECT_EQ(known.status, 0);
    EXPECT_EQ(known.out, Save() + ": OK, " + kShippedComponents + "\n");
    EXPECT_EQ(known.err, "");
    Write(Save(), ProfileFile({{kLanguage, R"({"LocaleId":{"m_Code":"xx"}})"}}));
    // An unknown locale is news on the info log, not an error: the status stays 0 and the
    // selection stays where it was.
    const std::string unknown =
        "[info] The remembered locale \"xx\" names no available locale; the selected locale stays \"en\"\n";
    ToolRun shipped = InData("check");
    EXPECT_EQ(shipped.status, 0);
    EXPECT_EQ(shipped.err, unknown);
    // `--assets` may be repeated, in both its spellings, and the folders add up: the locales come
    // from the first, the profile from the second. The next run passes the same two in the
    // environment variable, parted by a colon, and must say the same.
    ToolRun listed = Tool({"--data-dir", data.Path(), "--assets", locales, "--assets=" + profile, "check"});
    EXPECT_EQ(listed.err, unknown);
    ToolRun fromEnvironment =
        Tool({"--data-dir", data.Path(), "check"}, {{"KESTREL_PROFILE_ASSETS", locales + ":" + profile}});
    EXPECT_EQ(fromEnvironment.err, unknown);
    // Without the locales the code is kept but nothing can be selected.
    ToolRun profileOnly = Tool({"--data-dir", data.Path(), "--assets", profile, "check"});
    EXPECT_EQ(profileOnly.status, 0);
    EXPECT_EQ(profileOnly.err,
              "[info] The remembered locale \"xx\" can't be selected: no localization settings are "
              "loaded; the selected locale stays none\n");
}

TEST_F(KestrelProfileTool, WalletAndUpgradeLevelsSurviveARestartByteForByte) {
    // Establishes first that a new profile is written as kDefaultFile, so that the balances and
    // levels below are known to differ from the starting ones.
    ASSERT_EQ(InData("resave").status, 0);
    ASSERT_EQ(Read(Save()), kDefaultFile);

    // As the game writes them after play: gems spent, then coins earned (a processed currency
    // moves to the end of the wallet), and every shipped upgrade bought up to a level of its own
    // (the move speed at 2, the regrowth at 1, the guard's sleep at its top, the bonus stages
    // at 2, all four extra beds).
    const Balances played = {{kExperience, 0}, {kGems, 2}, {kCoins, 4294967295u}};
    const std::vector<int> levels = {2, 1, 3, 2, 4};
    const std::string file = SaveFile(played, levels);
    Write(Save(), file);
    ToolRun show = InData("show");
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(Platform::ParseJson(show.out), Shown(played, levels));
    EXPECT_NE(show.out.find("\"amount\": 4294967295"), std::string::npos);
    EXPECT_NE(show.out.find("\"level\": 2"), std::string::npos);
    EXPECT_EQ(show.err, "");

    ToolRun resave = InData("resave");
    EXPECT_EQ(resave.status, 0) << resave.err;
    EXPECT_EQ(resave.err, "");
    EXPECT_EQ(Read(Save()), file);
    EXPECT_EQ(InData("resave").status, 0);
    EXPECT_EQ(Read(Save()), file);
    EXPECT_EQ(InData("check").status, 0);
}

TEST_F(KestrelProfileTool, ALevelBeyondTheShippedTableIsRestoredAsTheHighest) {
    // Puts the move speed at 9 and the other upgrades at 0. The highest authored level is 3, so 9
    // is brought down to 3 with an info line, `check` still passes, and the corrected number
    // reaches the disk with the next resave.
    Write(Save(), SaveFile(kStartingBalances, 9));
    ToolRun check = InData("check");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.err.find("[info] The saved level 9 of upgrades " + kMoveSpeedUpgrades +
                             " is outside their levels 0 to 3: restored as level 3"),
              std::string::npos)
        << check.err;
    EXPECT_EQ(InData("resave").status, 0);
    EXPECT_EQ(Read(Save()), SaveFile(kStartingBalances, 3));
}

TEST_F(KestrelProfileTool, WithoutAHomeEveryCommandRefusesWithOneLine) {
    for (const char* command : {"show", "check", "resave"}) {
        // Every source of a data folder is closed: two variables are removed, and the relative
        // XDG_DATA_HOME doesn't count because it must be an absolute path. This also keeps the
        // test away from the real home folder of whoever runs it.
        ToolRun run =
            Tool({command}, {{"HOME", ""}, {"XDG_DATA_HOME", "relative/data"}, {"ORCHARDLY_DATA_DIR", ""}});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.err,
                  "kestrel-profile: No persistent data folder: HOME is not set; set HOME, XDG_DATA_HOME (an "
                  "absolute path) or ORCHARDLY_DATA_DIR, or pass --data-dir\n")
            << command;
        EXPECT_EQ(run.out, "") << command;
    }
    // The option alone is enough.
    ToolRun run = Tool({"--data-dir", data.Path(), "resave"}, {{"HOME", ""}, {"XDG_DATA_HOME", ""}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(Save()));
}

TEST_F(KestrelProfileTool, CheckReportsADataFolderWhereTheProfileCannotBeSaved) {
    Write(data.File("plain"), "a file");
    // A folder named main.save takes the place of the save file. The cases thus cover a file as
    // the data folder, a file as its parent, and a folder as the save file.
    fs::create_directories(data.File("folders/main.save"));
    struct Case {
        std::string dataDir;
        std::string line;
    };
    const Case cases[] = {
        {data.File("plain"),
         "The data folder \"" + data.File("plain") + "\" is not a folder: the profile can't be saved"},
        {data.File("plain/orchardly"), "The data folder \"" + data.File("plain/orchardly") +
                                           "\" can't be created: \"" + data.File("plain") +
                                           "\" is not a folder"},
        {data.File("folders"),
         "\"" + data.File("folders/main.save") + "\" is not a file: the profile can't be saved"},
    };
    for (const Case& c : cases) {
        ToolRun run = Tool({"--data-dir", c.dataDir, "check"});
        EXPECT_EQ(run.status, 1) << c.dataDir;
        EXPECT_EQ(run.out, c.line + "\n");
    }
    // A folder still to be made, below one that can be written, is well.
    ToolRun fresh = Tool({"--data-dir", data.File("new/orchardly"), "check"});
    EXPECT_EQ(fresh.status, 0) << fresh.out;
    // `check` finds out that the folder could be made without making it, so even its parent must
    // still be absent.
    EXPECT_FALSE(fs::exists(data.File("new")));
}

TEST_F(KestrelProfileTool, CheckReportsAReadOnlyDataFolder) {
    // Permission bits don't hold the superuser back, so the run would succeed there and the test
    // would fail for no fault of the tool.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    fs::create_directory(data.File("locked"));
    fs::permissions(data.File("locked"), fs::perms::owner_write, fs::perm_options::remove);
    ToolRun locked = Tool({"--data-dir", data.File("locked"), "check"});
    // The right to write is given back straight after the run, before the results are looked at,
    // so the folder isn't left locked when the test ends.
    fs::permissions(data.File("locked"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(locked.status, 1);
    EXPECT_EQ(locked.out,
              "The data folder \"" + data.File("locked") + "\" can't be written: Permission denied\n");
}

TEST_F(KestrelProfileTool, HelpNamesTheExitStatuses) {
    ToolRun run = Tool({"--help"});
    EXPECT_NE(run.out.find("Exit status (shared with the game):\n  0  done\n  1  failed"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  2  usage error"), std::string::npos);
}

TEST_F(KestrelProfileTool, AnInventoryItemNamingACurrencyIsReportedAndTheFileKeptAside) {
    std::map<std::string, std::string> states = kPlayedStates;
    // The identifier exists in the content table but belongs to the coins, which can't make an
    // item. That sets it apart from an identifier the tool doesn't know at all.
    states[kInventory] = R"({"itemStates":[{"id":{"_guid":")" + kCoins + R"("},"payload":{"_items":[]}}]})";
    const std::string file = ProfileFile(states);
    Write(Save(), file);
    ToolRun check = InData("check");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out,
              "Cannot apply the stored state of component \"inventory_creator\" (InventoryCreator " +
                  kInventory + ") from \"" + Save() + "\": an item names \"" + kCoins +
                  "\", an asset of the content table that makes no items\n");
    ToolRun resave = InData("resave");
    EXPECT_EQ(resave.status, 0) << resave.err;
    EXPECT_EQ(Read(Broken()), file);
    // The played states already have an empty inventory, so they are what remains once the refused
    // item is gone. The item itself is still in the file set aside, whose bytes were compared
    // above.
    std::map<std::string, std::string> written = kPlayedStates;
    EXPECT_EQ(Read(Save()), ProfileFile(written)) << "the other components' states are kept";
}

TEST_F(KestrelProfileTool, ANewerBuildsComponentAndWalletFieldSurviveResaves) {
    // A newer build added a component after the wallet and a field to the wallet's record.
    std::string wallet = WalletText({{kExperience, 0}, {kGems, 2}, {kCoins, 40}});
    // Inserting before the last character puts the new field inside the outer brace, behind
    // `accountState`. The text stays valid JSON with one field this build has no use for.
    wallet.insert(wallet.size() - 1, R"(,"bonusPool":{"_guid":"p","amounts":[1,2.5]})");
    const Platform::Json newer = {{"id", {{"_guid", "0d1e2f30-4152-4637-8899-aabbccddeeff"}}},
                                  {"payload", {{"_items", {R"({"orders":[{"fruit":"apple","due":12}]})"}}}}};
    const std::string file =
        Platform::DumpJson(ProfileJson({{kEconomic, wallet}}, false, {{kEconomic, newer}}));
    Write(Save(), file);
    ToolRun first = InData("resave");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // Equal bytes ask for more than keeping the unknown data: the strange record must stay behind
    // the wallet and the strange field at its end. The second round shows that this holds for a
    // file the tool wrote itself.
    EXPECT_EQ(Read(Save()), file);
    ToolRun second = InData("resave");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Read(Save()), file);
    EXPECT_FALSE(Platform::Files::Exists(Broken()));
}

TEST_F(KestrelProfileTool, CheckSaysWhatItFoundOnAHealthyProfile) {
    // No save file yet is a healthy state: the status is 0 and the line says so in words of its
    // own, and looking must not create the file.
    ToolRun none = InData("check");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, Save() + ": not written yet; a new profile, " + kShippedComponents + "\n");
    EXPECT_TRUE(Files(data.Path()).empty());

    Write(Save(), ProfileFile(kPlayedStates));
    ToolRun played = InData("check");
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.out, Save() + ": OK, " + kShippedComponents + "\n");
    EXPECT_EQ(played.err, "");

    const Platform::Json newer = {{"id", {{"_guid", "0d1e2f30-4152-4637-8899-aabbccddeeff"}}},
                                  {"payload", {{"_items", Platform::Json::array()}}}};
    Write(Save(), Platform::DumpJson(ProfileJson({}, false, {{kNickname, newer}})));
    ToolRun kept = InData("check");
    EXPECT_EQ(kept.status, 0);
    // The foreign record is counted apart from the ten known components, and it doesn't make the
    // profile unhealthy.
    EXPECT_EQ(kept.out, Save() + ": OK, " + kShippedComponents +
                            " and 1 record of components this build doesn't have "
                            "(kept as they are)\n");
}

TEST_F(KestrelProfileTool, ShowWithNamesNamesRecordsCurrenciesAndUpgrades) {
    const Platform::Json newer = {{"id", {{"_guid", "0d1e2f30-4152-4637-8899-aabbccddeeff"}}},
                                  {"payload", {{"_items", Platform::Json::array()}}}};
    const std::string file =
        Platform::DumpJson(ProfileJson({{kEconomic, WalletText({{kExperience, 0}, {kGems, 2}, {kCoins, 40}})},
                                        {kUpgrades, LevelsText(1)},
                                        {kFarm, kAppleTreeFarmWithOrders}},
                                       false, {{kEconomic, newer}}));
    Write(Save(), file);
    ToolRun plain = InData("show");
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("\"name\""), std::string::npos) << "plain show is the raw state";

    ToolRun named = Tool({"--data-dir", data.Path(), "show", "--names"});
    EXPECT_EQ(named.status, 0) << named.err;
    Platform::Json shown = Platform::ParseJson(named.out);
    EXPECT_EQ(shown["id"]["name"], "default_user_creator (UserCreator)");
    const Platform::Json& records = shown["payload"]["_items"][0]["componentStates"];
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record["id"]["name"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "inventory_creator (InventoryCreator)",
                         "audio_settings_component_creator (AudioSettingsComponentCreator)",
                         "localization_component_creator (LocalizationComponentCreator)",
                         "nickname_component_creator (NicknameComponentCreator)",
                         "tutorial_component_creator (TutorialComponentCreator)",
                         "economic_component_creator (EconomicComponentCreator)",
                         "no such component in this build (kept as it is)",
                         "stats_component_creator (StatsComponentCreator)",
                         "upgrades_component_creator (UpgradesComponentCreator)",
                         "farm_component_creator (FarmComponentCreator)",
                         "haptics_settings_component_creator (HapticsSettingsComponentCreator)",
                     }));
    // The wallet keeps index 5 because the foreign record follows it. From there on positions are
    // one higher than in the shipped list, so the upgrades are found at 8 and the farm at 9.
    const Platform::Json& wallet = records[5]["payload"]["_items"][0]["accountState"]["accountStates"];
    EXPECT_EQ(wallet[0]["currencyId"]["name"], "experience (Currency)");
    EXPECT_EQ(wallet[1]["currencyId"], (Platform::Json{{"_guid", kGems}, {"name", "gems (Currency)"}}));
    EXPECT_EQ(wallet[2]["currencyId"]["name"], "coins (Currency)");
    EXPECT_EQ(wallet[2]["amount"], 40);
    EXPECT_EQ(records[8]["payload"]["_items"][0]["levels"][0]["creatorId"]["name"],
              "move_speed_upgrades (FloatStatUpgradesCreator)");
    // The kept farm in words, its crops named by the shipped asset files.
    EXPECT_EQ(records[9]["farm"], (Platform::Json{"AppleSlot: apple_tree_plant_creator, 00:30 left at "
                                                  "1970-01-01 00:00:01 UTC",
                                                  "hand: empty", "pot: empty"}));
    // The first order asks for 2 apples and has 1 delivered, hence 1/2. The second has no lines
    // and waits 5 seconds, hence 00:05.
    EXPECT_EQ(records[9]["orders"], (Platform::Json{"order 1: apple_creator 1/2, pays order_reward_small",
                                                    "order 2: a new order in 00:05"}));
    // The farm's level beside the wallet, the inventory's items beside the inventory.
    EXPECT_EQ(records[5]["level"], (Platform::Json{{"level", 1}, {"experience", 0}, {"toNext", 30}}));
    EXPECT_EQ(records[0]["items"], Platform::Json::array());
    // Without the names, it is the plain show.
    for (auto& record : shown["payload"]["_items"][0]["componentStates"]) {
        // Erasing a key that isn't there does nothing, so the same lines can run over all records,
        // though just some of them carry a farm, a level or items.
        record["id"].erase("name");
        record.erase("farm");
        record.erase("orders");
        record.erase("level");
        record.erase("items");
    }
    shown["id"].erase("name");
    for (auto& account : shown["payload"]["_items"][0]["componentStates"][5]["payload"]["_items"][0]
                              ["accountState"]["accountStates"])
        account["currencyId"].erase("name");
    for (auto& level : shown["payload"]["_items"][0]["componentStates"][8]["payload"]["_items"][0]["levels"])
        level["creatorId"].erase("name");
    // With the added keys taken out, both outputs must be equal: `--names` may add to the plain
    // state but not change or drop any of it.
    EXPECT_EQ(shown, Platform::ParseJson(plain.out));
    EXPECT_EQ(Read(Save()), file) << "show writes nothing";
}

TEST_F(KestrelProfileTool, HelpNamesTheOptionAndTheHealthyLine) {
    ToolRun run = Tool({"--help"});
    EXPECT_NE(run.out.find("show --names"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"/path/main.save: OK, 9 components\""), std::string::npos) << run.out;
}

TEST_F(KestrelProfileTool, ShowWithNamesGivesTheLevelAndNamesTheInventorysSeedlingsWhichAResaveKeeps) {
    // Two golden pear seedlings bought in the game: a kind of the farm's, which the tool doesn't load.
    const std::string pear = "aec702be-97b7-5b6a-a813-6a1cb937b252";
    const std::string item = R"({"id":{"_guid":")" + pear + R"("},"payload":{"_items":[]}})";
    // The same record is stored twice, so the test also shows that equal items are listed and kept
    // one by one and not merged.
    Write(Save(), Platform::DumpJson(
                      ProfileJson({{kInventory, R"({"itemStates":[)" + item + "," + item + "]}"},
                                   {kEconomic, WalletText({{kExperience, 100}, {kGems, 0}, {kCoins, 10}})}},
                                  false)));
    ToolRun named = Tool({"--data-dir", data.Path(), "show", "--names"});
    ASSERT_EQ(named.status, 0) << named.err;
    const Platform::Json records = Platform::ParseJson(named.out)["payload"]["_items"][0]["componentStates"];
    EXPECT_EQ(records[0]["items"],
              (Platform::Json{"golden_pear_tree_plant_creator", "golden_pear_tree_plant_creator"}));
    // 100 experience: past the shipped 95 (level 3), 80 short of 180.
    EXPECT_EQ(records[5]["level"], (Platform::Json{{"level", 3}, {"experience", 100}, {"toNext", 80}}));

    ToolRun resave = InData("resave");
    ASSERT_EQ(resave.status, 0) << resave.err;
    // Both items are still there after the save. An identifier the tool can't resolve is thus
    // carried along, unlike the coins identifier in the inventory test above, whose item is
    // dropped.
    EXPECT_EQ(Platform::ParseJson(InData("show").out)["payload"]["_items"][0]["componentStates"][0]["payload"]
                                                     ["_items"][0]["itemStates"]
                                                         .size(),
              2u)
        << Read(Save());
}
