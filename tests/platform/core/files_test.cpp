#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "tests/support/temp_folder.hpp"

using namespace Platform;

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    KestrelTest::TempFolder folder;
    std::string path = folder.File("main.save");
    Files::WriteAllBytesAtomic(path, {'o', 'l', 'd', '!'});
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
    EXPECT_THROW(Files::WriteAllBytesAtomic(path, {'b', 'a', 'd'}), IOException);
    EXPECT_EQ(Files::ReadAllText(path), "ok");
}

TEST(Files, ReadRefusesFilesLargerThanTheCap) {
    KestrelTest::TempFolder folder;
    std::string path = folder.File("big");
    Files::WriteAllBytes(path, std::vector<std::uint8_t>(100, 'x'));
    EXPECT_THROW(Files::ReadAllBytes(path, 99), IOException);
    EXPECT_EQ(Files::ReadAllBytes(path, 100).size(), 100u);
    EXPECT_THROW(Files::ReadAllBytes(folder.File("missing")), IOException);
}

TEST(PersistentData, OverrideThenEnvironmentThenXdg) {
    PersistentData::SetOverride("/tmp/override");
    EXPECT_EQ(PersistentData::Path(), "/tmp/override");
    PersistentData::SetOverride("");
    ::setenv("ORCHARDLY_DATA_DIR", "/tmp/env", 1);
    EXPECT_EQ(PersistentData::Path(), "/tmp/env");
    ::unsetenv("ORCHARDLY_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(PersistentData::Path(), "/tmp/xdg/orchardly");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PersistentData::Path(), "/home/player/.local/share/orchardly");
}
