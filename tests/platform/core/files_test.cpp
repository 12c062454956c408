/*
 * Checks file writing and reading against a temporary folder, and the choice of the persistent
 * data folder against a controlled environment. The file tests look at what is left on disk after
 * a success and after a failure. The folder test sets three environment variables and an override
 * for each case, asks for the path, and puts everything back before the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "tests/support/temp_folder.hpp"

using namespace Platform;

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    KestrelTest::TempFolder folder;
    std::string path = folder.File("main.save");
    Files::WriteAllBytesAtomic(path, {'o', 'l', 'd', '!'});
    // The new content is shorter on purpose: writing over the old bytes in place would leave
    // "ned!" instead of "ne".
    Files::WriteAllBytesAtomic(path, {'n', 'e'});
    EXPECT_EQ(Files::ReadAllText(path), "ne");
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
}

TEST(Files, FailedAtomicWriteKeepsThePreviousFile) {
    KestrelTest::TempFolder folder;
    std::string path = folder.File("main.save");
    Files::WriteAllBytesAtomic(path, {'o', 'k'});
    // A folder where the temporary file must go makes the write fail before the rename.
    std::filesystem::create_directory(path + ".tmp");
    // The failure must surface as an IOException and happen before the target is touched, so the
    // old content can still be read.
    EXPECT_THROW(Files::WriteAllBytesAtomic(path, {'b', 'a', 'd'}), IOException);
    EXPECT_EQ(Files::ReadAllText(path), "ok");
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

TEST(PersistentData, ResolvesOverrideThenVariablesAndNeverTheWorkingFolder) {
    struct Case {
        const char* override;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;  // null: refused
    };
    // The sources are tried in order: override, ORCHARDLY_DATA_DIR, XDG_DATA_HOME, HOME. The first
    // two are used unchanged, while /tmp/xdg gains /orchardly and /home/player gains
    // /.local/share/orchardly. A relative XDG path is skipped in favour of HOME, but a relative
    // ORCHARDLY_DATA_DIR is accepted as it stands.
    const Case cases[] = {
        {"/tmp/override", "/tmp/env", "/tmp/xdg", "/home/player", "/tmp/override"},
        {"", "/tmp/env", "/tmp/xdg", "/home/player", "/tmp/env"},
        {"", "", "/tmp/xdg", "/home/player", "/tmp/xdg/orchardly"},
        {"", nullptr, "/tmp/xdg", nullptr, "/tmp/xdg/orchardly"},
        {"", nullptr, nullptr, "/home/player", "/home/player/.local/share/orchardly"},
        {"", nullptr, "", "/home/player", "/home/player/.local/share/orchardly"},
        {"", nullptr, "relative/xdg", "/home/player", "/home/player/.local/share/orchardly"},
        {"", nullptr, nullptr, nullptr, nullptr},
        {"", "", "", "", nullptr},
        {"", nullptr, "relative/xdg", "", nullptr},
        {"", "relative/env", nullptr, nullptr, "relative/env"},
    };
    for (const Case& c : cases) {
        // Null is replaced by a word before joining, because adding a null char pointer to a
        // string is undefined behaviour.
        SCOPED_TRACE(std::string("override '") + c.override + "', ORCHARDLY_DATA_DIR " +
                     (c.dataDir ? c.dataDir : "unset") + ", XDG_DATA_HOME " + (c.xdg ? c.xdg : "unset") +
                     ", HOME " + (c.home ? c.home : "unset"));
        // These guards live to the end of the iteration, so Path() runs under them. It must read
        // the environment on each call, or later cases would get the first answer.
        ScopedVariable dataDir("ORCHARDLY_DATA_DIR", c.dataDir);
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
                    "path) or ORCHARDLY_DATA_DIR, or pass --data-dir");
            }
        }
        // The override is not tied to a scope as the variables are, so it is reset by hand to keep
        // it from reaching other tests.
        PersistentData::SetOverride("");
    }
}
