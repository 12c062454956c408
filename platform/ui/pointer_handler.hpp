#pragma once

#include <glm/vec2.hpp>

namespace Platform {

/// One finger (or the mouse) at one moment, in screen pixels from the bottom-left corner.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    /// Where this finger went down.
    glm::vec2 pressPosition{0.0f};
};

/// A UI component that takes fingers: buttons and joysticks. The pointer input routes a press
/// to the topmost handler under the finger (see `UiInput`); a handler that captures it gets
/// that finger's drags and its release, wherever they happen, until the finger lifts.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// Whether it takes presses now (active, enabled, and for a button interactable).
    virtual bool AcceptsPointer() const = 0;
    /// A finger went down on it; true captures the finger. A press that isn't captured is
    /// still used up: it reaches nothing below.
    virtual bool OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerDrag(const PointerEvent& event) { (void)event; }
    /// The captured finger lifted.
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    /// The captured finger was lost without a release (the app paused, the handler vanished).
    virtual void OnPointerCancel(const PointerEvent& event) { (void)event; }
};

}  // namespace Platform
