#include "platform/ui/button.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_input.hpp"

namespace Platform {

Button::BindingId Button::AddListener(std::function<void()> handler) {
    return _clicked.Subscribe([handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    });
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
    if (!interactable) _pressCount = 0;
}

bool Button::AcceptsPointer() const {
    return _interactable && IsActiveAndEnabled();
}

bool Button::Click() {
    if (!AcceptsPointer()) return false;
    ++_clickCount;
    // The authored list as it stood when the click began.
    std::vector<ClickBinding> authored = _onClick;
    for (const auto& binding : authored) {
        Component* target = binding.target.Get();
        if (!target) continue;
        try {
            if (!ClickActions::Invoke(*target, binding.action))
                Log::Error("Button '" + Owner().Name() + "': no click action '" + binding.action +
                           "' for its target '" + target->Owner().Name() + "'");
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
