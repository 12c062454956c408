#pragma once

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Showcase {

/// Fades every renderer on `_target` and below (through their own materials) between opaque
/// and `_fadedAlpha` over `_duration` seconds, as stations fade the character out and back in.
/// Its click action "Toggle" turns the fade round, also halfway.
class MaterialFade : public Platform::Component {
public:
    void Toggle() { _faded = !_faded; }
    bool IsFaded() const { return _faded; }
    float Alpha() const { return _alpha; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_target", &MaterialFade::_target);
        f.Add("_fadedAlpha", &MaterialFade::_fadedAlpha);
        f.Add("_duration", &MaterialFade::_duration);
    }

protected:
    void OnUpdate() override;

private:
    Platform::Ref<Platform::SceneObject> _target;
    float _fadedAlpha = 0.15f;
    float _duration = 0.33f;
    float _alpha = 1.0f;
    bool _faded = false;
};

}  // namespace Showcase
