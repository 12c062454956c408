#pragma once

#include <glm/vec2.hpp>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/joystick.hpp"

namespace Showcase {

/// Walks its node over the ground along a joystick's axes, the way the farm's character will:
/// the stick's up is +Z (away from the camera), right is +X. It moves at `_speed` units a
/// second times the stick's push, turns to face where it goes, stays inside the ground
/// rectangle `_areaMin`..`_areaMax` (x, z), and sets the "Run" flag of an `Animator` on its
/// node while it moves.
class StandInMover : public Platform::Component {
public:
    Platform::Joystick* Joystick() const { return _joystick.Get(); }
    void SetJoystick(Platform::Joystick* joystick) { _joystick = joystick; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    void SetArea(const glm::vec2& min, const glm::vec2& max) {
        _areaMin = min;
        _areaMax = max;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_joystick", &StandInMover::_joystick);
        f.Add("_speed", &StandInMover::_speed);
        f.Add("_areaMin", &StandInMover::_areaMin);
        f.Add("_areaMax", &StandInMover::_areaMax);
    }

protected:
    void OnUpdate() override;

private:
    Platform::Ref<Platform::Joystick> _joystick;
    float _speed = 2.5f;
    glm::vec2 _areaMin{-4.0f, -4.0f};
    glm::vec2 _areaMax{4.0f, 4.0f};
};

}  // namespace Showcase
