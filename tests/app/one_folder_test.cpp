// Two programs on one data folder: a running game holds the folder's lock; a second game plays
// without saving and says so in one line, and `kestrel-profile resave` refuses.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/files.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

const std::string kAssets = std::string(KESTREL_SOURCE_DIR) + "/assets";
constexpr const char* kLockFile = "main.save.lock";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs a shell command, its standard output and error kept apart.
Outcome Shell(const std::string& command, const KestrelTest::TempFolder& scratch) {
    const std::string err = scratch.File("err"), out = scratch.File("out");
    const std::string full = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + command +
                             " >'" + out + "' 2>'" + err + "'";
    Outcome outcome;
    int status = std::system(full.c_str());
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = Platform::Files::ReadAllText(out);
    outcome.err = Platform::Files::ReadAllText(err);
    return outcome;
}

std::string Game(const std::string& dataDir, const std::string& arguments) {
    return "'" + std::string(ORCHARDLY_EXECUTABLE) + "' --assets '" + kAssets + "' --data-dir '" + dataDir +
           "' " + arguments;
}

std::string Resave(const std::string& dataDir) {
    return "'" + std::string(KESTREL_PROFILE_TOOL) + "' --data-dir '" + dataDir + "' resave";
}

/// Whether some process holds the folder's lock now (tried and let go at once).
bool Held(const std::string& dataDir) {
    int fd = ::open((dataDir + "/" + kLockFile).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

}  // namespace

// Another process holds the folder (as a running game does): the game plays its whole loop,
// says so in one line and writes no profile; the profile tool's resave refuses in one line.
TEST(OneDataFolder, ASecondGamePlaysWithoutSavingAndResaveRefuses) {
    KestrelTest::TempFolder data, scratch;
    int fd = ::open(data.File(kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    Outcome second = Shell(Game(data.Path(), "--autoplay"), scratch);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("harvested strawberry bush"), std::string::npos) << "it played on";
    EXPECT_EQ(second.err, "[error] Another game is running on the data folder \"" + data.Path() +
                              "\": this one plays without saving\n");
    EXPECT_FALSE(Platform::Files::Exists(data.File("main.save")));

    Outcome resave = Shell(Resave(data.Path()), scratch);
    EXPECT_EQ(resave.status, 1);
    EXPECT_EQ(resave.err, "kestrel-profile: a game is running on \"" + data.Path() +
                              "\"; quit it first (nothing was saved)\n");
    EXPECT_EQ(resave.out, "");
    EXPECT_FALSE(Platform::Files::Exists(data.File("main.save")));

    ::close(fd);
    Outcome free = Shell(Resave(data.Path()), scratch);
    EXPECT_EQ(free.status, 0) << free.err;
    EXPECT_TRUE(Platform::Files::Exists(data.File("main.save")));
}

// The real thing: a game runs (the scripted player over several loops) and holds the folder;
// resave is refused meanwhile, and once the game is killed the folder is free again.
TEST(OneDataFolder, ARunningGameHoldsTheFolderUntilItsProcessEnds) {
    KestrelTest::TempFolder data, scratch;
    pid_t game = ::fork();
    if (game == 0) {
        const std::string command = Game(data.Path(), "--autoplay --loops 50") + " >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Bounded: the game takes the lock as its scene starts, well within this.
    for (int tries = 0; tries < 600 && !Held(data.Path()); ++tries)
        ::usleep(50 * 1000);
    ASSERT_TRUE(Held(data.Path())) << "the game never held its folder";

    Outcome resave = Shell(Resave(data.Path()), scratch);
    EXPECT_EQ(resave.status, 1);
    EXPECT_EQ(Lines(resave.err), 1) << resave.err;
    EXPECT_NE(resave.err.find("a game is running"), std::string::npos) << resave.err;

    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    EXPECT_FALSE(Held(data.Path())) << "the lock outlived its process";
    Outcome after = Shell(Resave(data.Path()), scratch);
    EXPECT_EQ(after.status, 0) << after.err;
}
