#pragma once

#include "platform/scene/component.hpp"

namespace Platform {

/// Fades and gates a whole UI subtree (a panel) at once.
///
/// - `Alpha` (0..1) multiplies the alpha of every graphic on its object and below.
/// - `BlocksInput`: while it holds and the group is visible (alpha above 0), the panel takes
///   part in taps: its buttons and joysticks get the taps that land on them, and a tap on the
///   rest of the panel's rectangle stops there instead of reaching what lies below. While it
///   is off, or once the alpha is 0, taps pass through the whole panel as if it weren't
///   there (its buttons included): a faded-out panel never swallows taps.
///
/// A disabled group component has no effect.
///
///     panel.SetBlocksInput(true);   // fading in: take taps at once
///     panel.SetAlpha(1.0f);
class UiGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    /// Kept within 0..1 (a value that isn't a number counts as 0).
    void SetAlpha(float alpha);
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks) { _blocksInput = blocks; }
    /// True when taps pass through this group's subtree (off, or faded to 0).
    bool LetsInputThrough() const;

    /// The product of the alphas of the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const SceneObject& object);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_alpha", &UiGroup::_alpha);
        f.Add("_blocksInput", &UiGroup::_blocksInput);
    }

private:
    float _alpha = 1.0f;
    bool _blocksInput = true;
};

}  // namespace Platform
