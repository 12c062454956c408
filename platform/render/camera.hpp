#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/ray.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

/// A perspective camera on its node, looking along the node's forward axis (+Z) with the
/// node's up (+Y) at the top of the picture. Its picture fills the scene's `Screen`.
///
/// Screen points are pixels from the bottom-left corner (x right, y up); the third coordinate
/// of a screen point is the depth: the distance in world units in front of the camera along
/// its forward axis (negative behind it).
///
///     Camera* camera = Camera::Main(scene);
///     glm::vec3 onScreen = camera->WorldToScreenPoint(station.Position() + glm::vec3(0, 1.5f, 0));
///     Ray ray = camera->ScreenPointToRay({tap.x, tap.y});
class Camera : public Component {
public:
    /// The scene's main camera: the first active, enabled camera marked main, in scene order
    /// (roots in creation order, each tree depth first); null when there is none.
    static Camera* Main(const Scene& scene);

    /// Vertical field of view in degrees (kept within 1..179).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return _nearClip; }
    void SetNearClip(float distance) { _nearClip = distance; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float distance) { _farClip = distance; }
    /// Whether `Main` may pick this camera (true by default; a scene's one camera is its main).
    bool IsMain() const { return _isMain; }
    void SetIsMain(bool value) { _isMain = value; }

    /// Width over height of the scene's screen.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    /// World to camera space: x right, y up, z forward (depth), no scale.
    glm::mat4 ViewMatrix() const;
    /// Camera space to clip space in the OpenGL convention (depth -1..1 from near to far).
    glm::mat4 ProjectionMatrix() const;

    /// A world point as (pixel x, pixel y, depth). Points behind the camera come out mirrored
    /// with a negative depth; test the depth before showing anything there.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The world point at pixel (x, y) and the given depth; the inverse of WorldToScreenPoint.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the camera's position through pixel (x, y).
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_fieldOfView", &Camera::_fieldOfView);
        f.Add("_nearClip", &Camera::_nearClip);
        f.Add("_farClip", &Camera::_farClip);
        f.Add("_isMain", &Camera::_isMain);
    }

private:
    float _fieldOfView = 60.0f;  // vertical, degrees
    float _nearClip = 0.1f;
    float _farClip = 200.0f;
    bool _isMain = true;
};

}  // namespace Platform
