#pragma once

#include <memory>

#include "platform/scene/component.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {
class MainContentList;
}

namespace Tavrin::Kestrel::Backbone::Users {

class UserCarrier;

/// Runs the profile's life in a scene. On creation it resets the carrier and, when "main.save"
/// exists, applies it to the new user (identifiers resolved through the content table). When the
/// application pauses (not on resume), quits, or the component is destroyed, it tells the
/// user's components that the session stopped and writes the profile. A file that failed to
/// apply at start is renamed to "main.save.broken" (or the first free "main.save.broken.1",
/// ".2", ... beside an older one) just before the next save replaces it, so the player's data is
/// never overwritten unseen; the failure is one error-log line naming the file. When it can't be
/// kept aside, the profile is not saved over it (an error-log line) and the next save tries again.
/// Without a persistent data folder it reports that once at start and neither loads nor saves.
class UserManager : public Platform::Component {
public:
    UserManager();
    ~UserManager() override;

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
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Load();
    void StopSessionAndSave();
    BackBone::Contents::Lists::MainContentList& ContentTable();

    UserCarrier* _userCarrier = nullptr;
    BackBone::Contents::Lists::MainContentList* _contentTable = nullptr;
    std::unique_ptr<BackBone::Contents::Lists::MainContentList> _emptyTable;
    bool _keepFileAside = false;
    bool _noDataFolder = false;
};

}  // namespace Tavrin::Kestrel::Backbone::Users
