/*
 * Reads and writes whole files through POSIX calls and works out where the application keeps its
 * saved data. Failures are raised through Fail, which adds the system's text for the error number;
 * Exists and the folder flush raise nothing. A descriptor object closes the file when an exception
 * leaves a function, while the writers close it by hand so that a failing close is reported too.
 */
#include "platform/core/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/errors.hpp"

namespace Platform {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw IOException(what + " '" + path + "': " + std::strerror(error));
}

// Owns one descriptor. A negative value, as a failed open gives, counts as nothing to close, so
// callers can wrap the result first and check it afterwards.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Leaves -1 behind, so the destructor can't close a number the system may have given to
    // another file since.
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// One write may take only part of the bytes, so the loop goes on from there: if 4 of 10 bytes were
// taken, the next call offers the other 6 from offset 4. An interrupted call is repeated.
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

void SyncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "save.dat" has no parent part and lies in the working folder.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // best effort: some file systems refuse to open folders
    ::fsync(fd);
    ::close(fd);
}

std::string& Override() {
    static std::string value;
    return value;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// A file of exactly `maxBytes` passes: with a limit of 100000, reads of 65536 and 34464 bytes are
// accepted, and one byte more throws.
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

void Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) Fail("Cannot create", path, errno);
    WriteFully(fd.Get(), bytes, path);
    // Release takes the descriptor away before the close, so when this throws the destructor
    // doesn't close it again.
    if (::close(fd.Release()) != 0) Fail("Cannot close", path, errno);
}

void Files::WriteAllBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temporary = path + ".tmp";
    {
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) Fail("Cannot create", temporary, errno);
        try {
            WriteFully(fd.Get(), bytes, temporary);
            // The data must be on disk before the rename, or a crash could leave the final name on
            // an incomplete file.
            if (::fsync(fd.Get()) != 0) Fail("Cannot flush", temporary, errno);
            if (::close(fd.Release()) != 0) Fail("Cannot close", temporary, errno);
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept before the unlink, which may overwrite errno.
        int error = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot replace", path, error);
    }
    SyncFolderOf(path);
}

void Files::Move(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot move to '" + to + "'", from, errno);
}

void Files::CreateDirectories(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("Cannot create folder", path, error.value());
}

// An absolute `name` replaces the folder: "/a" and "/b" give "/b".
std::string Files::Combine(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

std::string PersistentData::Path() {
    if (!Override().empty()) return Override();
    // Taken as it stands: no "orchardly" is appended and a relative path is accepted.
    if (const char* dir = std::getenv("ORCHARDLY_DATA_DIR"); dir && *dir) return dir;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return Files::Combine(xdg, "orchardly");
    if (const char* home = std::getenv("HOME"); home && *home)
        return Files::Combine(Files::Combine(home, ".local/share"), "orchardly");
    // Never the working folder: a save there would be lost from sight.
    throw IOException(
        "No persistent data folder: HOME is not set; set HOME, XDG_DATA_HOME (an absolute path) or "
        "ORCHARDLY_DATA_DIR, or pass --data-dir");
}

void PersistentData::SetOverride(std::string path) {
    Override() = std::move(path);
}

}  // namespace Platform
