/*
 * Runs shell commands for the tests of the executable and builds the command line that starts the
 * game. Shell merges both outputs into one text, and the other two functions supply or use its
 * commands.
 */
#include "tests/render/window/program_run.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace OrchardlyTest {

Outcome Shell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe))
        outcome.output += chunk.data();
    int status = pclose(pipe);
    // An exit code exists only after a normal exit; an end by signal gives -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool Installed(const std::string& program) {
    return Shell("command -v " + program + " >/dev/null").status == 0;
}

std::string GameCommand(const std::string& arguments, const std::string& launcher) {
    // Leak checking is added after the caller's own sanitizer options, which stay in force. The
    // launcher is joined directly to the quoted path, so it must end with a space.
    return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + launcher + "'" +
           std::string(ORCHARDLY_EXECUTABLE) + "' --assets '" + std::string(KESTREL_SOURCE_DIR) +
           "/assets' " + arguments;
}

}  // namespace OrchardlyTest
