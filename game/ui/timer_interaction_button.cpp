/*
 * Swaps a button between its icon and a countdown, with `IsInteractable` as the single switch.
 * `SetTimeLeft` and `ResetButton` only set state; the label and icon follow at the next
 * `OnUpdate`.
 */
#include "game/ui/timer_interaction_button.hpp"

#include <cmath>
#include <cstdio>

#include "platform/scene/scene.hpp"

namespace Internal::Scripts::UI {

void TimerInteractionButton::SetTimeLeft(Platform::TimeSpan duration) {
    _leftDuration = duration;
    IsInteractable.SetValue(false);
}

void TimerInteractionButton::ResetButton() {
    IsInteractable.SetValue(true);
}

std::string TimerInteractionButton::FormatLeft(Platform::TimeSpan span) {
    using namespace std::chrono;
    // Works on the magnitude, so a countdown that has passed zero shows no minus sign.
    const std::int64_t ticks = span.count() < 0 ? -span.count() : span.count();
    const std::int64_t totalSeconds = ticks / 10'000'000;  // truncated, never rounded up
    // For 65.9 seconds, 65 whole seconds remain after the division, giving minute 1 and second 5:
    // "01:05".
    const int minutes = static_cast<int>((totalSeconds / 60) % 60);
    const int seconds = static_cast<int>(totalSeconds % 60);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void TimerInteractionButton::OnUpdate() {
    const bool interactable = IsInteractable.Value();
    if (!interactable) {
        const double milliseconds = std::round(GetScene().GetTime().DeltaTime() * 1000.0);
        _leftDuration -= Platform::TimeSpanFromMilliseconds(milliseconds);
        // Set before the label is activated below, so it never appears with an old time.
        if (auto* text = _text.Get()) text->SetText(FormatLeft(_leftDuration));
    }
    // Icon and label are switched only when their state differs, which avoids a `SetActive` call
    // every frame.
    if (auto* icon = Icon.Get())
        if (icon->Owner().ActiveSelf() != interactable) icon->Owner().SetActive(interactable);
    if (auto* text = _text.Get())
        if (text->Owner().ActiveSelf() == interactable) text->Owner().SetActive(!interactable);
}

}  // namespace Internal::Scripts::UI
