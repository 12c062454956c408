#pragma once

// Includes the JSON library through the serializer.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backbone/serializer/serializer.hpp"
#include "platform/core/files.hpp"

namespace Tavrin::Kestrel {

/// Reads and writes records as local files, "main.save" in the persistent data folder above
/// all. Files are outside input: reading caps the size before it reads, and any failure is
/// reported, never thrown, by the `Load` operations. Saving writes a temporary file of its own
/// beside the target, flushes it and renames it over the target, so an interrupted save leaves
/// the previous file whole.
class StateSaver {
public:
    /// Why a save failed, as the player is told.
    enum class SaveFailure {
        None,
        DiskFull,          // no space (or quota) left
        FolderUnwritable,  // the folder or the file can't be written
        OtherGame,         // another game holds the data folder
        Other,             // the profile could not be turned into text
    };

    /// Files larger than this are refused before reading (a profile is far smaller).
    static constexpr std::size_t kMaxStateBytes = 16 * 1024 * 1024;

    static constexpr const char* kMainStateFile = "main.save";
    /// The lock file that a running game holds in the data folder.
    static constexpr const char* kLockFile = "main.save.lock";

    /// The persistent data folder joined with "main.save"; fails with an IOException when there
    /// is no such folder (see `Platform::PersistentData`).
    static std::string MainLocalStatePath();
    /// Where a "main.save" that could not be applied is kept: "main.save.broken" beside it, or
    /// the first free of "main.save.broken.1", ".2", ... when an older one is there.
    static std::string BrokenMainLocalStatePath();
    /// False also when there is no persistent data folder.
    static bool MainLocalStateExists();
    static bool LocalStateExists(const std::string& path);

    /// The record stored at `path`, or a new `TObject` when there is no file. A file that can't
    /// be read or doesn't hold a `TObject` is written to the error log and a new `TObject` is
    /// returned.
    template <class TObject>
    static TObject LoadLocalState(const std::string& path) {
        try {
            if (!LocalStateExists(path)) return TObject{};
            return ReadLocalState<TObject>(path);
        } catch (const std::exception& error) {
            LogLoadFailure(path, error);
            return TObject{};
        }
    }
    template <class TObject>
    static TObject LoadMainLocalState() {
        std::string path;
        try {
            path = MainLocalStatePath();
        } catch (const std::exception& error) {
            LogLoadFailure(kMainStateFile, error);
            return TObject{};
        }
        return LoadLocalState<TObject>(path);
    }

    /// Like `LoadLocalState` for an existing file, but a failure is thrown to the caller (which
    /// reports it once, with its own context).
    template <class TObject>
    static TObject ReadLocalState(const std::string& path) {
        return ::Kestrel::Core::Backbone::Serializer::Deserialize<TObject>(ReadText(path));
    }

    /// Writes `data` as compact UTF-8 JSON without a byte-order mark, atomically, creating the
    /// folder if needed. On failure the error goes to the info log and the result is false.
    template <class TObject>
    static bool SaveLocalState(const TObject& data, const std::string& path) {
        std::string text;
        try {
            text = ::Kestrel::Core::Backbone::Serializer::Serialize(data);
        } catch (const std::exception& error) {
            return ReportSaveFailure(path, error);
        }
        return WriteText(text, path);
    }
    template <class TObject>
    static bool SaveMainLocalState(const TObject& data) {
        std::string path;
        try {
            path = MainLocalStatePath();
        } catch (const std::exception& error) {
            return ReportSaveFailure(kMainStateFile, error);
        }
        return SaveLocalState(data, path);
    }
    /// `data` as the text a save writes; a failure counts as a failed save of "main.save" (info
    /// log) and gives nothing.
    template <class TObject>
    static std::optional<std::string> SaveText(const TObject& data) {
        try {
            return ::Kestrel::Core::Backbone::Serializer::Serialize(data);
        } catch (const std::exception& error) {
            ReportSaveFailure(kMainStateFile, error, SaveFailure::Other);
            return std::nullopt;
        }
    }
    /// Writes a text made by `SaveText` to "main.save", as `SaveMainLocalState` does.
    static bool SaveMainLocalText(const std::string& text);

    /// Takes the data folder's lock (`kLockFile`, created with the folder when missing) for as
    /// long as the result is held.
    static Platform::FolderLock::Result LockMainLocalState();

    /// Called after every save that wrote its file (the browser stores the folder then). Empty:
    /// none.
    static void SetSavedListener(std::function<void()> listener);
    /// Why the last failed save failed.
    static SaveFailure LastSaveFailure();
    /// The failure an error of a write stands for (a full disk, else a folder that can't be
    /// written).
    static SaveFailure FailureOf(const std::exception& error);

    /// How many names a file may be kept aside under: `asidePath`, then `asidePath` + ".1" up to
    /// + ".999".
    static constexpr int kMaxAsideNames = 1000;

    /// Renames the file at `path` to the first free name of `asidePath`, `asidePath` + ".1",
    /// ".2", ...: an older copy kept aside is never replaced. The result is the name it got, with
    /// an info-log line; when no name can take it, nothing and the reason in `reason`.
    static std::optional<std::string> SetAsideLocalState(const std::string& path,
                                                         const std::string& asidePath,
                                                         std::string* reason = nullptr);

    /// Why a save of "main.save" would fail now (the data folder is a file, can't be written or
    /// created, or "main.save" is not a file), or nothing when it can be written. Writes nothing.
    static std::optional<std::string> MainLocalStateWriteProblem();

    /// While read-only, saving and setting aside write nothing and report false (for tools that
    /// only inspect a profile).
    static void SetReadOnly(bool readOnly);
    static bool ReadOnly();
    /// Saves that failed since the process started (read-only refusals not counted).
    static std::uint64_t FailedSaves();

private:
    static std::string ReadText(const std::string& path);
    static bool WriteText(const std::string& text, const std::string& path);
    static void LogLoadFailure(const std::string& path, const std::exception& error);
    static bool ReportSaveFailure(const std::string& path, const std::exception& error,
                                  SaveFailure failure = SaveFailure::None);
};

}  // namespace Tavrin::Kestrel
