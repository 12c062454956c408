// The user manager's saves during play (soon after each change), the data folder's lock, and
// the notice a failed save gives the player.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "backbone/users/user_manager.hpp"
#include "platform/core/errors.hpp"
#include "tests/backbone/users/save_file_support.hpp"

using namespace SaveFileSupport;
using Tavrin::Kestrel::StateSaver;

namespace {

class UserManagerAutosaveTest : public SaveFileTest {
protected:
    void TearDown() override {
        Platform::Files::SetBeforeReplace({});
        SaveFileTest::TearDown();
    }
    /// The saved file's counter A, through the text it holds.
    bool SavedCount(std::uint32_t count) const {
        return SaveExists() &&
               SaveText().find(R"(\\\"count\\\":)" + std::to_string(count) + ",") != std::string::npos;
    }
};

/// Holds the data folder's lock as another game would (its own open file: flock tells them apart).
class OtherGame {
public:
    explicit OtherGame(const std::string& folder) {
        _fd = ::open((folder + "/" + StateSaver::kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (_fd < 0 || ::flock(_fd, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot hold the lock";
    }
    ~OtherGame() {
        if (_fd >= 0) ::close(_fd);
    }
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

private:
    int _fd = -1;
};

bool LockIsFree(const std::string& folder) {
    int fd = ::open((folder + "/" + StateSaver::kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return free;
}

}  // namespace

// A change is on disk 1 to 2 s of frame time after it was made, with no pause, at any frame
// rate; the components are not told that the session stopped.
TEST_F(UserManagerAutosaveTest, AChangeIsSavedOneToTwoSecondsLaterWithoutAPause) {
    for (double frame : {0.02, 1.0 / 60.0, 0.1}) {
        SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
        std::filesystem::remove(SavePath());
        Journal().clear();
        Profile profile = StandardProfile();
        KestrelTest::SceneContext context(frame);
        StartManager(context.GetScene(), profile);
        context.Step();
        CounterA(profile).count = 42;
        context.RunFor(UserManager::kChangeCheckSeconds);
        EXPECT_FALSE(SaveExists()) << "saved before the change settled";
        context.RunFor(UserManager::kChangeCheckSeconds + 0.1);
        EXPECT_TRUE(SavedCount(42));
        EXPECT_TRUE(Journal().empty());

        // The next change replaces it the same way; then nothing more is written.
        CounterA(profile).count = 43;
        context.RunFor(2 * UserManager::kChangeCheckSeconds + 0.1);
        EXPECT_TRUE(SavedCount(43));
        std::filesystem::remove(SavePath());
        context.RunFor(10);
        EXPECT_FALSE(SaveExists()) << "written again without a change";
        EXPECT_TRUE(context.Logs().Entries().empty());
    }
}

TEST_F(UserManagerAutosaveTest, WithoutAChangeNothingIsWritten) {
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    context.RunFor(20);
    EXPECT_FALSE(SaveExists());
    // What a pause saved is not written again while it stays as it was.
    context.GetScene().ApplicationPause(true);
    ASSERT_TRUE(SaveExists());
    std::filesystem::remove(SavePath());
    context.RunFor(20);
    EXPECT_FALSE(SaveExists());
    EXPECT_TRUE(context.Logs().Entries().empty());
}

// A profile that changes every half second is still saved, at most a few seconds behind.
TEST_F(UserManagerAutosaveTest, AProfileThatKeepsChangingIsSavedAtLeastEveryFewSeconds) {
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    double elapsed = 0;
    while (!SaveExists() && elapsed < 20) {
        ++CounterA(profile).count;
        context.RunFor(0.5);
        elapsed += 0.5;
    }
    EXPECT_TRUE(SaveExists());
    EXPECT_GE(elapsed, UserManager::kLongestUnsavedSeconds);
    EXPECT_LE(elapsed, UserManager::kLongestUnsavedSeconds + 2 * UserManager::kChangeCheckSeconds);
}

// The player is told the first time a save fails, not again while saves keep failing, and
// again after one succeeded in between; each failure is still an info-log line, and a failed
// text is not tried again every second.
TEST_F(UserManagerAutosaveTest, AFailedSaveIsNoticedFirstAndAgainOnlyAfterASuccess) {
    WriteFile(folder.File("plain"), "a file where the data folder should be");
    Platform::PersistentData::SetOverride(folder.File("plain/data"));
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    UserManager& manager = StartManager(context.GetScene(), profile);
    EXPECT_EQ(manager.Notices(), 0u);

    CounterA(profile).count = 7;
    context.RunFor(2.5);
    EXPECT_EQ(manager.Notices(), 1u);
    EXPECT_EQ(manager.LastNotice(), UserManager::SaveFailure::FolderUnwritable);
    ASSERT_EQ(context.Logs().Infos().size(), 1u);
    EXPECT_EQ(
        context.Logs().Infos()[0].rfind("Cannot save \"" + folder.File("plain/data/main.save") + "\"", 0), 0u)
        << context.Logs().Infos()[0];
    context.RunFor(5);
    EXPECT_EQ(context.Logs().Infos().size(), 1u) << "the same text is not tried every second";

    CounterA(profile).count = 8;
    context.RunFor(2.5);
    context.GetScene().ApplicationPause(true);
    EXPECT_EQ(manager.Notices(), 1u) << "failing again without a success in between";
    EXPECT_EQ(context.Logs().Infos().size(), 3u);

    // The folder can be made now: the next change is saved, and the notice is due again.
    std::filesystem::remove(folder.File("plain"));
    CounterA(profile).count = 9;
    context.RunFor(2.5);
    ASSERT_TRUE(Platform::Files::Exists(folder.File("plain/data/main.save")));
    EXPECT_EQ(manager.Notices(), 1u);

    // The disk fills: told again, with that cause.
    Platform::Files::SetBeforeReplace(
        [](const std::string&) { throw Platform::SystemIOException("No space left on device", ENOSPC); });
    CounterA(profile).count = 10;
    context.RunFor(2.5);
    EXPECT_EQ(manager.Notices(), 2u);
    EXPECT_EQ(manager.LastNotice(), UserManager::SaveFailure::DiskFull);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

// A second game on the folder says so once, tells the player, plays on and writes nothing; the
// running game holds the lock until it is torn down.
TEST_F(UserManagerAutosaveTest, ASecondGameOnTheFolderPlaysWithoutSaving) {
    {
        OtherGame first(folder.Path());
        Profile profile = StandardProfile();
        KestrelTest::SceneContext context;
        UserManager& manager = StartManager(context.GetScene(), profile);
        EXPECT_EQ(context.Logs().Errors(),
                  std::vector<std::string>{"Another game is running on the data folder \"" + folder.Path() +
                                           "\": this one plays without saving"});
        EXPECT_TRUE(manager.SavingRefused());
        EXPECT_EQ(manager.Notices(), 1u);
        EXPECT_EQ(manager.LastNotice(), UserManager::SaveFailure::OtherGame);
        CounterA(profile).count = 5;
        context.RunFor(5);
        context.GetScene().ApplicationPause(true);
        context.GetScene().ApplicationQuit();
        EXPECT_EQ(manager.Notices(), 1u);
        context.GetScene().Teardown();  // the manager is gone after this
        EXPECT_FALSE(SaveExists());
        EXPECT_EQ(Journal(),
                  (std::vector<std::string>{"stop:a", "stop:b", "stop:a", "stop:b", "stop:a", "stop:b"}))
            << "the components are still told";
        EXPECT_EQ(context.Logs().Errors().size(), 1u);
    }
    Profile profile = StandardProfile();
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    EXPECT_FALSE(LockIsFree(folder.Path())) << "a running game holds the folder";
    context.GetScene().Teardown();
    EXPECT_TRUE(LockIsFree(folder.Path()));
    EXPECT_TRUE(context.Logs().Errors().empty());
}
