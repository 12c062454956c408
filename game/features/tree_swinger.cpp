/*
 * Sways each direct child of the node with a sine of the time since start. OnStart draws the
 * settings of each child once, and OnUpdate computes the rotation afresh from them, so no error
 * builds up between frames. Children added after OnStart are not swayed.
 */
#include "game/features/tree_swinger.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/transform.hpp"

namespace {

// A value of 2 with deviation 0.5 gives a result from 1.5 to 2.5.
float Around(float value, float deviation) {
    return value + Platform::Random::Range(-deviation, deviation);
}

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void TreeSwinger::OnStart() {
    for (Platform::Transform* child : GetTransform().Children()) {
        SwingingTree entry;
        entry.tree = child;
        // The five draws, in this order, for every tree.
        entry.speedX = Around(swingSpeedX, swingSpeedRandomnessX);
        entry.speedY = Around(swingSpeedY, swingSpeedRandomnessY);
        entry.maxAngleX = Around(swingMaxAngleX, swingMaxAngleRandomnessX);
        entry.maxAngleY = Around(swingMaxAngleY, swingMaxAngleRandomnessY);
        entry.direction = Around(direction, directionRandomness);
        trees.push_back(entry);
    }
}

void TreeSwinger::OnUpdate() {
    const float t = static_cast<float>(GetScene().GetTime().TimeSinceStart());
    for (const SwingingTree& entry : trees) {
        Platform::Transform* tree = entry.tree.Get();
        if (!tree) continue;
        // Speed is in radians per second: with speed 2 and amplitude 10, the tilt peaks at 10
        // degrees at about 0.785 s and repeats every 3.14 s.
        const float a = entry.maxAngleX * std::sin(t * entry.speedX);
        // Without Y swinging, the drawn direction serves as a fixed heading in degrees.
        const float b = enableYAxisSwinging ? entry.maxAngleY * std::sin(t * entry.speedY) : entry.direction;
        // The tilt about X is applied first, the turn about the vertical axis after it.
        const glm::quat tilt = glm::angleAxis(a * kDegreesToRadians, glm::vec3(1.0f, 0.0f, 0.0f));
        const glm::quat turn = glm::angleAxis(b * kDegreesToRadians, glm::vec3(0.0f, 1.0f, 0.0f));
        tree->SetRotation(turn * tilt);
    }
}
