/*
 * Saves small records as JSON, loads them back and checks what is left on disk when a step fails.
 * The fixture gives each test a temporary folder as the persistent folder and a log capture, so a
 * test can tell a silent result from a reported one. The saver is reached through static calls, so
 * its read-only flag, listener and failure count outlive a single call: what a test sets must be
 * put back, and the count is compared with a reading taken before.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backbone/serializer/state_saver.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "tests/support/temp_folder.hpp"

using Tavrin::Kestrel::StateSaver;

namespace {

// The defaults mark a record that no file has filled: a load that falls back shows "fresh" and 0.
struct Note {
    std::string text = "fresh";
    std::uint32_t count = 0;
    // The order of the Add calls is the order of the members in the written text, which the tests
    // compare whole.
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("text", &Note::text);
        f.Add("count", &Note::count);
    }
};

std::string Read(const std::string& path) {
    return Platform::Files::ReadAllText(path);
}

void Write(const std::string& path, const std::string& text) {
    Platform::Files::WriteAllBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

class StateSaverTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::PersistentData::SetOverride(folder.Path()); }
    // Runs before the fixture's members are destroyed, so the override is lifted while its folder
    // still exists. Read-only is cleared here because the test that sets it doesn't reset it.
    void TearDown() override {
        Platform::PersistentData::SetOverride("");
        StateSaver::SetReadOnly(false);
    }
    KestrelTest::TempFolder folder;
    Platform::LogCapture logs;
};

}  // namespace

TEST_F(StateSaverTest, MainStateLivesInThePersistentFolder) {
    EXPECT_EQ(StateSaver::MainLocalStatePath(), folder.File("main.save"));
    EXPECT_EQ(StateSaver::BrokenMainLocalStatePath(), folder.File("main.save.broken"));
    EXPECT_FALSE(StateSaver::MainLocalStateExists());
    EXPECT_TRUE(StateSaver::SaveMainLocalState(Note{"hi", 2}));
    EXPECT_TRUE(StateSaver::MainLocalStateExists());
    EXPECT_EQ(Read(folder.File("main.save")), R"({"text":"hi","count":2})");
    Note back = StateSaver::LoadMainLocalState<Note>();
    EXPECT_EQ(back.text, "hi");
    EXPECT_EQ(back.count, 2u);
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(StateSaverTest, LoadWithoutFileGivesAFreshRecord) {
    Note note = StateSaver::LoadLocalState<Note>(folder.File("none.save"));
    EXPECT_EQ(note.text, "fresh");
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(StateSaverTest, BrokenFileIsLoggedOnceAndGivesAFreshRecord) {
    std::string path = folder.File("bad.save");
    // The text is 8 characters long, so the missing value is reported at column 9.
    Write(path, "{\"text\":");
    Note note = StateSaver::LoadLocalState<Note>(path);
    EXPECT_EQ(note.text, "fresh");
    ASSERT_EQ(logs.Errors().size(), 1u);
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(logs.Errors()[0].rfind("Cannot load \"" + path +
                                         "\": Invalid JSON: line 1, column 9: expected a value, but "
                                         "the text ends",
                                     0),
              0u)
        << logs.Errors()[0];
    // LoadLocalState logs the failure and falls back, while ReadLocalState lets it out to the
    // caller.
    EXPECT_THROW(StateSaver::ReadLocalState<Note>(path), Platform::ArgumentException);
}

TEST_F(StateSaverTest, FileLargerThanTheCapIsRefusedBeforeReading) {
    std::string path = folder.File("huge.save");
    // Opening the stream creates the file that resize_file needs; it then grows to one byte past
    // the cap.
    std::filesystem::resize_file((std::ofstream(path), path), StateSaver::kMaxStateBytes + 1);  // sparse
    try {
        StateSaver::ReadLocalState<Note>(path);
        FAIL();
    } catch (const Platform::IOException& error) {
        EXPECT_NE(std::string(error.what()).find("more than the 16777216 a saved state may have"),
                  std::string::npos)
            << error.what();
    }
}

// The cause of a failed save is kept for the player's notice: a full disk, else a folder that
// can't be written.
TEST_F(StateSaverTest, FailedSaveGoesToTheInfoLogKeepsThePreviousFileAndTellsWhy) {
    std::string path = folder.File("main.save");
    ASSERT_TRUE(StateSaver::SaveLocalState(Note{"old", 1}, path));
    // The disk fills while the temporary file is written.
    Platform::Files::SetBeforeReplace(
        [](const std::string&) { throw Platform::SystemIOException("No space left on device", ENOSPC); });
    // The hook throws before the temporary file takes the target's place, so the old file is still
    // whole afterwards. The ENOSPC code it carries is reported as DiskFull.
    std::uint64_t failed = StateSaver::FailedSaves();
    EXPECT_FALSE(StateSaver::SaveLocalState(Note{"new", 2}, path));
    Platform::Files::SetBeforeReplace({});
    EXPECT_EQ(StateSaver::FailedSaves(), failed + 1);
    EXPECT_EQ(StateSaver::LastSaveFailure(), StateSaver::SaveFailure::DiskFull);
    EXPECT_EQ(Read(path), R"({"text":"old","count":1})");
    EXPECT_TRUE(logs.Errors().empty());
    ASSERT_EQ(logs.Infos().size(), 1u);
    EXPECT_EQ(logs.Infos()[0].rfind("Cannot save \"" + path + "\": IOException: ", 0), 0u) << logs.Infos()[0];

    // A plain file stands where the path needs a folder, so this save fails without a change of
    // permissions, even for a user who may write anywhere.
    Write(folder.File("plain"), "x");
    EXPECT_FALSE(StateSaver::SaveLocalState(Note{}, folder.File("plain/x.save")));
    EXPECT_EQ(StateSaver::LastSaveFailure(), StateSaver::SaveFailure::FolderUnwritable);
}

// Every written save is announced (the browser stores its folder then); a failed one is not.
TEST_F(StateSaverTest, TheSavedListenerHearsEveryWrittenSave) {
    int heard = 0;
    StateSaver::SetSavedListener([&] { ++heard; });
    EXPECT_TRUE(StateSaver::SaveMainLocalState(Note{"one", 1}));
    EXPECT_TRUE(StateSaver::SaveMainLocalText(R"({"text":"two","count":2})"));
    Write(folder.File("plain"), "x");
    EXPECT_FALSE(StateSaver::SaveLocalState(Note{}, folder.File("plain/x.save")));
    // The listener refers to a local counter, so it must be gone before the test returns.
    StateSaver::SetSavedListener({});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(Read(folder.File("main.save")), R"({"text":"two","count":2})");
}

TEST_F(StateSaverTest, FirstSaveCreatesThePersistentFolder) {
    Platform::PersistentData::SetOverride(folder.File("new/orchardly"));
    EXPECT_TRUE(StateSaver::SaveMainLocalState(Note{"first", 1}));
    EXPECT_EQ(Read(folder.File("new/orchardly/main.save")), R"({"text":"first","count":1})");
}

TEST_F(StateSaverTest, ReadOnlyWritesNothing) {
    StateSaver::SetReadOnly(true);
    std::uint64_t failed = StateSaver::FailedSaves();
    EXPECT_FALSE(StateSaver::SaveMainLocalState(Note{}));
    EXPECT_FALSE(StateSaver::MainLocalStateExists());
    Write(folder.File("a"), "x");
    EXPECT_FALSE(StateSaver::SetAsideLocalState(folder.File("a"), folder.File("b")));
    EXPECT_TRUE(Platform::Files::Exists(folder.File("a")));
    // A read-only refusal returns false like a failed save, but isn't counted or logged as one.
    EXPECT_EQ(StateSaver::FailedSaves(), failed);
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(StateSaverTest, SetAsideNeverReplacesAnOlderCopy) {
    Write(folder.File("a"), "first");
    Write(folder.File("b"), "older");
    // A folder takes up a name just as a file does: with b and b.1 taken, the first free name is
    // b.2.
    std::filesystem::create_directory(folder.File("b.1"));
    EXPECT_EQ(StateSaver::SetAsideLocalState(folder.File("a"), folder.File("b")), folder.File("b.2"));
    EXPECT_FALSE(Platform::Files::Exists(folder.File("a")));
    EXPECT_EQ(Read(folder.File("b")), "older");
    EXPECT_EQ(Read(folder.File("b.2")), "first");
    EXPECT_TRUE(logs.HasInfo("Kept \"" + folder.File("a") + "\" as \"" + folder.File("b.2") + "\""));

    std::string reason;
    // The first call moved the source away, so this one finds no file; the cause comes back
    // through the reason and not as a logged error.
    EXPECT_FALSE(StateSaver::SetAsideLocalState(folder.File("a"), folder.File("b"), &reason));
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(StateSaverTest, SetAsideGivesUpWhenEveryNameIsTaken) {
    Write(folder.File("a"), "data");
    Write(folder.File("b"), "");
    // Together with b itself this takes up b.1 to b.999, so no name is left to try.
    for (int n = 1; n < StateSaver::kMaxAsideNames; ++n)
        Write(folder.File("b." + std::to_string(n)), "");
    std::string reason;
    EXPECT_FALSE(StateSaver::SetAsideLocalState(folder.File("a"), folder.File("b"), &reason));
    EXPECT_EQ(reason, "\"" + folder.File("b") + "\" and its 999 numbered names are all taken");
    EXPECT_EQ(Read(folder.File("a")), "data");
}

// A save killed at any moment leaves either the previous file or the new one, whole.
TEST_F(StateSaverTest, InterruptedSavesNeverLeaveATornFile) {
    std::string path = folder.File("main.save");
    // The sizes are far apart, so a cut-off or mixed text equals neither expected text, and
    // writing 4 MiB gives the kill time to land inside a save.
    Note small{std::string(1000, 'a'), 1};
    Note large{std::string(4 * 1024 * 1024, 'b'), 2};
    const std::string smallText = Kestrel::Core::Backbone::Serializer::Serialize(small);
    const std::string largeText = Kestrel::Core::Backbone::Serializer::Serialize(large);
    // Gives the first read a whole file even if the child is killed before it finishes a save.
    ASSERT_TRUE(StateSaver::SaveLocalState(small, path));
    for (int round = 0; round < 8; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it can't run on into the checks and the
            // fixture's cleanup, which belong to the parent.
            for (int i = 0;; ++i)
                StateSaver::SaveLocalState(i % 2 ? small : large, path);
        }
        // The delay grows from 5 to 54 ms over the 8 rounds, so the kills fall at different points
        // of the saving.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped, it can no longer change the file that is read next.
        waitpid(child, &status, 0);
        std::string text = Read(path);
        EXPECT_TRUE(text == smallText || text == largeText)
            << "round " << round << ": " << text.size() << " bytes";
    }
}
