#pragma once

#include <string>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class ParticleEffect;
class TextLabel;
}  // namespace Platform

namespace Showcase {

/// Counts taps: its click action "Count" (bound to a button) adds one, shows
/// "<_prefix><count>" on `_label` and bursts `_burst` anew (each tap's burst scattered its own
/// way, the same in every run).
class TapCounter : public Platform::Component {
public:
    void Count();
    int Taps() const { return _count; }
    /// What the label shows for a number of taps.
    std::string Text() const { return _prefix + std::to_string(_count); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_label", &TapCounter::_label);
        f.Add("_prefix", &TapCounter::_prefix);
        f.Add("_burst", &TapCounter::_burst);
    }

protected:
    void OnCreate() override { Show(); }

private:
    void Show();

    Platform::Ref<Platform::TextLabel> _label;
    std::string _prefix = "Taps: ";
    Platform::Ref<Platform::ParticleEffect> _burst;
    int _count = 0;
};

}  // namespace Showcase
