#pragma once

#include <functional>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/click_action.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {

/// A tappable control: its object's `RectTransform` is where it can be tapped.
///
/// A click is a finger that goes down on the button (it being the topmost active, enabled,
/// interactable button or joystick there, see `UiInput`) and lifts inside its rectangle while
/// the button still is active, enabled, interactable and not behind a faded-out or
/// non-blocking group. A finger that slides off before lifting clicks nothing. A click runs
/// the authored bindings (`_onClick`) in order, then the bindings added in code in the order
/// they were added. A binding added or removed during a click takes effect from the next
/// click. A binding that fails writes its error to the error log; the others still run.
///
///     Button::BindingId cut = touch.AddListener([this] { FinishStage(); });
///     touch.RemoveListener(cut);       // this one only
///     touch.RemoveAllListeners();      // every binding added in code (authored ones stay)
///     _touch = touch.Connect([this] { FinishStage(); });  // ends with the connection
///     touch.SetInteractable(false);    // taps on it reach nothing (the button stays visible)
class Button : public Component, public PointerHandler {
public:
    using BindingId = SubscriptionId;

    BindingId AddListener(std::function<void()> handler);
    /// A binding added in code that ends when the returned connection is reset or destroyed
    /// (or by `RemoveAllListeners`).
    [[nodiscard]] Event<>::Connection Connect(std::function<void()> handler);
    /// Removes one binding added in code; false when it wasn't there.
    bool RemoveListener(BindingId id);
    /// Removes every binding added in code; authored bindings stay.
    void RemoveAllListeners();
    /// Bindings added in code.
    std::size_t ListenerCount() const { return _clicked.SubscriberCount(); }

    const std::vector<ClickBinding>& AuthoredBindings() const { return _onClick; }
    /// Appends a binding as authored data would; fails with an argument error when the target
    /// is missing or has no action of that name.
    void AddAuthoredBinding(ClickBinding binding);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    /// Clicks the button as a tap would, if it is active, enabled and interactable; returns
    /// whether it clicked.
    bool Click();
    /// Clicks so far.
    int ClickCount() const { return _clickCount; }
    /// True while a finger that went down on it is still down.
    bool IsPressed() const { return _pressCount > 0; }

    bool AcceptsPointer() const override;
    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerCancel(const PointerEvent& event) override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_interactable", &Button::_interactable);
        f.Add("_onClick", &Button::_onClick);
    }

protected:
    void OnDisable() override;

private:
    bool _interactable = true;
    std::vector<ClickBinding> _onClick;
    Event<> _clicked;
    int _clickCount = 0;
    int _pressCount = 0;
};

}  // namespace Platform
