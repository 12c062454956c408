#pragma once

#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class RectTransform;
class Transform;
class UiGroup;
}  // namespace Platform
namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {
class CameraProvider;
}

namespace Orchardly::Game::Tutorial {

/// A UI marker anchored to a point of the world: every frame after all updates it projects its
/// target's position, raised by `_verticalGap`, through the provided camera and places its
/// rectangle there, bouncing `_bounceHeight` reference units up and down once every
/// `_bounceSeconds`. Without a target, or with the target behind the camera, it is hidden
/// (its group's alpha 0); it never takes taps. It keeps clear of the screen's own elements
/// listed in `_keepClearOf` (the balance, the hint): where it would lie on a shown one, it
/// is drawn just below it instead, still above its target's column.
class TutorialMarker : public Platform::Component {
public:
    void SetTarget(Platform::Transform* target) { _target = target; }
    Platform::Transform* Target() const { return _target.Get(); }
    /// True while the marker is drawn.
    bool IsShown() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_cameraProvider", &TutorialMarker::_cameraProvider);
        f.Add("_rect", &TutorialMarker::_rect);
        f.Add("_group", &TutorialMarker::_group);
        f.Add("_verticalGap", &TutorialMarker::_verticalGap);
        f.Add("_bounceHeight", &TutorialMarker::_bounceHeight);
        f.Add("_bounceSeconds", &TutorialMarker::_bounceSeconds);
        f.Add("_keepClearOf", &TutorialMarker::_keepClearOf);
    }

protected:
    /// Refuses the file naming the field when the camera provider, the rectangle or the group
    /// is missing, or when the bounce period is not above 0.
    void Validate() override;
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void KeepClear(Platform::RectTransform& rect) const;

    Tavrin::Kestrel::Backbone::Scriptable::Providers::CameraProvider* _cameraProvider = nullptr;
    Platform::Ref<Platform::RectTransform> _rect;
    Platform::Ref<Platform::UiGroup> _group;
    float _verticalGap = 2.5f;
    float _bounceHeight = 30.0f;
    float _bounceSeconds = 0.8f;
    std::vector<Platform::Ref<Platform::SceneObject>> _keepClearOf;
    Platform::Ref<Platform::Transform> _target;
    double _elapsed = 0.0;
};

}  // namespace Orchardly::Game::Tutorial
