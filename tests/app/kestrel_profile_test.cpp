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

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kDefaultUser = "75174cfa-6e44-4b28-a827-87e518feee05";
const std::string kEconomic = "9cd1d1f3-1846-48ac-9632-348886861e1a";
const std::string kStats = "07c13f4f-fc5e-4800-9ecc-1ee8f28a1112";
const std::string kUpgrades = "db2027fe-e878-4ce6-b8e1-6f8a1b52be21";
const std::string kCoins = "3a37013f-7da0-49cf-afd0-27cf0f35475a";
const std::string kGems = "efa6d2b0-cb48-4f04-a4a2-36f56a848bce";
const std::string kMoveSpeedUpgrades = "28e09cb6-cf55-46bc-8ac8-8f6d57a7857e";

using Balances = std::vector<std::pair<std::string, std::uint32_t>>;

/// The shipped profile's component states, each component's own state decoded: the wallet with
/// `balances` (in that order), the stats (no state) and the move-speed upgrade at `level`.
Platform::Json ComponentStates(const Balances& balances, int level) {
    Platform::Json accounts = Platform::Json::array();
    for (const auto& [currency, amount] : balances)
        accounts.push_back({{"currencyId", {{"_guid", currency}}}, {"amount", amount}});
    Platform::Json wallet = {{"accountState", {{"accountStates", accounts}}}};
    Platform::Json levels = {
        {"levels",
         Platform::Json::array({{{"level", level}, {"creatorId", {{"_guid", kMoveSpeedUpgrades}}}}})}};
    auto state = [](const std::string& id, const std::vector<Platform::Json>& texts) {
        return Platform::Json{{"id", {{"_guid", id}}}, {"payload", {{"_items", texts}}}};
    };
    return Platform::Json::array({state(kEconomic, {wallet}), state(kStats, {}), state(kUpgrades, {levels})});
}

/// The shown form: every nested state text decoded.
Platform::Json Shown(const Balances& balances, int level) {
    return {{"id", {{"_guid", kDefaultUser}}},
            {"payload",
             {{"_items", Platform::Json::array({{{"componentStates", ComponentStates(balances, level)}}})}}}};
}

/// The save file: each nested state as the compact text the game writes.
std::string SaveFile(const Balances& balances, int level) {
    Platform::Json states = ComponentStates(balances, level);
    for (auto& state : states)
        for (auto& text : state["payload"]["_items"])
            text = Platform::DumpJson(text);
    const std::string user = Platform::DumpJson(Platform::Json{{"componentStates", states}});
    return Platform::DumpJson(Platform::Json{{"id", {{"_guid", kDefaultUser}}},
                                             {"payload", {{"_items", Platform::Json::array({user})}}}});
}

const Balances kStartingBalances = {{kCoins, 100}, {kGems, 5}};
const std::string kDefaultFile = SaveFile(kStartingBalances, 0);

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Read(const std::string& path) {
    return Platform::Files::ReadAllText(path);
}

void Write(const std::string& path, const std::string& text) {
    Platform::Files::WriteAllBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

/// Runs the tool as a process with `arguments` and environment `overrides` (an empty value
/// removes the variable); returns its exit status and output.
ToolRun Tool(const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& overrides = {}) {
    KestrelTest::TempFolder outputs;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        if (!overrides.count(name)) environment.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        if (!value.empty()) environment.push_back(name + "=" + value);

    pid_t child = fork();
    if (child == 0) {
        int out = ::open(outputs.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(outputs.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(KESTREL_PROFILE_TOOL)};
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        ::execve(KESTREL_PROFILE_TOOL, argv.data(), envp.data());
        ::_exit(127);
    }
    ToolRun run;
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Read(outputs.File("out"));
    run.err = Read(outputs.File("err"));
    return run;
}

std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class KestrelProfileTool : public ::testing::Test {
protected:
    std::string Save() const { return data.File("main.save"); }
    std::string Broken() const { return data.File("main.save.broken"); }
    ToolRun InData(const std::string& command) { return Tool({"--data-dir", data.Path(), command}); }
    KestrelTest::TempFolder data;
};

}  // namespace

TEST_F(KestrelProfileTool, HelpPrintsUsage) {
    ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: kestrel-profile [--assets DIR] [--data-dir DIR] show|check|resave\n", 0),
              0u);
    EXPECT_EQ(run.err, "");
}

TEST_F(KestrelProfileTool, UsageErrorsExit2WithOneLine) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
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
        EXPECT_EQ(run.err, "kestrel-profile: " + reason + " (see kestrel-profile --help)\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(Files(data.Path()).empty());
}

TEST_F(KestrelProfileTool, ShowPrintsTheFreshProfileAndWritesNothing) {
    ToolRun run = InData("show");
    EXPECT_EQ(run.status, 0) << run.err;
    Platform::Json shown = Platform::ParseJson(run.out);
    EXPECT_EQ(shown, Shown(kStartingBalances, 0));
    EXPECT_NE(run.out.find("\n  \"payload\": {"), std::string::npos) << "indented";
    EXPECT_TRUE(Files(data.Path()).empty());
}

TEST_F(KestrelProfileTool, ShowAndCheckLeaveABrokenFileAlone) {
    Write(Save(), "{\"id\":");
    ToolRun show = InData("show");
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(Platform::ParseJson(show.out), Shown(kStartingBalances, 0)) << "the fresh profile";
    EXPECT_NE(show.err.find("[error] Cannot load \"" + Save() + "\""), std::string::npos) << show.err;
    ToolRun check = InData("check");
    EXPECT_EQ(check.status, 1);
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
    const Case cases[] = {
        {"good file", kDefaultFile, 0, ""},
        {"good file with a byte-order mark", "\xEF\xBB\xBF" + kDefaultFile, 0, ""},
        {"another user creator", R"({"id":{"_guid":"x"},"payload":{"_items":[]}})", 1,
         "Cannot load \"" + Save() + "\": OperationCanceledException: Ids mismatch\n"},
        {"truncated", kDefaultFile.substr(0, 40), 1,
         "Cannot load \"" + Save() + "\": ArgumentException: Invalid JSON"},
        {"empty", "", 1, "Cannot load \"" + Save() + "\": NullReferenceException: The JSON text is empty"},
        {"user text broken", R"({"id":{"_guid":")" + kDefaultUser + R"("},"payload":{"_items":["{"]}})", 1,
         "Cannot load \"" + Save() + "\": ArgumentException: Invalid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Save(), c.file);
        ToolRun run = InData("check");
        EXPECT_EQ(run.status, c.status);
        if (c.line.empty()) {
            EXPECT_EQ(run.out, "");
        } else {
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
    EXPECT_EQ(Read(Save()), kDefaultFile);

    ToolRun again = InData("resave");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(Read(Save()), kDefaultFile);
    EXPECT_FALSE(Platform::Files::Exists(Broken()));

    const std::string broken = R"({"id":{"_guid":"someone else"},"payload":{"_items":[]}})";
    Write(Save(), broken);
    ToolRun repaired = InData("resave");
    EXPECT_EQ(repaired.status, 0);
    EXPECT_NE(repaired.err.find("Ids mismatch"), std::string::npos);
    EXPECT_EQ(Read(Save()), kDefaultFile);
    EXPECT_EQ(Read(Broken()), broken);
    EXPECT_EQ(InData("check").status, 0);
}

TEST_F(KestrelProfileTool, ResaveReportsAFailedSave) {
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
    EXPECT_EQ(fromEnvironment.out, "Asset folder '" + data.File("gone") + "' does not exist\n");

    // Copies of the shipped assets, one without its scene, one without the content table.
    struct Case {
        std::vector<const char*> removed;
        std::string error;
    };
    const Case cases[] = {
        {{"profile.scene.json"}, "no scene file 'profile.scene.json' in '"},
        {{"main_content_table.asset.json"}, "field '_contentTable': no asset has the identifier"},
    };
    for (const auto& c : cases) {
        KestrelTest::TempFolder assets;
        fs::copy(fs::path(KESTREL_SOURCE_DIR) / "assets/profile", assets.Path(), fs::copy_options::recursive);
        for (const char* name : c.removed)
            fs::remove(fs::path(assets.Path()) / name);
        ToolRun incomplete = Tool({"--data-dir", data.Path(), "--assets=" + assets.Path(), "show"});
        EXPECT_EQ(incomplete.status, 1);
        EXPECT_NE(incomplete.err.find(c.error), std::string::npos) << incomplete.err;
        EXPECT_FALSE(fs::exists(data.File("main.save")));
    }
}

TEST_F(KestrelProfileTool, DataFolderFromTheEnvironment) {
    ToolRun run = Tool({"resave"},
                       {{"ORCHARDLY_DATA_DIR", data.File("env/orchardly")}, {"KESTREL_PROFILE_ASSETS", ""}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(data.File("env/orchardly/main.save")), kDefaultFile);
}

TEST_F(KestrelProfileTool, WalletAndUpgradeLevelsSurviveARestartByteForByte) {
    ASSERT_EQ(InData("resave").status, 0);
    ASSERT_EQ(Read(Save()), kDefaultFile);

    // As the game writes them after play: gems spent, then coins earned (a processed currency
    // moves to the end of the wallet), and the move-speed upgrade at level 2.
    const Balances played = {{kGems, 2}, {kCoins, 4294967295u}};
    const std::string file = SaveFile(played, 2);
    Write(Save(), file);
    ToolRun show = InData("show");
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(Platform::ParseJson(show.out), Shown(played, 2));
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
