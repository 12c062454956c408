#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "tests/support/temp_folder.hpp"

using namespace Platform;

namespace {

/// The names in `folder`, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// Clears the write hook when the test ends, however it ends.
struct HookReset {
    ~HookReset() { Files::SetBeforeReplace({}); }
};

}  // namespace

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    KestrelTest::TempFolder folder;
    std::string path = folder.File("main.save");
    Files::WriteAllBytesAtomic(path, {'o', 'l', 'd', '!'});
    Files::WriteAllBytesAtomic(path, {'n', 'e'});
    EXPECT_EQ(Files::ReadAllText(path), "ne");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"main.save"});
}

// Two writes of one file interleaved (the second runs whole while the first's temporary file
// waits to replace the target): each has its own temporary file, both succeed, and the file is
// always one of them whole.
TEST(Files, InterleavedAtomicWritesEachReplaceTheFileWhole) {
    KestrelTest::TempFolder folder;
    HookReset reset;
    const std::string path = folder.File("main.save");
    const std::vector<std::uint8_t> first(200000, 'a'), second(100, 'b');
    std::vector<std::string> temporaries;
    std::string seenInside;
    Files::SetBeforeReplace([&](const std::string& temporary) {
        temporaries.push_back(temporary);
        if (temporaries.size() != 1) return;
        Files::WriteAllBytesAtomic(path, second);
        seenInside = Files::ReadAllText(path);
    });
    EXPECT_NO_THROW(Files::WriteAllBytesAtomic(path, first));
    ASSERT_EQ(temporaries.size(), 2u);
    EXPECT_NE(temporaries[0], temporaries[1]);
    for (const auto& temporary : temporaries)
        EXPECT_EQ(temporary.rfind(Files::TemporaryPrefix(path), 0), 0u) << temporary;
    EXPECT_EQ(seenInside, std::string(second.begin(), second.end()));
    EXPECT_EQ(Files::ReadAllText(path), std::string(first.begin(), first.end()));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"main.save"});
}

// A write that fails before or at the rename keeps the previous file and removes its own
// temporary file; a file already at a temporary name is never written over.
TEST(Files, FailedAtomicWriteKeepsThePreviousFileAndRemovesItsTemporary) {
    KestrelTest::TempFolder folder;
    HookReset reset;
    std::string path = folder.File("main.save");
    Files::WriteAllBytesAtomic(path, {'o', 'k'});
    Files::SetBeforeReplace([](const std::string&) { throw SystemIOException("no space", ENOSPC); });
    EXPECT_THROW(Files::WriteAllBytesAtomic(path, {'b', 'a', 'd'}), SystemIOException);
    Files::SetBeforeReplace({});
    EXPECT_EQ(Files::ReadAllText(path), "ok");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"main.save"});

    // A folder at the target: the rename fails.
    std::string blocked = folder.File("blocked");
    std::filesystem::create_directories(blocked + "/inside");
    try {
        Files::WriteAllBytesAtomic(blocked, {'x'});
        ADD_FAILURE() << "wrote over a folder";
    } catch (const SystemIOException& error) {
        EXPECT_NE(error.ErrorNumber(), 0);
    }
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"blocked", "main.save"}));
}

TEST(Files, ReadRefusesFilesLargerThanTheCap) {
    KestrelTest::TempFolder folder;
    std::string path = folder.File("big");
    Files::WriteAllBytes(path, std::vector<std::uint8_t>(100, 'x'));
    // The cap is inclusive: 100 bytes are refused at 99 and accepted at 100.
    EXPECT_THROW(Files::ReadAllBytes(path, 99), IOException);
    EXPECT_EQ(Files::ReadAllBytes(path, 100).size(), 100u);
    // A missing file throws too, so a caller never mistakes it for an empty one.
    EXPECT_THROW(Files::ReadAllBytes(folder.File("missing")), IOException);
}

namespace {

/// Sets or unsets (null) an environment variable for the scope, then puts it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        // Copied into a string at once, since the pointer from getenv may become invalid when the
        // variable is changed.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the object; the callers here
    // pass literals.
    const char* _name;
    // No value means the variable was unset before, which the destructor restores by unsetting it
    // rather than setting it to an empty text.
    std::optional<std::string> _old;
};

}  // namespace

TEST(PersistentData, ResolvesOverrideThenTheApplicationsVariablesAndNeverTheWorkingFolder) {
    // The platform knows no product: the application names its folder, variable and option.
    PersistentData::SetApplication({"sampler", "SAMPLER_DATA_DIR", "--folder"});
    struct Case {
        const char* override;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;  // null: refused
    };
    const Case cases[] = {
        {"/tmp/override", "/tmp/env", "/tmp/xdg", "/home/player", "/tmp/override"},
        {"", "/tmp/env", "/tmp/xdg", "/home/player", "/tmp/env"},
        {"", "", "/tmp/xdg", "/home/player", "/tmp/xdg/sampler"},
        {"", nullptr, "/tmp/xdg", nullptr, "/tmp/xdg/sampler"},
        {"", nullptr, nullptr, "/home/player", "/home/player/.local/share/sampler"},
        {"", nullptr, "", "/home/player", "/home/player/.local/share/sampler"},
        {"", nullptr, "relative/xdg", "/home/player", "/home/player/.local/share/sampler"},
        {"", nullptr, nullptr, nullptr, nullptr},
        {"", "", "", "", nullptr},
        {"", nullptr, "relative/xdg", "", nullptr},
        {"", "relative/env", nullptr, nullptr, "relative/env"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("override '") + c.override + "', SAMPLER_DATA_DIR " +
                     (c.dataDir ? c.dataDir : "unset") + ", XDG_DATA_HOME " + (c.xdg ? c.xdg : "unset") +
                     ", HOME " + (c.home ? c.home : "unset"));
        ScopedVariable dataDir("SAMPLER_DATA_DIR", c.dataDir);
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        PersistentData::SetOverride(c.override);
        if (c.expected) {
            EXPECT_EQ(PersistentData::Path(), c.expected);
        } else {
            try {
                PersistentData::Path();
                ADD_FAILURE() << "resolved without a home";
            } catch (const IOException& error) {
                EXPECT_STREQ(
                    error.what(),
                    "No persistent data folder: HOME is not set; set HOME, XDG_DATA_HOME (an absolute "
                    "path) or SAMPLER_DATA_DIR, or pass --folder");
            }
        }
        PersistentData::SetOverride("");
    }
    // Without a name only an override gives a folder.
    PersistentData::SetApplication({});
    ScopedVariable home("HOME", "/home/player");
    EXPECT_THROW(PersistentData::Path(), IOException);
    PersistentData::SetOverride("/tmp/given");
    EXPECT_EQ(PersistentData::Path(), "/tmp/given");
    PersistentData::SetOverride("");
}

// The lock is one per folder within a process, refused while another process holds it, and
// free again once that process is gone, even killed.
TEST(FolderLock, IsExclusiveBetweenProcessesAndLetGoWhenTheHolderDies) {
    KestrelTest::TempFolder folder;
    const std::string data = folder.File("data");
    {
        auto first = FolderLock::Acquire(data, "app.lock");
        ASSERT_TRUE(first.lock) << first.reason;
        auto second = FolderLock::Acquire(data, "app.lock");
        EXPECT_EQ(second.lock, first.lock) << "one process shares its lock";
        EXPECT_TRUE(std::filesystem::is_regular_file(data + "/app.lock"));
    }
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        auto held = FolderLock::Acquire(data, "app.lock");
        char byte = held.lock ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(byte, 'y');
    auto refused = FolderLock::Acquire(data, "app.lock");
    EXPECT_FALSE(refused.lock);
    EXPECT_TRUE(refused.heldElsewhere);
    EXPECT_NE(refused.reason.find("another process"), std::string::npos) << refused.reason;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    auto after = FolderLock::Acquire(data, "app.lock");
    EXPECT_TRUE(after.lock) << after.reason;

    // A folder that can't be made: not had, and not for another process.
    Files::WriteAllBytes(folder.File("plain"), {'x'});
    auto none = FolderLock::Acquire(folder.File("plain/data"), "app.lock");
    EXPECT_FALSE(none.lock);
    EXPECT_FALSE(none.heldElsewhere);
}
