#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backbone/serializer/state_saver.hpp"
#include "platform/scene/component.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {
class MainContentList;
}

namespace Tavrin::Kestrel::Backbone::Users {

class UserCarrier;

/// Runs the profile's life in a scene. On creation it takes the data folder's lock and resets the
/// carrier and, when "main.save" exists, applies it to the new user (identifiers resolved through
/// the content table). When the application pauses (not on resume), quits, or the component is
/// destroyed, it tells the user's components that the session stopped and writes the profile.
/// During play it saves soon after every change: about once a second (of frame time, so also
/// while the game itself stands still) it compares the profile's state text with the one last
/// saved, and writes it once it has settled (see the constants); only a pause, quit or teardown
/// tells the components that the session stopped. A file that failed to
/// apply at start is renamed to "main.save.broken" (or the first free "main.save.broken.1",
/// ".2", ... beside an older one) just before the next save replaces it, so the player's data is
/// never overwritten unseen; the failure is one error-log line naming the file. When it can't be
/// kept aside, the profile is not saved over it (an error-log line) and the next save tries again.
/// Without a persistent data folder it reports that once at start and neither loads nor saves.
/// When another game holds the data folder it says so once (error log) and plays without saving.
/// The player is told of a failed save by a notice (`Notices`), the first time one fails and
/// again only after a save has succeeded in between.
class UserManager : public Platform::Component {
public:
    using SaveFailure = Tavrin::Kestrel::StateSaver::SaveFailure;

    /// How often, in seconds of frame time, the state text is compared with the saved one.
    static constexpr double kChangeCheckSeconds = 1.0;
    /// A change is saved at the first check that finds the text as the check before found it:
    /// 1 to 2 s after the last change. One that keeps changing is saved at least this often.
    static constexpr double kLongestUnsavedSeconds = 5.0;

    UserManager();
    ~UserManager() override;

    /// Notices of failed saves so far (the player is shown one per increase), and the cause of
    /// the last one.
    std::uint64_t Notices() const { return _notices; }
    SaveFailure LastNotice() const { return _lastNotice; }
    /// True while another game holds the data folder: nothing is saved in this run.
    bool SavingRefused() const { return _savingRefused; }

    /// Editor references, for scenes built in code; set them before the component is created.
    void SetUserCarrier(UserCarrier* carrier) { _userCarrier = carrier; }
    void SetContentTable(BackBone::Contents::Lists::MainContentList* table) { _contentTable = table; }
    /// The carrier it was wired to (tools that host the profile read the user through it).
    UserCarrier* Carrier() const { return _userCarrier; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &UserManager::_userCarrier);
        f.Add("_contentTable", &UserManager::_contentTable);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Load();
    void ReadFile(const std::string& path);
    void StopSessionAndSave();
    /// Writes the profile's text; false (with the notice rule applied) when it failed.
    bool Save(const std::string& text);
    std::optional<std::string> StateText();
    void SaveFailed(SaveFailure failure);
    BackBone::Contents::Lists::MainContentList& ContentTable();

    UserCarrier* _userCarrier = nullptr;
    BackBone::Contents::Lists::MainContentList* _contentTable = nullptr;
    std::unique_ptr<BackBone::Contents::Lists::MainContentList> _emptyTable;
    bool _keepFileAside = false;
    bool _noDataFolder = false;
    bool _savingRefused = false;
    std::shared_ptr<Platform::FolderLock> _lock;
    // The autosave: frame time, the text last saved, the one the last check saw, since when a
    // change waits, and the text of a failed save (not tried again until the profile changes).
    double _clock = 0.0;
    double _nextCheck = kChangeCheckSeconds;
    std::optional<double> _changedSince;
    std::string _savedText;
    std::string _checkedText;
    std::string _failedText;
    // The notice rule: shown again only after a save succeeded.
    bool _noticeDue = true;
    std::uint64_t _notices = 0;
    SaveFailure _lastNotice = SaveFailure::None;
};

}  // namespace Tavrin::Kestrel::Backbone::Users
