#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

class PlantSlot;

namespace Platform {
class Collider;
class SceneObject;
}  // namespace Platform
namespace Tavrin::Kestrel::Backbone {
class IdentifiedAsset;
}
namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users
namespace Tavrin::Orchardly::Users::Upgrades {
class IStatUpgrades;
}

namespace Orchardly::Game::Upgrades {

/// A bed that is bought in the shop: usable once the profile's `_upgrades` (the extra beds,
/// whose level is the number bought) reach `_bedIndex`. Until then it shows `_lockedLook` (a
/// fenced plot with a sign) instead of `_boughtLook` (the bed and its crate), and its slot's
/// trigger zone `_zone` is off, so it offers no button. A bed that holds a plant shows as bought
/// whatever the level, so nothing planted is hidden.
class BedLock : public Platform::Component {
public:
    /// The profile has bought this bed.
    bool Usable() const;
    /// Shows the locked plot (true) or the bed (false).
    bool ShowsLocked() const { return _showsLocked; }
    std::int32_t BedIndex() const { return _bedIndex; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &BedLock::_userCarrier).Required();
        f.Add("_upgrades", &BedLock::_upgrades).Required();
        f.Add("_bedIndex", &BedLock::_bedIndex);
        f.Add("_slot", &BedLock::_slot).Required();
        f.Add("_zone", &BedLock::_zone).Required();
        f.Add("_lockedLook", &BedLock::_lockedLook);
        f.Add("_boughtLook", &BedLock::_boughtLook);
    }

protected:
    /// Refuses a bed index below 1, naming the field.
    void Validate() override;
    /// Binds the profile (restored by now) and shows the bed as it stands.
    void OnStart() override;
    /// A plant restored or planted after the start shows the bed.
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Apply();

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Tavrin::Kestrel::Backbone::IdentifiedAsset* _upgrades = nullptr;
    std::int32_t _bedIndex = 1;
    Platform::Ref<::PlantSlot> _slot;
    Platform::Ref<Platform::Collider> _zone;
    std::vector<Platform::Ref<Platform::SceneObject>> _lockedLook;
    std::vector<Platform::Ref<Platform::SceneObject>> _boughtLook;

    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    Tavrin::Orchardly::Users::Upgrades::IStatUpgrades* _bought = nullptr;
    Platform::Subscribable<>::Connection _levelChanged;
    bool _showsLocked = false;
    bool _applied = false;
};

}  // namespace Orchardly::Game::Upgrades
