#pragma once

#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Internal::Scripts::UI {

/// On the layer the interaction buttons float in: the HUD's rows (the balance, the hint, the
/// gear...) that a button keeps clear of, wherever its station stands on the screen.
///
///     {"_type": "HudClearance", "_keepClearOf": ["Canvas/CoinBalance", "Canvas/TutorialOverlay/Hint"]}
class HudClearance : public Platform::Component {
public:
    /// Where the listed elements draw now, in screen pixels: only shown ones (active, not faded
    /// out); a listed element that draws nothing itself stands for its shown children.
    std::vector<Platform::UiRect> ShownRects() const;

    std::vector<Platform::Ref<Platform::SceneObject>>& KeepClearOf() { return _keepClearOf; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_keepClearOf", &HudClearance::_keepClearOf);
    }

private:
    std::vector<Platform::Ref<Platform::SceneObject>> _keepClearOf;
};

}  // namespace Internal::Scripts::UI
