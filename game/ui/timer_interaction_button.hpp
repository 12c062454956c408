#pragma once

#include <string>

#include "game/ui/common_interaction_button.hpp"
#include "platform/time/time_span.hpp"
#include "platform/ui/text_label.hpp"

namespace Internal::Scripts::UI {

/// A button that shows the station's icon while it may be tapped, and otherwise the time left
/// ("mm:ss"), counting down by the frame time.
class TimerInteractionButton : public CommonInteractionButton {
public:
    /// Stores the time left and stops taps.
    void SetTimeLeft(Platform::TimeSpan duration);
    /// Takes taps again.
    void ResetButton();
    Platform::TimeSpan LeftDuration() const { return _leftDuration; }

    /// Minutes and whole seconds of the span's absolute value, each as two digits: "01:05".
    static std::string FormatLeft(Platform::TimeSpan span);

    void SetText(Platform::TextLabel* text) { _text = text; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractionButton::DescribeFields(f);
        f.Add("_text", &TimerInteractionButton::_text);
    }

protected:
    void OnUpdate() override;

private:
    Platform::Ref<Platform::TextLabel> _text;
    Platform::TimeSpan _leftDuration{0};
};

}  // namespace Internal::Scripts::UI
