/*
 * Turns presses into clicks and runs a click's bindings. A release checks the button's state, its
 * reachability and the rectangle afresh before it calls Click, which code may also call directly.
 * Handlers added in code are wrapped when they are added, while authored ones are guarded inside
 * Click.
 */
#include "platform/ui/button.hpp"

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_input.hpp"

namespace Platform {

namespace {

// A binding that fails is logged; the others still run.
std::function<void()> Logged(std::function<void()> handler) {
    return [handler = std::move(handler)] {
        try {
            // An empty handler throws std::bad_function_call here, so it is logged at click time,
            // not refused when added.
            handler();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    };
}

}  // namespace

Button::BindingId Button::AddListener(std::function<void()> handler) {
    return _clicked.Subscribe(Logged(std::move(handler)));
}

Event<>::Connection Button::Connect(std::function<void()> handler) {
    return _clicked.Connect(Logged(std::move(handler)));
}

void Button::AddAuthoredBinding(ClickBinding binding) {
    if (!binding.target) throw ArgumentException("A click binding must name its target component");
    // Resolved before the list changes: an unknown name throws and leaves _onClick as it was.
    binding.invoke = NamedActions::Find(*binding.target.Get(), binding.action);
    if (!binding.invoke)
        throw ArgumentException(NamedActions::NoSuchAction(*binding.target.Get(), binding.action));
    _onClick.push_back(std::move(binding));
}

bool Button::RemoveListener(BindingId id) {
    return _clicked.Unsubscribe(id);
}

void Button::RemoveAllListeners() {
    for (SubscriptionId id : _clicked.Subscriptions())
        _clicked.Unsubscribe(id);
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Held presses are forgotten, so IsPressed turns false at once; a later release finds zero and
    // leaves it there.
    if (!interactable) _pressCount = 0;
}

bool Button::AcceptsPointer() const {
    return _interactable && IsActiveAndEnabled();
}

bool Button::Click() {
    if (!AcceptsPointer()) return false;
    // Counted before the handlers run, so one that reads ClickCount sees this click included.
    ++_clickCount;
    // The authored list as it stood when the click began.
    std::vector<ClickBinding> authored = _onClick;
    // Looping over the copy stays valid when a handler calls AddAuthoredBinding, which may
    // reallocate _onClick.
    for (const auto& binding : authored) {
        Component* target = binding.target.Get();
        if (!target) continue;
        try {
            binding.invoke(*target);  // resolved when the binding was read or added
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    _clicked.Invoke();
    return true;
}

bool Button::OnPointerDown(const PointerEvent&) {
    ++_pressCount;
    return true;
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Lowered before the early return, so a release that clicks nothing still ends its press. With
    // two fingers down, 2 becomes 1 and IsPressed stays true.
    if (_pressCount > 0) --_pressCount;
    auto* rect = GetComponent<RectTransform>();
    if (!AcceptsPointer() || !rect || !UiInput::IsReachable(Owner())) return;
    if (rect->ContainsScreenPoint(event.position)) Click();
}

void Button::OnPointerCancel(const PointerEvent&) {
    if (_pressCount > 0) --_pressCount;
}

void Button::OnDisable() {
    _pressCount = 0;
}

}  // namespace Platform
