/*
 * Picks a bed's locked or bought look from the level of one upgrade in the player's profile. The
 * start finds that upgrade by its id and subscribes to its level, so a level change reapplies the
 * look at once. While the bed shows locked, each late update also checks the slot for a plant.
 */
#include "game/upgrades/bed_lock.hpp"

#include <string>

#include "backbone/contents/identified_asset.hpp"
#include "backbone/stats/upgrades/i_stat_upgrades.hpp"
#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "platform/core/errors.hpp"
#include "platform/physics/collider.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_object.hpp"

namespace Orchardly::Game::Upgrades {

using Tavrin::Orchardly::Users::Upgrades::IStatUpgrades;
using Tavrin::Orchardly::Users::Upgrades::UpgradesComponent;

void BedLock::Validate() {
    if (_bedIndex < 1)
        throw Platform::AuthoringError("_bedIndex", "must be 1 or more (the first bed bought is 1)");
}

void BedLock::OnStart() {
    const std::string who = "BedLock on '" + Owner().Name() + "'";
    // The user manager replaced the carrier's user while the scene was created: bind now.
    _user = _userCarrier->Current();
    if (!_user) throw Platform::NullReferenceException(who + ": the carrier holds no profile");
    for (IStatUpgrades* upgrades : _user->GetComponent<UpgradesComponent>().StatUpgrades())
        if (upgrades->Id() == _upgrades->Id()) {
            _bought = upgrades;
            break;
        }
    if (!_bought)
        throw Platform::InvalidOperationException(who + ": the profile has no upgrades " +
                                                  _upgrades->Id().ToString());
    _levelChanged = _bought->LevelChanged().Connect([this] { Apply(); });
    Apply();
}

bool BedLock::Usable() const {
    // With _bedIndex 2, level 1 is too low and level 2 is enough; before the start has bound an
    // upgrade the answer is false.
    return _bought && _bought->Level() >= _bedIndex;
}

void BedLock::Apply() {
    ::PlantSlot* slot = _slot.Get();
    const bool locked = !Usable() && !(slot && slot->CurrentView());
    // _showsLocked begins as false, so without _applied the first pass for an unlocked bed would
    // return here and leave the zone and looks as the scene set them.
    if (_applied && locked == _showsLocked) return;
    _applied = true;
    _showsLocked = locked;
    if (auto* zone = _zone.Get()) zone->SetEnabled(!locked);
    for (const auto& part : _lockedLook)
        if (auto* object = part.Get()) object->SetActive(locked);
    for (const auto& part : _boughtLook)
        if (auto* object = part.Get()) object->SetActive(!locked);
}

void BedLock::OnLateUpdate() {
    if (_showsLocked) Apply();
}

void BedLock::OnDestroy() {
    // The connection goes first, as its callback uses this object; the profile is released last,
    // after the pointer obtained from it.
    _levelChanged.Reset();
    _bought = nullptr;
    _user.reset();
}

}  // namespace Orchardly::Game::Upgrades
