#pragma once

#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

/// One swaying tree with its own drawn speeds, amplitudes (degrees) and wind direction.
struct SwingingTree {
    Platform::Ref<Platform::Transform> tree;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float maxAngleX = 0.0f;
    float maxAngleY = 0.0f;
    float direction = 0.0f;
};

/// Sways the direct children of its node in the wind: before the first frame each child draws
/// its own speed, amplitude and direction around the settings; every frame its world rotation
/// is set from a sine of the game time.
class TreeSwinger : public Platform::Component {
public:
    float swingSpeedX = 0.0f;
    float swingSpeedRandomnessX = 0.0f;
    float swingSpeedY = 0.0f;
    float swingSpeedRandomnessY = 0.0f;
    float swingMaxAngleX = 0.0f;
    float swingMaxAngleRandomnessX = 0.0f;
    float swingMaxAngleY = 0.0f;
    float swingMaxAngleRandomnessY = 0.0f;
    float direction = 0.0f;
    float directionRandomness = 0.0f;
    bool enableYAxisSwinging = false;

    const std::vector<SwingingTree>& Trees() const { return trees; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("swingSpeedX", &TreeSwinger::swingSpeedX);
        f.Add("swingSpeedRandomnessX", &TreeSwinger::swingSpeedRandomnessX);
        f.Add("swingSpeedY", &TreeSwinger::swingSpeedY);
        f.Add("swingSpeedRandomnessY", &TreeSwinger::swingSpeedRandomnessY);
        f.Add("swingMaxAngleX", &TreeSwinger::swingMaxAngleX);
        f.Add("swingMaxAngleRandomnessX", &TreeSwinger::swingMaxAngleRandomnessX);
        f.Add("swingMaxAngleY", &TreeSwinger::swingMaxAngleY);
        f.Add("swingMaxAngleRandomnessY", &TreeSwinger::swingMaxAngleRandomnessY);
        f.Add("direction", &TreeSwinger::direction);
        f.Add("directionRandomness", &TreeSwinger::directionRandomness);
        f.Add("enableYAxisSwinging", &TreeSwinger::enableYAxisSwinging);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<SwingingTree> trees;
};
