#pragma once

#include <string>

namespace OrchardlyTest {

/// What a shell command ended with: its exit code (-1 when it didn't exit) and what it wrote
/// on both of its outputs.
struct Outcome {
    int status = -1;
    std::string output;
};

Outcome Shell(const std::string& command);

/// Whether `program` is on the PATH.
bool Installed(const std::string& program);

/// The command that runs the game with the shipped assets and `arguments`, started through
/// `launcher` (a virtual display, say). In sanitizer builds the GL driver's memory, still held
/// at exit by a library already unloaded, is not the program's leak: leaks are checked by the
/// in-process tests.
std::string GameCommand(const std::string& arguments, const std::string& launcher = "");

}  // namespace OrchardlyTest
