/*
 * Counts down by the scene's frame time, wraps round at zero and pushes the result to the label
 * and bar.
 */
#include "app/showcase/countdown_timer.hpp"

#include <cmath>
#include <cstdio>

#include "platform/scene/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"

namespace Showcase {

std::string CountdownTimer::Format(double seconds) {
    // 61.2 rounds up to 62 and gives "01:02". Subtracting 1e-9 keeps a tiny floating-point excess
    // over 3 from showing as 4. NaN and infinity give "00:00".
    long whole = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long>(std::ceil(seconds - 1e-9)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

void CountdownTimer::OnCreate() {
    _remaining = _duration;
    Show();
}

void CountdownTimer::OnUpdate() {
    // Without a positive duration the loop below could not end.
    if (!(_duration > 0.0f)) return;
    _remaining -= GetScene().GetTime().DeltaTime();
    // A loop, because a long frame can span several rounds: with 70, -75 becomes -5, then 65.
    while (_remaining <= 0.0)
        _remaining += _duration;
    Show();
}

void CountdownTimer::Show() {
    if (Platform::TextLabel* label = _label.Get()) label->SetText(Format(_remaining));
    if (Platform::Image* bar = _bar.Get())
        bar->SetFillAmount(_duration > 0.0f ? static_cast<float>(1.0 - _remaining / _duration) : 1.0f);
}

}  // namespace Showcase
