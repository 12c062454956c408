/*
 * Routes a finger's press, moves and release to the UI component that accepted the press, then
 * raises the matching event for other listeners. The press does the only hit test and stores the
 * accepting component in the finger's map entry; later calls go by that entry, so a drag that
 * leaves the component still reaches it. Handlers run inside these calls and may call back in, so
 * an entry is added before the press handler runs and erased before the release or cancel handler
 * does.
 */
#include "platform/input/pointer_input.hpp"

#include <cmath>

#include "platform/ui/ui_input.hpp"

namespace Platform {
namespace {

bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// Null when no component took the press, so callers check before using it.
PointerHandler* PointerInput::HandlerOf(const Finger& finger) {
    return dynamic_cast<PointerHandler*>(finger.target.Get());
}

PointerEvent PointerInput::EventOf(int pointerId, const Finger& finger) const {
    return {pointerId, finger.position, finger.pressPosition};
}

void PointerInput::Press(int pointerId, const glm::vec2& position) {
    if (!Finite(position)) return;
    if (IsDown(pointerId)) {
        Move(pointerId, position);
        return;
    }
    Finger finger;
    finger.position = finger.pressPosition = position;
    UiHit hit = UiInput::HitTest(_scene, position);
    finger.overUi = hit.OverUi();
    _fingers[pointerId] = finger;
    PointerEvent event = EventOf(pointerId, finger);
    if (hit.handler && hit.handler->OnPointerDown(event)) {
        // The handler may have lifted this finger and erased its entry, so it is looked up afresh.
        auto found = _fingers.find(pointerId);
        if (found != _fingers.end()) found->second.target = hit.target;
    }
    Pressed.Invoke(event, finger.overUi);
}

void PointerInput::Move(int pointerId, const glm::vec2& position) {
    auto found = _fingers.find(pointerId);
    if (found == _fingers.end() || !Finite(position)) return;
    found->second.position = position;
    PointerEvent event = EventOf(pointerId, found->second);
    if (PointerHandler* handler = HandlerOf(found->second)) handler->OnPointerDrag(event);
    Moved.Invoke(event);
}

void PointerInput::Release(int pointerId, const glm::vec2& position) {
    auto found = _fingers.find(pointerId);
    // A non-finite position leaves the finger down, still holding its target, until a valid
    // release or a cancel.
    if (found == _fingers.end() || !Finite(position)) return;
    found->second.position = position;
    // Copied because the erase destroys the entry.
    Finger finger = found->second;
    _fingers.erase(found);  // before the handler runs: a click may press again
    PointerEvent event = EventOf(pointerId, finger);
    if (PointerHandler* handler = HandlerOf(finger)) handler->OnPointerUp(event);
    Released.Invoke(event);
}

void PointerInput::Cancel(int pointerId) {
    auto found = _fingers.find(pointerId);
    if (found == _fingers.end()) return;
    Finger finger = found->second;
    _fingers.erase(found);
    // Listeners of Released hear nothing of a cancelled finger.
    if (PointerHandler* handler = HandlerOf(finger)) handler->OnPointerCancel(EventOf(pointerId, finger));
}

void PointerInput::CancelAll() {
    // Cancel erases from the map, so the ids are gathered first; one that a handler has already
    // removed is then skipped by Cancel.
    std::vector<int> ids;
    for (const auto& [id, finger] : _fingers)
        ids.push_back(id);
    for (int id : ids)
        Cancel(id);
}

void PointerInput::Tap(int pointerId, const glm::vec2& position) {
    // For a finger already down this is a move, and the release then goes to its earlier target.
    Press(pointerId, position);
    Release(pointerId, position);
}

glm::vec2 PointerInput::Position(int pointerId) const {
    auto found = _fingers.find(pointerId);
    return found == _fingers.end() ? glm::vec2(0.0f) : found->second.position;
}

Component* PointerInput::Target(int pointerId) const {
    auto found = _fingers.find(pointerId);
    return found == _fingers.end() ? nullptr : found->second.target.Get();
}

}  // namespace Platform
