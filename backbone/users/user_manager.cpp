/*
 * Loads the stored profile once at creation and saves it on pause, quit and destruction. OnCreate
 * resets the carrier, then Load applies the file to the new user and records the outcome in two
 * flags. StopSessionAndSave reads them: _noDataFolder turns writing off, _keepFileAside makes the
 * old file move away first. It can run several times in one session, so it must cope with being
 * repeated.
 */
#include "backbone/users/user_manager.hpp"

#include <exception>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/state_saver.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_object.hpp"

namespace Tavrin::Kestrel::Backbone::Users {

using BackBone::Contents::Lists::MainContentList;

UserManager::UserManager() = default;
UserManager::~UserManager() = default;

void UserManager::OnCreate() {
    if (!_userCarrier) {
        Platform::Log::Error("UserManager on \"" + Owner().Name() +
                             "\" has no user carrier: no profile is loaded");
        return;
    }
    _userCarrier->Reset();
    // Reset leaves Current as it was when the carrier has no default creator, so a null here is
    // how that shows.
    if (!_userCarrier->Current()) {
        Platform::Log::Error("The user carrier \"" + _userCarrier->AssetGuid() +
                             "\" has no default user creator: no profile is loaded");
        return;
    }
    Load();
}

void UserManager::Load() {
    std::string path;
    try {
        path = StateSaver::MainLocalStatePath();
    } catch (const std::exception& error) {
        // Reported once here; the saves that follow are skipped rather than failing each time.
        Platform::Log::Error("The profile is neither loaded nor saved: " + Platform::Log::Describe(error));
        _noDataFolder = true;
        return;
    }
    // Without a file there is nothing to keep aside: both flags stay false and the next save
    // writes a first one.
    if (!StateSaver::LocalStateExists(path)) return;
    User& user = *_userCarrier->Current();
    try {
        auto state = StateSaver::ReadLocalState<BackBone::Contents::Saveable::State>(path);
        user.SetState(state, ContentTable());
        // A component state that fails doesn't throw out of SetState; it shows only in this count.
        // A single failure is enough to have the file kept aside, just as when it can't be read at
        // all.
        if (user.FailedComponentLoads() == 0) return;
    } catch (const std::exception& error) {
        // The user is as its creators made it: nothing of the file was applied.
        Platform::Log::Error("Cannot load \"" + path + "\": " + Platform::Log::Describe(error));
    }
    _keepFileAside = true;
    if (!StateSaver::ReadOnly())
        Platform::Log::Info("\"" + path + "\" will be kept as \"" + StateSaver::BrokenMainLocalStatePath() +
                            "\" (or the next free numbered name) when the profile is next saved");
}

MainContentList& UserManager::ContentTable() {
    if (_contentTable) return *_contentTable;
    // The fallback table is made once and reused, so the error is logged only on the first call.
    if (!_emptyTable) {
        Platform::Log::Error("UserManager on \"" + Owner().Name() +
                             "\" has no content table: stored identifiers are not resolved");
        _emptyTable = std::make_unique<MainContentList>();
    }
    return *_emptyTable;
}

void UserManager::StopSessionAndSave() {
    if (!_userCarrier || !_userCarrier->Current()) return;
    User& user = *_userCarrier->Current();
    try {
        user.SessionStopped();
    } catch (const std::exception& error) {
        // One component's failure must not cost the player the whole save.
        Platform::Log::Exception(error);
    }
    if (_noDataFolder) return;  // reported at start
    if (_keepFileAside && !StateSaver::ReadOnly()) {
        if (StateSaver::MainLocalStateExists()) {
            const std::string path = StateSaver::MainLocalStatePath();
            std::string reason;
            if (!StateSaver::SetAsideLocalState(path, StateSaver::BrokenMainLocalStatePath(), &reason)) {
                // Saving now would replace the only copy of the player's unapplied data; the next
                // save tries again.
                Platform::Log::Error("The profile is not saved: \"" + path + "\" could not be kept aside (" +
                                     reason + ") and would be lost");
                return;
            }
        }
        // Reached once the old file is renamed or found to be gone. On a pause followed by a quit,
        // the first save renames the file and the second simply replaces what the first one wrote.
        _keepFileAside = false;
    }
    StateSaver::SaveMainLocalState(user.GetState());
}

void UserManager::OnApplicationPause(bool paused) {
    if (paused) StopSessionAndSave();
}

void UserManager::OnApplicationQuit() {
    StopSessionAndSave();
}

void UserManager::OnDestroy() {
    StopSessionAndSave();
}

}  // namespace Tavrin::Kestrel::Backbone::Users
