/*
 * Keeps a character's walking speed in step with a stat of the current user. OnCreate checks the
 * fields, OnStart applies the stat's present value and then listens for changes, and both paths
 * meet in Apply. OnDestroy ends the listening.
 */
#include "game/shop/move_speed_from_stat.hpp"

#include <cmath>
#include <string>

#include "backbone/stats/components/stats_component.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/character_movement.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene_object.hpp"

namespace Orchardly::Game::Shop {

// The chain names the first field that fails. The factor must be finite as well as positive, which
// turns away NaN and infinity.
void MoveSpeedFromStat::OnCreate() {
    const char* missing = !_userCarrier      ? "_userCarrier"
                          : !_stat           ? "_stat"
                          : !_movement.Get() ? "_movement"
                          : !(std::isfinite(_speedPerStatUnit) && _speedPerStatUnit > 0.0f)
                              ? "_speedPerStatUnit"
                              : nullptr;
    if (missing)
        throw Platform::InvalidOperationException("MoveSpeedFromStat on '" + Owner().Name() + "': field '" +
                                                  missing + "' must be set (a factor above 0)");
}

void MoveSpeedFromStat::OnStart() {
    // The user manager replaced the carrier's user while the scene was created: bind now.
    _user = _userCarrier->Current();
    if (!_user) throw Platform::NullReferenceException("MoveSpeedFromStat: the carrier holds no profile");
    auto& stat =
        _user->GetComponent<Tavrin::Kestrel::Backbone::Users::Components::StatsComponent>().Find<float>(
            _stat);
    // Applied by hand first, so the speed is right before the stat's first change.
    Apply(stat.Current().Value());
    _changed = stat.Current().ValueChanged().Connect([this](const float& value) { Apply(value); });
}

// With a factor of 0.5, a stat of 6 gives speed 3. A movement destroyed meanwhile is skipped.
void MoveSpeedFromStat::Apply(float value) {
    if (::CharacterMovement* movement = _movement.Get()) movement->SetSpeed(value * _speedPerStatUnit);
}

void MoveSpeedFromStat::OnDestroy() {
    // The handler captures this, so it has to be disconnected before the component goes, and
    // before the user it listens to is released.
    _changed.Reset();
    _user.reset();
}

}  // namespace Orchardly::Game::Shop
