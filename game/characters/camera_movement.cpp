/*
 * Eases the own node towards a point on a fixed horizontal plane from which the camera looks at
 * the character. OnCreate sets the plane at the node's height, and GetCameraPoint supplies the
 * goal both for the first snap and for each frame's step. Only the frame update catches a failure
 * to reach the plane; in OnCreate the exception passes on to the caller.
 */
#include "game/characters/camera_movement.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"

CameraMovement::CameraMovement() = default;

const Platform::Transform& CameraMovement::CameraNode() const {
    return _cameraTransform ? *_cameraTransform : GetTransform();
}

glm::vec3 CameraMovement::GetCameraPoint(const Platform::Transform& target, const glm::vec3& offset) const {
    const glm::vec3 origin = target.Position();
    const glm::vec3 direction = -CameraNode().Forward();
    const glm::vec3& normal = _cameraMovementPlane.normal;
    const float denominator = glm::dot(normal, direction);
    if (std::fabs(denominator) > 1e-6f) {
        // With the plane at height 10 (`distance` -10), a target at height 0 and a backward
        // direction whose y is 0.5, this gives -(0 - 10) / 0.5 = 20. Zero or a negative result
        // means the plane is not ahead on the way back, which fails like a parallel line.
        const float distance = -(glm::dot(normal, origin) + _cameraMovementPlane.distance) / denominator;
        if (distance > 0.0f) return origin + direction * distance + offset;
    }
    throw Platform::InvalidOperationException("Camera plane was not reached");
}

void CameraMovement::OnCreate() {
    // The plane through the own node: points p with dot(up, p) + distance = 0.
    _cameraMovementPlane.normal = glm::vec3(0.0f, 1.0f, 0.0f);
    _cameraMovementPlane.distance = -glm::dot(_cameraMovementPlane.normal, GetTransform().Position());
    if (!_characterTransform) return;
    GetTransform().SetPosition(GetCameraPointWithDefaultOffset(*_characterTransform));
}

void CameraMovement::OnUpdate() {
    if (!_isControlling.Value() || !_characterTransform) return;
    glm::vec3 goal;
    try {
        goal = GetCameraPointWithDefaultOffset(*_characterTransform);
    } catch (const Platform::InvalidOperationException& error) {
        ReportOnce(error);
        return;
    }
    _failureReported = false;
    // At speed 4 a frame of 0.1 s covers 0.4 of the way; one of 0.5 s would give 2 and is held at
    // 1, so the camera cannot overshoot.
    const float t = std::clamp(static_cast<float>(GetScene().GetTime().DeltaTime()) * _speed, 0.0f, 1.0f);
    const glm::vec3 position = GetTransform().Position();
    GetTransform().SetPosition(position + (goal - position) * t);
}

void CameraMovement::ReportOnce(const std::exception& error) {
    if (_failureReported) return;
    _failureReported = true;
    Platform::Log::Exception(error);
}
