#include "backbone/users/user_manager.hpp"

#include <exception>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/state_saver.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/time.hpp"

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
    if (!StateSaver::ReadOnly()) {
        auto locked = StateSaver::LockMainLocalState();
        _lock = std::move(locked.lock);
        if (locked.heldElsewhere) {
            // Two games saving over each other would lose one's progress unseen: this one yields.
            _savingRefused = true;
            Platform::Log::Error("Another game is running on the data folder \"" +
                                 Platform::PersistentData::Path() + "\": this one plays without saving");
            SaveFailed(SaveFailure::OtherGame);
        }
        // Without the lock for another reason (a folder that can't be created), the saves fail
        // and say so themselves.
    }
    ReadFile(path);
    // What is in memory now counts as saved: the autosave writes only what changes after.
    if (auto text = StateText()) _savedText = _checkedText = *text;
}

void UserManager::ReadFile(const std::string& path) {
    if (!StateSaver::LocalStateExists(path)) return;
    User& user = *_userCarrier->Current();
    try {
        auto state = StateSaver::ReadLocalState<BackBone::Contents::Saveable::State>(path);
        user.SetStateSource(path);
        user.SetState(state, ContentTable());
        user.SetStateSource("");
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

std::optional<std::string> UserManager::StateText() {
    try {
        return ::Kestrel::Core::Backbone::Serializer::Serialize(_userCarrier->Current()->GetState());
    } catch (const std::exception&) {
        return std::nullopt;  // a save of it reports the failure
    }
}

void UserManager::SaveFailed(SaveFailure failure) {
    if (!_noticeDue) return;
    _noticeDue = false;
    ++_notices;
    _lastNotice = failure;
}

void UserManager::OnUpdate() {
    if (_noDataFolder || _savingRefused || StateSaver::ReadOnly()) return;
    if (!_userCarrier || !_userCarrier->Current()) return;
    // Frame time, not game time: a save must not wait for the game to go on.
    _clock += GetScene().GetTime().FrameDeltaTime();
    if (_clock + Platform::Time::Tolerance < _nextCheck) return;
    while (_nextCheck <= _clock + Platform::Time::Tolerance)
        _nextCheck += kChangeCheckSeconds;
    auto text = StateText();
    if (!text || *text == _savedText) {
        _changedSince.reset();
        if (text) _checkedText = *text;
        return;
    }
    const bool settled = *text == _checkedText;
    _checkedText = *text;
    if (!_changedSince) _changedSince = _clock;
    if (*text == _failedText) return;  // tried and failed: again when it changes, or at a pause
    if (settled || _clock - *_changedSince + Platform::Time::Tolerance >= kLongestUnsavedSeconds) Save(*text);
}

bool UserManager::Save(const std::string& text) {
    if (_noDataFolder || _savingRefused || StateSaver::ReadOnly()) return false;
    if (_keepFileAside) {
        if (StateSaver::MainLocalStateExists()) {
            const std::string path = StateSaver::MainLocalStatePath();
            std::string reason;
            if (!StateSaver::SetAsideLocalState(path, StateSaver::BrokenMainLocalStatePath(), &reason)) {
                // Saving now would replace the only copy of the player's unapplied data; the next
                // save tries again.
                Platform::Log::Error("The profile is not saved: \"" + path + "\" could not be kept aside (" +
                                     reason + ") and would be lost");
                _failedText = text;
                SaveFailed(SaveFailure::FolderUnwritable);
                return false;
            }
        }
        _keepFileAside = false;
    }
    if (!StateSaver::SaveMainLocalText(text)) {
        _failedText = text;
        SaveFailed(StateSaver::LastSaveFailure());
        return false;
    }
    _savedText = _checkedText = text;
    _failedText.clear();
    _changedSince.reset();
    _noticeDue = true;
    return true;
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
    if (_noDataFolder || _savingRefused || StateSaver::ReadOnly()) return;  // reported at start
    auto text = StateSaver::SaveText(user.GetState());
    if (!text) {
        SaveFailed(SaveFailure::Other);
        return;
    }
    Save(*text);
}

void UserManager::OnApplicationPause(bool paused) {
    if (paused) StopSessionAndSave();
}

void UserManager::OnApplicationQuit() {
    StopSessionAndSave();
}

void UserManager::OnDestroy() {
    StopSessionAndSave();
    _lock.reset();
}

}  // namespace Tavrin::Kestrel::Backbone::Users
