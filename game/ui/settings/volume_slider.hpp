#pragma once

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {
class Image;
class RectTransform;
}  // namespace Platform

namespace Internal::Scripts::UI::Settings {

/// A horizontal volume slider. A finger that goes down on its rectangle sets the value from
/// where it lands (0 at the left edge, 1 at the right) and keeps setting it while it drags,
/// wherever it goes, until it lifts; every such change raises `Dragged`. `_fill` (an image
/// whose fill amount is the value) and `_handle` (placed at the value along the slider) show it.
class VolumeSlider : public Platform::Component, public Platform::PointerHandler {
public:
    /// In 0..1.
    float Value() const { return _value; }
    /// Shows `value` kept within 0..1 (a value that isn't a number shows 0) without raising
    /// `Dragged`: the slider shows what the mixer plays, whatever the profile holds.
    void SetValue(float value);
    /// The player moved it, with the new value.
    Platform::Event<float> Dragged;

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
        f.Add("_fill", &VolumeSlider::_fill);
        f.Add("_handle", &VolumeSlider::_handle);
    }

protected:
    void OnCreate() override { Show(); }
    void OnDisable() override { _held = false; }

private:
    void Follow(const Platform::PointerEvent& event);
    void Show();

    float _value = 1.0f;
    Platform::Ref<Platform::Image> _fill;
    Platform::Ref<Platform::RectTransform> _handle;
    bool _held = false;
    int _pointerId = 0;
};

}  // namespace Internal::Scripts::UI::Settings
