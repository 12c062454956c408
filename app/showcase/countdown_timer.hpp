#pragma once

#include <string>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Image;
class TextLabel;
}  // namespace Platform

namespace Showcase {

/// A regrowth-style countdown: `_label` shows the time left as "mm:ss" (whole seconds, rounded
/// up) while `_bar`'s fill amount grows from 0 to 1 over `_duration` seconds of game time; when
/// it runs out it starts over.
class CountdownTimer : public Platform::Component {
public:
    double Remaining() const { return _remaining; }
    /// "mm:ss" for a number of seconds, rounded up to whole seconds (negative counts as 0).
    static std::string Format(double seconds);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_label", &CountdownTimer::_label);
        f.Add("_bar", &CountdownTimer::_bar);
        f.Add("_duration", &CountdownTimer::_duration);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Show();

    Platform::Ref<Platform::TextLabel> _label;
    Platform::Ref<Platform::Image> _bar;
    float _duration = 70.0f;
    double _remaining = 0.0;
};

}  // namespace Showcase
