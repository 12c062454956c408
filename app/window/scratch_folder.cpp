/*
 * Makes a temporary folder with a unique name and deletes it on destruction; if `Make` never
 * succeeded, the destructor does nothing.
 */
#include "app/window/scratch_folder.hpp"

#include <unistd.h>

#include <filesystem>

#include "platform/core/files.hpp"

namespace Orchardly {

ScratchFolder::~ScratchFolder() {
    if (_path.empty()) return;
    std::error_code error;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, error);
    Platform::PersistentData::SetOverride("");
}

std::string ScratchFolder::Make(const std::string& purpose) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return {};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path path = base / ("orchardly-" + purpose + "-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(attempt));
        // This is false when the name is already taken, so the next number is tried.
        if (std::filesystem::create_directory(path, error)) {
            _path = path.string();
            return _path;
        }
    }
    return {};
}

}  // namespace Orchardly
