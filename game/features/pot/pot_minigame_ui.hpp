#pragma once

#include "platform/core/object.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::UI::Minigames::PotMinigame {

/// The pot panel with its own joystick. While the pot's mix runs it is shown and takes every
/// touch on the screen (the farm's joystick and buttons below it get none); otherwise it is
/// invisible and lets every touch through (its template starts it so). While the player stirs,
/// its hint counts the turns ("Stir clockwise! 3 / 14"); when the stirring ends the joystick
/// and the hint go, the panel still taking the touches until the pot gives the farm back.
class PotMinigameUi : public Platform::Component {
public:
    static constexpr const char* kTurnsKey = "pot.hint.turns";

    /// Shows the panel with its joystick and hint; it blocks input.
    void Initialize();
    /// Hides the panel; it stops blocking input.
    void Disable();
    /// The hint's count of turns made out of `turns`.
    void ShowTurns(int made, int turns);
    /// The stirring is over: the joystick (letting go) and the hint hide.
    void EndStirring();

    Platform::Ref<Platform::Joystick> Joystick;

    void SetUiGroup(Platform::UiGroup* group) { _uiGroup = group; }
    Platform::UiGroup* UiGroup() const { return _uiGroup.Get(); }
    Platform::LocalizedLabel* Hint() const { return _hintLabel.Get(); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("Joystick", &PotMinigameUi::Joystick).Required();
        f.Add("_uiGroup", &PotMinigameUi::_uiGroup).Required();
        f.Add("_hint", &PotMinigameUi::_hint);
        f.Add("_hintLabel", &PotMinigameUi::_hintLabel);
    }

private:
    void ShowStirring(bool shown);

    Platform::Ref<Platform::UiGroup> _uiGroup;
    // The hint's object and its text (both optional).
    Platform::Ref<Platform::SceneObject> _hint;
    Platform::Ref<Platform::LocalizedLabel> _hintLabel;
};

}  // namespace Internal::Scripts::UI::Minigames::PotMinigame
