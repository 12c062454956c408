/*
 * Turns the joystick's direction into a controller move, a facing and an animation flag every
 * frame. Without a joystick the direction stays zero, but the controller is still pressed to the
 * ground. A missing controller or animator skips only its own part.
 */
#include "game/characters/character_movement.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene.hpp"

int CharacterMovement::Run() {
    // The name is hashed once, on the first call.
    static const int id = Platform::Animator::StringToHash("Run");
    return id;
}

void CharacterMovement::OnStart() {
    _animator = GetComponent<Platform::Animator>();
}

void CharacterMovement::OnUpdate() {
    glm::vec3 direction(0.0f);
    if (auto* joystick = _joystick.Get())
        direction = glm::vec3(joystick->Horizontal(), 0.0f, joystick->Vertical());
    const float length = glm::length(direction);
    // The stick sets the direction only: any deflection walks at full speed.
    direction = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    const bool moving = glm::length(direction) > 0.0f;
    const float step = _speed * static_cast<float>(GetScene().GetTime().DeltaTime());
    if (auto* controller = _characterController.Get()) {
        controller->Move(glm::vec3(direction.x * step, kGroundPress, direction.z * step));
        // Turned only while moving: a zero direction defines no rotation, and the character keeps
        // its last facing when the stick is released.
        if (moving)
            controller->GetTransform().SetRotation(glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (auto* animator = _animator.Get()) animator->SetBool(Run(), moving);
}
