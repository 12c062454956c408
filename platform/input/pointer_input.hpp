#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {

/// Fingers and the mouse of one scene, fed by whoever owns the input: the executable (window
/// or browser events), a test, or an `InputScript`. Positions are screen pixels from the
/// bottom-left corner (a window's top-left y must be flipped: y = height - 1 - windowY).
///
/// Each call is handled at once, between frames: a press goes to what `UiInput::HitTest`
/// finds under it (a button or a joystick), which then gets that finger's moves and its
/// release. Several fingers may be down at once; each is followed on its own. The mouse is
/// the finger `kMouse`. A call with a position that isn't a finite number is ignored.
///
///     auto& input = PointerInput::Of(scene);
///     input.Press(0, {200, 300});      // thumb on the joystick
///     input.Move(0, {260, 300});
///     input.Tap(1, touchButtonCentre); // another finger taps a button meanwhile
///     input.Release(0, {260, 300});
class PointerInput : public SceneSystem {
public:
    static constexpr int kMouse = -1;

    explicit PointerInput(Scene& scene) : _scene(scene) {}
    /// The scene's pointer input, added on first use.
    static PointerInput& Of(Scene& scene) { return scene.System<PointerInput>(); }

    /// A finger goes down. Pressing a finger that is already down moves it instead.
    void Press(int pointerId, const glm::vec2& position);
    /// A finger that is down moves (ignored for a finger that isn't down).
    void Move(int pointerId, const glm::vec2& position);
    /// A finger lifts (ignored for a finger that isn't down).
    void Release(int pointerId, const glm::vec2& position);
    /// A finger is lost without a release: what it holds lets go, nothing is clicked.
    void Cancel(int pointerId);
    /// Every finger is lost (the application paused, the window lost focus).
    void CancelAll();
    /// Press and release at one point.
    void Tap(int pointerId, const glm::vec2& position);

    bool IsDown(int pointerId) const { return _fingers.count(pointerId) != 0; }
    std::size_t DownCount() const { return _fingers.size(); }
    /// Where a finger that is down is now; (0, 0) for a finger that isn't.
    glm::vec2 Position(int pointerId) const;
    /// The component that took the finger's press, or null.
    Component* Target(int pointerId) const;

    /// Raised for every press, move and release, after the UI handled it; the flag tells
    /// whether the UI took the press (a handler or a blocking panel), so that world taps can
    /// ignore presses meant for the UI.
    Event<const PointerEvent&, bool> Pressed;
    Event<const PointerEvent&> Moved;
    Event<const PointerEvent&> Released;

private:
    struct Finger {
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<Component> target;
        bool overUi = false;
    };
    static PointerHandler* HandlerOf(const Finger& finger);
    PointerEvent EventOf(int pointerId, const Finger& finger) const;

    Scene& _scene;
    std::map<int, Finger> _fingers;
};

}  // namespace Platform
