#pragma once

#include <glm/vec3.hpp>

#include "backbone/reactive/reactive.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

/// The follow camera. On creation it fixes its movement plane (horizontal, through its own
/// position) and snaps over the character; every frame while `IsControlling` holds it closes
/// the fraction frame time × `_speed` (at most all) of the way to its goal. It never turns.
/// Minigames and stations disable it while they place the camera themselves.
class CameraMovement : public Platform::Component {
public:
    struct Plane {
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        float distance = 0.0f;
    };

    CameraMovement();

    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<bool>& IsControlling() { return _isControlling; }
    /// The point of the movement plane on the line of sight back from `target`, plus `offset`.
    /// Fails with "Camera plane was not reached" when that line never meets the plane.
    glm::vec3 GetCameraPoint(const Platform::Transform& target, const glm::vec3& offset) const;
    glm::vec3 GetCameraPointWithDefaultOffset(const Platform::Transform& target) const {
        return GetCameraPoint(target, _offset);
    }
    const Plane& MovementPlane() const { return _cameraMovementPlane; }

    void SetCameraTransform(Platform::Transform* node) { _cameraTransform = node; }
    void SetCharacterTransform(Platform::Transform* node) { _characterTransform = node; }
    void SetOffset(const glm::vec3& offset) { _offset = offset; }
    void SetSpeed(float speed) { _speed = speed; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_cameraTransform", &CameraMovement::_cameraTransform);
        f.Add("_characterTransform", &CameraMovement::_characterTransform);
        f.Add("_offset", &CameraMovement::_offset);
        f.Add("_speed", &CameraMovement::_speed);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    const Platform::Transform& CameraNode() const;
    // The frame update logs a failure once, not every frame, until the camera finds its
    // point again.
    void ReportOnce(const std::exception& error);

    Platform::Ref<Platform::Transform> _cameraTransform;
    Platform::Ref<Platform::Transform> _characterTransform;
    glm::vec3 _offset{0.0f, 0.0f, -5.0f};
    float _speed = 1.0f;
    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<bool> _isControlling{true};
    Plane _cameraMovementPlane;
    bool _failureReported = false;
};
