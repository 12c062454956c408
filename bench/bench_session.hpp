#pragma once

// What the drawing benchmarks share: the shipped assets, the per-pass finish switch and a fresh
// profile of their own.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window/game_session.hpp"
#include "app/window/scratch_folder.hpp"
#include "platform/core/files.hpp"

namespace Orchardly::Bench {

/// The assets folder beside the benchmark's program, else the source tree's.
inline std::string Assets() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return Orchardly::GameSession::FindAssetsFolder("", error ? "" : program.string());
}

/// With ORCHARDLY_FINISH_EACH_PASS=1 the GL is waited for at each pass's end, so the pass times
/// hold each pass's own drawing.
inline bool FinishEachPass() {
    const char* value = std::getenv("ORCHARDLY_FINISH_EACH_PASS");
    return value && *value && std::string(value) != "0";
}

/// A fresh profile: the first call makes a scratch data folder for the run (removed at exit),
/// each call after empties it of "main.save".
inline void UseScratchProfile(const std::string& purpose) {
    static Orchardly::ScratchFolder scratch;
    static const std::string folder = [&] {
        std::string path = scratch.Make(purpose);
        Platform::PersistentData::SetOverride(path);
        return path;
    }();
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(folder) / "main.save", error);
}

}  // namespace Orchardly::Bench
