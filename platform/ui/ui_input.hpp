#pragma once

#include <glm/vec2.hpp>

namespace Platform {

class Component;
class PointerHandler;
class Scene;
class SceneObject;

/// What a press at one screen point reaches.
struct UiHit {
    /// The button or joystick that takes it, or null.
    Component* target = nullptr;
    PointerHandler* handler = nullptr;
    /// True when a blocking panel stopped it (nothing below gets it).
    bool blocked = false;
    /// The press landed on UI (a handler or a blocking panel): the world below is not meant.
    bool OverUi() const { return target || blocked; }
};

/// How taps find their way through the UI. Canvases are searched from the top one down
/// (`Canvas::InDrawOrder`), each from its topmost element down (later siblings over earlier
/// ones, children over their parent):
///
/// 1. Objects that are inactive are skipped with everything below them, and so is the subtree
///    of a `UiGroup` that lets input through (blocking off, or faded to alpha 0).
/// 2. The first element whose rectangle holds the point and that carries a pointer handler
///    accepting presses (an active, enabled, interactable `Button`; an active, enabled
///    `Joystick`) takes the press.
/// 3. Before that, if the point is in the rectangle of a visible `UiGroup` that blocks input,
///    the press stops there: nothing below it (inside the group's parent, lower canvases, the
///    world) gets it.
/// 4. Anything else (images, labels, non-interactable buttons outside blocking panels) lets
///    the press through to what lies below.
class UiInput {
public:
    static UiHit HitTest(const Scene& scene, const glm::vec2& screen);
    /// True when presses can reach the object: it is active, under an active, enabled canvas,
    /// and no group on it or above lets input through.
    static bool IsReachable(const SceneObject& object);
};

}  // namespace Platform
