#pragma once

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {

class Image;
class RectTransform;

/// A horizontal slider in 0..1. A finger that goes down on its rectangle sets the value from
/// where it lands across the rectangle (0 at the left edge, 1 at the right) and keeps setting
/// it while it drags, wherever it goes, until it lifts. `_fill` (an image whose fill amount
/// is the value) and `_handle` (a rectangle placed at the value along the slider) show it.
///
/// Two events: `ValueChanged` for every change, `Dragged` only for the player's. A view that
/// shows a stored value subscribes to `Dragged` and calls `SetValue` when the store moves, so
/// showing the store never writes it back.
///
///     slider.Dragged.Subscribe([](float value) { volume = value; });
class Slider : public Component, public PointerHandler {
public:
    float Value() const { return _value; }
    /// Kept within 0..1 (a value that isn't a number counts as 0); `ValueChanged` is raised
    /// when the value changes, `Dragged` is not.
    void SetValue(float value);
    Event<float> ValueChanged;
    /// The player moved it, with the new value (after `ValueChanged`).
    Event<float> Dragged;

    void SetFill(Image* fill);
    void SetHandle(RectTransform* handle);

    bool AcceptsPointer() const override { return IsActiveAndEnabled(); }
    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerCancel(const PointerEvent& event) override { OnPointerUp(event); }
    bool IsHeld() const { return _held; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_value", &Slider::_value);
        f.Add("_fill", &Slider::_fill);
        f.Add("_handle", &Slider::_handle);
    }

protected:
    void OnCreate() override;
    void OnDisable() override { _held = false; }

private:
    void Follow(const PointerEvent& event);
    void Show();

    float _value = 0.0f;
    Ref<Image> _fill;
    Ref<RectTransform> _handle;
    bool _held = false;
    int _pointerId = 0;
};

}  // namespace Platform
