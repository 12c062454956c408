#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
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
    /// Writes a temporary file of its own beside `path` (created exclusively under a name no
    /// other write uses: `path` + ".tmp." + process, counter and random part), flushes it,
    /// renames it over `path` and flushes the folder: an interrupted write leaves the previous
    /// file whole, and two writers, in one process or several, never share or tear a file. A
    /// failed write removes its temporary file.
    static void WriteAllBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    /// The prefix of `path`'s temporary files: `path` + ".tmp.".
    static std::string TemporaryPrefix(const std::string& path);
    /// For tests: called with the temporary file's name once it is written and flushed, just
    /// before it replaces the target (another write may run inside it). Empty: none.
    static void SetBeforeReplace(std::function<void(const std::string& temporary)> hook);
    /// Renames, replacing any file at `to`.
    static void Move(const std::string& from, const std::string& to);
    static void CreateDirectories(const std::string& path);
    /// `folder` and `name` joined by the platform's path rules.
    static std::string Combine(const std::string& folder, const std::string& name);
};

/// The application's persistent data folder: the override if one was set, else the
/// application's own environment variable, else $XDG_DATA_HOME/<folder> when that is an absolute
/// path, else $HOME/.local/share/<folder>. Empty variables count as unset. The application names
/// its folder, variable and option once at start (`SetApplication`).
class PersistentData {
public:
    struct Application {
        std::string folder;    // the folder's name below the XDG data home
        std::string variable;  // the environment variable that names the whole folder
        std::string option;    // the command-line option that does, for messages
    };
    static void SetApplication(Application application);

    /// Fails with an IOException naming the variables when none of them gives a folder (or,
    /// without an override, when the application named none).
    static std::string Path();
    /// Set by a command-line option; an empty text removes the override.
    static void SetOverride(std::string path);
};

/// An exclusive advisory lock on a folder, held through a lock file in it (`flock`), which the
/// operating system lets go when the process ends, however it ends. Within one process the
/// holders of one folder share one lock. In the browser a page's storage is its own and the lock
/// is always had.
class FolderLock {
public:
    struct Result {
        std::shared_ptr<FolderLock> lock;  // null when not had
        bool heldElsewhere = false;        // another process holds it
        std::string reason;                // why not, when not had
    };
    /// Takes the lock on `folder` (created when missing) through the file `fileName` in it.
    static Result Acquire(const std::string& folder, const std::string& fileName);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    const std::string& File() const { return _file; }

private:
    FolderLock(std::string file, int fd) : _file(std::move(file)), _fd(fd) {}
    std::string _file;
    int _fd;
};

}  // namespace Platform
