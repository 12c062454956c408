#pragma once

#include "platform/animation/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"

/// Walks the character along the joystick's direction at `_speed`, whatever the stick's
/// deflection, turns it to face the way it walks and sets the animation flag "Run".
class CharacterMovement : public Platform::Component {
public:
    /// The animation flag that says the character is walking.
    static int Run();
    /// Pressed to the ground by this much every frame, whatever the frame time.
    static constexpr float kGroundPress = -0.1f;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    void SetJoystick(Platform::Joystick* joystick) { _joystick = joystick; }
    void SetCharacterController(Platform::CharacterController* controller) {
        _characterController = controller;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_joystick", &CharacterMovement::_joystick);
        f.Add("_speed", &CharacterMovement::_speed);
        f.Add("_characterController", &CharacterMovement::_characterController);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Platform::Ref<Platform::Joystick> _joystick;
    float _speed = 1.0f;
    Platform::Ref<Platform::CharacterController> _characterController;
    Platform::Ref<Platform::Animator> _animator;
};
