/*
 * Feeds a profile stat into a character's walking speed: OnStart subscribes Apply through the
 * follower, and Apply scales each value it is given.
 */
#include "game/shop/move_speed_from_stat.hpp"

#include <cmath>
#include <string>

#include "backbone/stats/float_stat_model.hpp"
#include "game/characters/character_movement.hpp"
#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_object.hpp"

namespace Orchardly::Game::Shop {

void MoveSpeedFromStat::Validate() {
    // The first failing field in this order is the one reported; isfinite also turns away NaN and
    // infinity.
    const char* missing = !_userCarrier      ? "_userCarrier"
                          : !_stat           ? "_stat"
                          : !_movement.Get() ? "_movement"
                          : !(std::isfinite(_speedPerStatUnit) && _speedPerStatUnit > 0.0f)
                              ? "_speedPerStatUnit"
                              : nullptr;
    if (missing) throw Platform::AuthoringError(missing, "must be set (a factor above 0)");
}

void MoveSpeedFromStat::OnStart() {
    _follower.Start(*_userCarrier, _stat, "MoveSpeedFromStat", [this](float value) { Apply(value); });
}

void MoveSpeedFromStat::Apply(float value) {
    // A value of 1.5 with a factor of 4 gives speed 6.
    if (::CharacterMovement* movement = _movement.Get()) movement->SetSpeed(value * _speedPerStatUnit);
}

void MoveSpeedFromStat::OnDestroy() {
    // The callback holds this, so following ends with the component.
    _follower.Stop();
}

}  // namespace Orchardly::Game::Shop
