/*
 * Reads and writes whole files, picks the folder for persistent data and holds a lock per folder,
 * on POSIX calls and std::filesystem. Failed system calls in the file operations mostly go through
 * one helper that throws with the error number, while taking a folder lock reports failure in its
 * result instead. Replacing a file atomically runs in a fixed order: write a temporary beside the
 * target, flush it, close it, rename it over the target, then flush the folder. The data folder
 * settings, the hook run before a replace and the table of held locks are static state shared by
 * the whole process.
 */
#include "platform/core/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <system_error>
#include <utility>

#include "platform/core/errors.hpp"

namespace Platform {
namespace fs = std::filesystem;
namespace {

// Takes the error number as an argument because cleanup calls may change errno before the throw. A
// missing file gives a message such as "Cannot open 'a.txt': No such file or directory".
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw SystemIOException(what + " '" + path + "': " + std::strerror(error), error);
}

// Owns one descriptor and closes it on scope exit, so a throw midway leaks nothing. A negative
// value means it owns none.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Hands the descriptor to the caller and leaves -1 behind, so the destructor won't close it a
    // second time.
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// Loops because write may take fewer bytes than asked: if 6 of 10 are accepted, the next call
// starts at offset 6 with 4 left. Empty input makes no call at all.
void WriteFully(int fd, const std::vector<std::uint8_t>& bytes, const std::string& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", path, errno);
        }
        written += static_cast<std::size_t>(n);
    }
}

// Flushes the folder's own entries, so that a finished rename survives a power loss as well as the
// file's data does.
void SyncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "save.dat" has no parent path; its folder is the working one.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // best effort: some file systems refuse to open folders
    ::fsync(fd);
    ::close(fd);
}

// The static lives inside the function so that it is built on first use, even when called during
// another file's static initialisation. The next two accessors work alike.
std::string& Override() {
    static std::string value;
    return value;
}

PersistentData::Application& NamedApplication() {
    static PersistentData::Application application;
    return application;
}

std::function<void(const std::string&)>& BeforeReplace() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

/// A name for one write's temporary file that no other write, here or in another process, uses.
std::string TemporaryName(const std::string& path) {
    static std::atomic<std::uint64_t> counter{0};
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[64];
    // Process id, a per-process count and 32 random bits: the third call in process 41 for
    // "save.dat" gives something like "save.dat.tmp.41.3.0badcafe".
    std::snprintf(suffix, sizeof suffix, "%ld.%llu.%08llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(++counter),
                  static_cast<unsigned long long>(random() & 0xffffffffULL));
    return Files::TemporaryPrefix(path) + suffix;
}

}  // namespace

// With an error code passed, a failed lookup gives false instead of throwing. Folders give false
// too; symbolic links are followed.
bool Files::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// A file of exactly `maxBytes` is accepted; with a limit of 100, the read that brings the total to
// 101 throws and nothing is returned.
std::vector<std::uint8_t> Files::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY));
    if (fd.Get() < 0) Fail("Cannot open", path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0) break;
        // Checked while reading as well as by size, so a growing or special file cannot exceed it.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            throw IOException("File '" + path + "' is larger than " + std::to_string(maxBytes) + " bytes");
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

std::string Files::ReadAllText(const std::string& path, std::size_t maxBytes) {
    auto bytes = ReadAllBytes(path, maxBytes);
    return std::string(bytes.begin(), bytes.end());
}

// Truncates the target before writing, so a failure midway leaves it cut short. Use
// `WriteAllBytesAtomic` where the old content must survive.
void Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) Fail("Cannot create", path, errno);
    WriteFully(fd.Get(), bytes, path);
    // Closed by hand because close can report a late write error, which the destructor would
    // ignore.
    if (::close(fd.Release()) != 0) Fail("Cannot close", path, errno);
}

std::string Files::TemporaryPrefix(const std::string& path) {
    return path + ".tmp.";
}

void Files::SetBeforeReplace(std::function<void(const std::string& temporary)> hook) {
    BeforeReplace() = std::move(hook);
}

void Files::WriteAllBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temporary;
    int created = -1;
    // O_EXCL: a name taken (left by a crashed run, or chosen by another writer) is never reused.
    for (int attempt = 0; attempt < 8 && created < 0; ++attempt) {
        temporary = TemporaryName(path);
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; a missing folder or denied access would fail the
        // same way again.
        if (created < 0 && errno != EEXIST) break;
    }
    {
        FileDescriptor fd(created);
        if (fd.Get() < 0) Fail("Cannot create", temporary, errno);
        try {
            WriteFully(fd.Get(), bytes, temporary);
            // Must come before the rename, or a crash could leave the target's name on data that
            // never reached the disk.
            if (::fsync(fd.Get()) != 0) Fail("Cannot flush", temporary, errno);
            if (::close(fd.Release()) != 0) Fail("Cannot close", temporary, errno);
            // The hook sees a complete, closed temporary while the target is still untouched. If
            // it throws, the temporary is removed and the exception goes on to the caller.
            if (BeforeReplace()) BeforeReplace()(temporary);
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    // The temporary's name extends the target's path, so both are in one folder and rename swaps
    // them in one step: readers find the old file or the new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept before unlink, which may overwrite errno.
        int error = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot replace", path, error);
    }
    SyncFolderOf(path);
}

// Replaces an existing file at `to`. rename does not cross file systems, so such a move throws.
void Files::Move(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot move to '" + to + "'", from, errno);
}

void Files::CreateDirectories(const std::string& path) {
    std::error_code error;
    // Folders that already exist are not an error.
    fs::create_directories(path, error);
    if (error) Fail("Cannot create folder", path, error.value());
}

std::string Files::Combine(const std::string& folder, const std::string& name) {
    // An absolute `name` replaces the folder: "/a" with "b" gives "/a/b", but with "/b" gives
    // "/b".
    return (fs::path(folder) / name).string();
}

void PersistentData::SetApplication(Application application) {
    NamedApplication() = std::move(application);
}

// The first match wins: the override, the application's own variable, XDG_DATA_HOME, then HOME.
// With folder "game" and only HOME=/home/u set, the result is "/home/u/.local/share/game". The
// folder is not created here.
std::string PersistentData::Path() {
    if (!Override().empty()) return Override();
    const Application& application = NamedApplication();
    if (application.folder.empty())
        throw IOException("No persistent data folder: the application named none and no folder was given");
    if (!application.variable.empty()) {
        // Used as the whole path, without the application's folder appended, unlike the two bases
        // below.
        if (const char* dir = std::getenv(application.variable.c_str()); dir && *dir) return dir;
    }
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return Files::Combine(xdg, application.folder);
    if (const char* home = std::getenv("HOME"); home && *home)
        return Files::Combine(Files::Combine(home, ".local/share"), application.folder);
    // Never the working folder: a save there would be lost from sight.
    std::string message =
        "No persistent data folder: HOME is not set; set HOME, XDG_DATA_HOME (an absolute path)";
    if (!application.variable.empty()) message += " or " + application.variable;
    if (!application.option.empty()) message += ", or pass " + application.option;
    throw IOException(message);
}

void PersistentData::SetOverride(std::string path) {
    Override() = std::move(path);
}

// Success sets `lock`; failure leaves it null and fills `reason`, with `heldElsewhere` telling a
// lock held by another process from other errors.
FolderLock::Result FolderLock::Acquire(const std::string& folder, const std::string& fileName) {
    Result result;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.reason = "cannot create the folder '" + folder + "': " + error.message();
        return result;
    }
    // Resolves links and dots so that two spellings of one folder meet at the same key; the lock
    // file itself need not exist yet.
    fs::path file = fs::weakly_canonical(fs::path(folder) / fileName, error);
    if (error) file = fs::path(folder) / fileName;
    // One lock per folder and process: flock would refuse a second descriptor of this process.
    static std::map<std::string, std::weak_ptr<FolderLock>> held;
    if (auto it = held.find(file.string()); it != held.end()) {
        // An entry whose lock has been released no longer yields one; the code then goes on to
        // take the lock anew and overwrites the entry.
        if (auto lock = it->second.lock()) {
            result.lock = std::move(lock);
            return result;
        }
    }
#ifdef __EMSCRIPTEN__
    // One page's storage per origin: no other process shares it, and no lock file is stored.
    result.lock = std::shared_ptr<FolderLock>(new FolderLock(file.string(), -1));
    held[file.string()] = result.lock;
    return result;
#else
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder that can't be written may still be read: its lock can be had through reading.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return result;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting; only an interrupted call is
    // repeated.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int failure = errno;
        ::close(fd);
        result.heldElsewhere = failure == EWOULDBLOCK;
        result.reason = result.heldElsewhere
                            ? "another process holds '" + file.string() + "'"
                            : "cannot lock '" + file.string() + "': " + std::strerror(failure);
        return result;
    }
    result.lock = std::shared_ptr<FolderLock>(new FolderLock(file.string(), fd));
    // The table keeps a weak reference, so the lock ends with its last outside holder.
    held[file.string()] = result.lock;
    return result;
#endif
}

FolderLock::~FolderLock() {
    // Closing the last descriptor lets go of the lock.
    if (_fd >= 0) ::close(_fd);
}

}  // namespace Platform
