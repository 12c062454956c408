#pragma once

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::UI::Minigames::PotMinigame {

/// The pot panel with its own joystick. While the pot's mix runs it is shown and takes every
/// touch on the screen (the farm's joystick and buttons below it get none); otherwise it is
/// invisible and lets every touch through (its template starts it so).
class PotMinigameUi : public Platform::Component {
public:
    /// Shows the panel; it blocks input.
    void Initialize();
    /// Hides the panel; it stops blocking input.
    void Disable();

    Platform::Ref<Platform::Joystick> Joystick;

    void SetUiGroup(Platform::UiGroup* group) { _uiGroup = group; }
    Platform::UiGroup* UiGroup() const { return _uiGroup.Get(); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("Joystick", &PotMinigameUi::Joystick).Required();
        f.Add("_uiGroup", &PotMinigameUi::_uiGroup).Required();
    }

private:
    Platform::Ref<Platform::UiGroup> _uiGroup;
};

}  // namespace Internal::Scripts::UI::Minigames::PotMinigame
