#pragma once

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {
class Image;
class RectTransform;
}  // namespace Platform

namespace Showcase {

/// A horizontal slider in 0..1. A finger that goes down on its rectangle sets the value from
/// where it lands across the rectangle (0 at the left edge, 1 at the right) and keeps setting
/// it while it drags, wherever it goes, until it lifts. `_fill` (an image whose fill amount
/// is the value) and `_handle` (a rectangle placed at the value along the slider) show it.
///
///     slider.ValueChanged.Subscribe([](float value) { ... });
class Slider : public Platform::Component, public Platform::PointerHandler {
public:
    float Value() const { return _value; }
    /// Kept within 0..1 (a value that isn't a number counts as 0); `ValueChanged` is raised
    /// when the value changes.
    void SetValue(float value);
    Platform::Event<float> ValueChanged;
    void SetFill(Platform::Image* fill);
    void SetHandle(Platform::RectTransform* handle);

    bool AcceptsPointer() const override { return IsActiveAndEnabled(); }
    bool OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerDrag(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;
    void OnPointerCancel(const Platform::PointerEvent& event) override { OnPointerUp(event); }
    bool IsHeld() const { return _held; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_value", &Slider::_value);
        f.Add("_fill", &Slider::_fill);
        f.Add("_handle", &Slider::_handle);
    }

protected:
    void OnCreate() override { Show(); }
    void OnDisable() override { _held = false; }

private:
    void Follow(const Platform::PointerEvent& event);
    void Show();

    float _value = 0.0f;
    Platform::Ref<Platform::Image> _fill;
    Platform::Ref<Platform::RectTransform> _handle;
    bool _held = false;
    int _pointerId = 0;
};

}  // namespace Showcase
