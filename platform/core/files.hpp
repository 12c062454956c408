#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Platform {

/// File access with the engine's failure kinds (IOException on any failure).
class Files {
public:
    static bool Exists(const std::string& path);
    /// Reads the whole file; fails when it is larger than `maxBytes` (checked before reading).
    static std::vector<std::uint8_t> ReadAllBytes(
        const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    static std::string ReadAllText(const std::string& path,
                                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    /// Creates or replaces the file in place.
    static void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    /// Writes a temporary file beside `path`, flushes it, renames it over `path` and flushes the
    /// folder: an interrupted write leaves the previous file whole.
    static void WriteAllBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    /// Renames, replacing any file at `to`.
    static void Move(const std::string& from, const std::string& to);
    static void CreateDirectories(const std::string& path);
    /// `folder` and `name` joined by the platform's path rules.
    static std::string Combine(const std::string& folder, const std::string& name);
};

/// The application's persistent data folder: the override if one was set, else the environment
/// variable ORCHARDLY_DATA_DIR, else $XDG_DATA_HOME/orchardly when that is an absolute path, else
/// $HOME/.local/share/orchardly. Empty variables count as unset.
class PersistentData {
public:
    /// Fails with an IOException naming the variables when none of them gives a folder.
    static std::string Path();
    /// Set by a command-line option; an empty text removes the override.
    static void SetOverride(std::string path);
};

}  // namespace Platform
