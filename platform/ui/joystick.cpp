/*
 * Turns one finger, or key axes while no finger holds, into the stored axes and a knob position.
 * OnPointerDown captures a finger and passes its point to Follow, as do later drags with the same
 * id; lifting, cancelling or disabling leads to Release, which falls back to the keys through
 * ShowKeys. Follow and ShowKeys both write `_input` and the knob, so `_held` keeps key changes
 * from overriding the finger.
 */
#include "platform/ui/joystick.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Platform {
namespace {

bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Joystick::OnCreate() {
    if (_mode == JoystickMode::Dynamic) ShowBase(false);
}

void Joystick::OnEnable() {
    EnabledJoysticks::Of(GetScene()).Add(*this);
}

void Joystick::OnDisable() {
    if (auto* enabled = GetScene().GetSystem<EnabledJoysticks>()) enabled->Remove(*this);
    // Cleared before Release, because Release shows the keys: axes left here would stay in
    // `_input` while the joystick is disabled.
    _keyAxes = glm::vec2(0.0f);
    Release();
}

void Joystick::SetMode(JoystickMode mode) {
    _mode = mode;
    ShowBase(mode == JoystickMode::Fixed || _held);
}

void Joystick::SetBackground(RectTransform* background) {
    _background = background;
    if (_mode == JoystickMode::Dynamic) ShowBase(_held);
}

void Joystick::ShowBase(bool shown) {
    if (RectTransform* base = _background.Get()) base->Owner().SetActive(shown);
}

glm::vec2 Joystick::BaseLocal() const {
    // The last landing point is kept after release, so it outranks the background until the next
    // press moves it.
    if (_mode == JoystickMode::Dynamic && _hasDynamicBase) return _dynamicBase;
    if (RectTransform* base = _background.Get()) {
        // Goes through world space because the base has a node of its own, and takes the
        // rectangle's centre since its pivot may lie elsewhere.
        glm::vec3 world = base->GetTransform().TransformPoint(glm::vec3(base->Rect().Center(), 0.0f));
        return glm::vec2(GetTransform().InverseTransformPoint(world));
    }
    if (auto* area = GetComponent<RectTransform>()) return area->Rect().Center();
    return glm::vec2(0.0f);
}

glm::vec2 Joystick::BaseScreenPosition() const {
    return glm::vec2(GetTransform().TransformPoint(glm::vec3(BaseLocal(), 0.0f)));
}

glm::vec2 Joystick::ScreenPointForAxes(const glm::vec2& axes) const {
    glm::vec2 cut = axes;
    float length = glm::length(cut);
    if (length > 1.0f) cut /= length;
    glm::vec2 local = BaseLocal() + cut * _radius;
    return glm::vec2(GetTransform().TransformPoint(glm::vec3(local, 0.0f)));
}

bool Joystick::OnPointerDown(const PointerEvent& event) {
    if (_held) return false;  // the thumb that holds it keeps it
    auto* area = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!area || !area->ScreenPointToLocal(event.position, local)) return false;
    _held = true;
    _pointerId = event.pointerId;
    if (_mode == JoystickMode::Dynamic) {
        // Must be set before Follow, which measures from BaseLocal: the landing point becomes the
        // centre, so the press itself reads 0.
        _dynamicBase = local;
        _hasDynamicBase = true;
        if (RectTransform* base = _background.Get()) {
            ShowBase(true);
            const Transform& node = GetTransform();
            base->SetPosition(node.TransformPoint(glm::vec3(local, 0.0f)));
        }
    }
    Follow(event.position);
    return true;
}

void Joystick::OnPointerDrag(const PointerEvent& event) {
    if (_held && event.pointerId == _pointerId) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (_held && event.pointerId == _pointerId) Release();
}

void Joystick::OnPointerCancel(const PointerEvent& event) {
    OnPointerUp(event);
}

void Joystick::Follow(const glm::vec2& screen) {
    const Transform& node = GetTransform();
    glm::vec3 local3 = node.InverseTransformPoint({screen.x, screen.y, node.Position().z});
    glm::vec2 offset = glm::vec2(local3) - BaseLocal();
    glm::vec2 raw = _radius > 0.0f ? offset / _radius : glm::vec2(0.0f);
    if (!Finite(raw)) raw = glm::vec2(0.0f);
    float length = glm::length(raw);
    if (length > 1.0f) {
        raw /= length;
        length = 1.0f;
    }
    // With radius 110, an offset of (132, 176) gives (1.2, 1.6), cut to (0.6, 0.8), and the knob
    // goes to (66, 88). An offset of (5.5, 0) gives 0.05, under a dead zone of 0.1: the axes read
    // 0 but the knob still moves 5.5.
    _input = length < _deadZone ? glm::vec2(0.0f) : raw;
    if (RectTransform* knob = _handle.Get()) knob->SetAnchoredPosition(raw * _radius);
}

void Joystick::Release() {
    _held = false;
    if (_mode == JoystickMode::Dynamic) ShowBase(false);
    ShowKeys();
}

void Joystick::SetKeyAxes(const glm::vec2& axes) {
    if (!IsActiveAndEnabled()) return;
    glm::vec2 cut = Finite(axes) ? axes : glm::vec2(0.0f);
    float length = glm::length(cut);
    if (length > 1.0f) cut /= length;
    if (cut == _keyAxes) return;
    // Stored even while a finger holds it, so Release can show keys that are still down.
    _keyAxes = cut;
    if (!_held) ShowKeys();
}

void Joystick::ShowKeys() {
    _input = glm::length(_keyAxes) < _deadZone ? glm::vec2(0.0f) : _keyAxes;
    if (RectTransform* knob = _handle.Get()) knob->SetAnchoredPosition(_keyAxes * _radius);
}

void EnabledJoysticks::Add(Joystick& joystick) {
    if (std::find(_joysticks.begin(), _joysticks.end(), &joystick) == _joysticks.end())
        _joysticks.push_back(&joystick);
}

void EnabledJoysticks::Remove(const Component& joystick) {
    // Compares addresses as Component, since ComponentDestroyed passes on whatever component it is
    // given; one that isn't listed changes nothing.
    _joysticks.erase(
        std::remove_if(_joysticks.begin(), _joysticks.end(),
                       [&](const Joystick* j) { return static_cast<const Component*>(j) == &joystick; }),
        _joysticks.end());
}

void EnabledJoysticks::ComponentDestroyed(Component& component) {
    Remove(component);
}

}  // namespace Platform
