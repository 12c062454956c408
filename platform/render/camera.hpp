#pragma once

#include "platform/scene/component.hpp"

namespace Platform {

/// A perspective camera on its node (looking along the node's forward axis).
class Camera : public Component {
public:
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_fieldOfView", &Camera::_fieldOfView);
        f.Add("_nearClip", &Camera::_nearClip);
        f.Add("_farClip", &Camera::_farClip);
    }

private:
    float _fieldOfView = 60.0f;  // vertical, degrees
    float _nearClip = 0.1f;
    float _farClip = 200.0f;
};

}  // namespace Platform
