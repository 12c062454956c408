/*
 * Moves saved-state texts between memory and disk and keeps process-wide bookkeeping about it.
 * Saves of a text end in `WriteText`, which refuses in read-only mode, writes the file and then
 * calls the saved listener; errors caught on the way go through `ReportSaveFailure`, which updates
 * the counter and the last failure. Setting a file aside respects the same read-only flag but
 * leaves the failure counter alone. The write check only looks at the file system, so its answer
 * can be outdated by the time a save runs.
 */
#include "backbone/serializer/state_saver.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

namespace Tavrin::Kestrel {
namespace {

constexpr const char* kBrokenSuffix = ".broken";

bool& ReadOnlyFlag() {
    static bool readOnly = false;
    return readOnly;
}

std::uint64_t& FailedSaveCount() {
    static std::uint64_t count = 0;
    return count;
}

StateSaver::SaveFailure& LastFailure() {
    static StateSaver::SaveFailure failure = StateSaver::SaveFailure::None;
    return failure;
}

// A function-local static is constructed on first use, so a listener can be set even while other
// static objects are still being initialized.
std::function<void()>& SavedListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

std::string StateSaver::MainLocalStatePath() {
    return Platform::Files::Combine(Platform::PersistentData::Path(), kMainStateFile);
}

std::string StateSaver::BrokenMainLocalStatePath() {
    return MainLocalStatePath() + kBrokenSuffix;
}

// Resolving the path throws when there is no persistent folder; to the caller that is the same as
// having no saved state.
bool StateSaver::MainLocalStateExists() {
    try {
        return LocalStateExists(MainLocalStatePath());
    } catch (const std::exception&) {
        return false;
    }
}

bool StateSaver::LocalStateExists(const std::string& path) {
    return Platform::Files::Exists(path);
}

std::string StateSaver::ReadText(const std::string& path) {
    std::error_code error;
    // An error here is not reported yet, because the read below runs into the problem itself. The
    // cap is inclusive: a file of exactly 16 * 1024 * 1024 = 16777216 bytes passes, one byte more
    // is refused.
    auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxStateBytes)
        throw Platform::IOException("File '" + path + "' is " + std::to_string(size) +
                                    " bytes, more than the " + std::to_string(kMaxStateBytes) +
                                    " a saved state may have");
    // The read checks the cap again, for files that grow or report no size.
    return Platform::Files::ReadAllText(path, kMaxStateBytes);
}

bool StateSaver::WriteText(const std::string& text, const std::string& path) {
    // A read-only refusal returns before anything is touched: no folder is created, no failure is
    // counted and the listener isn't called.
    if (ReadOnlyFlag()) return false;
    try {
        // The persistent folder does not exist before the very first save.
        std::string folder = std::filesystem::path(path).parent_path().string();
        if (!folder.empty()) Platform::Files::CreateDirectories(folder);
        Platform::Files::WriteAllBytesAtomic(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const std::exception& error) {
        return ReportSaveFailure(path, error);
    }
    // Called outside the `try`, when the file is already in place: an exception from the listener
    // reaches the caller and isn't counted as a failed save.
    if (SavedListener()) SavedListener()();
    return true;
}

bool StateSaver::SaveMainLocalText(const std::string& text) {
    std::string path;
    try {
        path = MainLocalStatePath();
    } catch (const std::exception& error) {
        // Without a folder there is no full path to report, so the bare file name stands in the
        // log line.
        return ReportSaveFailure(kMainStateFile, error);
    }
    return WriteText(text, path);
}

Platform::FolderLock::Result StateSaver::LockMainLocalState() {
    std::string folder;
    try {
        folder = Platform::PersistentData::Path();
    } catch (const std::exception& error) {
        // A missing data folder becomes a result that carries only a reason, so the caller handles
        // it like a lock that was not obtained.
        Platform::FolderLock::Result result;
        result.reason = error.what();
        return result;
    }
    return Platform::FolderLock::Acquire(folder, kLockFile);
}

void StateSaver::SetSavedListener(std::function<void()> listener) {
    SavedListener() = std::move(listener);
}

StateSaver::SaveFailure StateSaver::LastSaveFailure() {
    return LastFailure();
}

StateSaver::SaveFailure StateSaver::FailureOf(const std::exception& error) {
    // Only a `SystemIOException` carries an error number. Any other exception, or another number
    // such as `EACCES`, falls through to `FolderUnwritable`.
    if (const auto* system = dynamic_cast<const Platform::SystemIOException*>(&error)) {
        const int number = system->ErrorNumber();
        if (number == ENOSPC || number == EDQUOT) return SaveFailure::DiskFull;
    }
    return SaveFailure::FolderUnwritable;
}

std::optional<std::string> StateSaver::SetAsideLocalState(const std::string& path,
                                                          const std::string& asidePath, std::string* reason) {
    // Callers may pass no `reason`, so the text is stored only when there is somewhere to put it.
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (ReadOnlyFlag()) return fail("saving is switched off");
    // `n` 0 tries `asidePath` itself, 1 tries it with ".1", and the last round, 999, with ".999".
    for (int n = 0; n < kMaxAsideNames; ++n) {
        std::string candidate = n == 0 ? asidePath : asidePath + "." + std::to_string(n);
        std::error_code error;
        // Anything at the name (a file, a folder, a dangling link) keeps it taken.
        if (std::filesystem::symlink_status(candidate, error).type() != std::filesystem::file_type::not_found)
            continue;
        // `rename` replaces an existing file without asking, which is why the name is tested
        // first.
        if (std::rename(path.c_str(), candidate.c_str()) == 0) {
            Platform::Log::Info("Kept \"" + path + "\" as \"" + candidate + "\"");
            return candidate;
        }
        // Copied at once, since later calls, such as those that build the message, may change
        // `errno`.
        int failure = errno;
        // Taken meanwhile: try the next name; any other refusal holds for every name.
        if (failure == EEXIST || failure == ENOTEMPTY || failure == EISDIR) continue;
        return fail("cannot move it to \"" + candidate + "\": " + std::strerror(failure));
    }
    return fail("\"" + asidePath + "\" and its " + std::to_string(kMaxAsideNames - 1) +
                " numbered names are all taken");
}

std::optional<std::string> StateSaver::MainLocalStateWriteProblem() {
    namespace fs = std::filesystem;
    std::string path;
    try {
        path = MainLocalStatePath();
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    const fs::path folder =
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    std::error_code error;
    // The folder, or the nearest existing one above it where the first save would create it.
    fs::path existing = folder;
    // Climbs until something exists: if only "/home/u" is there, "/home/u/a/b" ends at "/home/u".
    // A relative "a/b" runs out of parents and ends at ".", and the root stops the loop because it
    // has no relative part.
    while (!fs::exists(existing, error) && existing.has_relative_path()) {
        existing = existing.parent_path();
        if (existing.empty()) existing = ".";
    }
    const std::string shown = "The data folder \"" + folder.string() + "\"";
    if (!fs::is_directory(existing, error)) {
        if (existing == folder) return shown + " is not a folder: the profile can't be saved";
        return shown + " can't be created: \"" + existing.string() + "\" is not a folder";
    }
    // Creating an entry in a directory takes both write and search permission, so both are asked
    // for.
    if (::access(existing.c_str(), W_OK | X_OK) != 0) {
        const std::string reason = std::strerror(errno);
        if (existing == folder) return shown + " can't be written: " + reason;
        return shown + " can't be created in \"" + existing.string() + "\": " + reason;
    }
    // Each save writes a temporary file of its own (created exclusively), so only the target
    // itself can stand in the way.
    fs::file_status status = fs::symlink_status(path, error);
    // The first test doesn't follow links and the second does. A link to a regular file is
    // therefore accepted, while a dangling link counts as something in the way.
    if (status.type() != fs::file_type::not_found && !fs::is_regular_file(fs::status(path, error)))
        return "\"" + path + "\" is not a file: the profile can't be saved";
    return std::nullopt;
}

void StateSaver::SetReadOnly(bool readOnly) {
    ReadOnlyFlag() = readOnly;
}

bool StateSaver::ReadOnly() {
    return ReadOnlyFlag();
}

std::uint64_t StateSaver::FailedSaves() {
    return FailedSaveCount();
}

// Load failures only reach the error log; the failed-save counter and the last failure stay as
// they are.
void StateSaver::LogLoadFailure(const std::string& path, const std::exception& error) {
    Platform::Log::Error("Cannot load \"" + path + "\": " + Platform::Log::Describe(error));
}

bool StateSaver::ReportSaveFailure(const std::string& path, const std::exception& error,
                                   SaveFailure failure) {
    ++FailedSaveCount();
    // `None` means that the caller has no verdict of its own, so the cause is worked out from the
    // error. `SaveText` passes `Other`, since turning a record into text says nothing about the
    // disk. A later successful save doesn't reset this value.
    LastFailure() = failure == SaveFailure::None ? FailureOf(error) : failure;
    Platform::Log::Info("Cannot save \"" + path + "\": " + Platform::Log::Describe(error));
    // The result is always false, so that a failing save can return this call directly.
    return false;
}

}  // namespace Tavrin::Kestrel
