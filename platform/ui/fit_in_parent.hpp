#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.hpp"

namespace Platform {

/// Keeps a UI element (a panel's window) wholly inside its parent, `_margin` reference units
/// clear of each edge: where it is larger it is scaled down evenly (its letters and controls
/// with it), and where it would stick out it is moved in. A tall window designed upright so
/// still shows whole on a screen turned to landscape; where it fits it is left as authored.
/// It places the element every frame after all updates from its authored anchored position,
/// so don't move a fitted element in code.
class FitInParent : public Component {
public:
    float Margin() const { return _margin; }
    void SetMargin(float margin) { _margin = margin; }
    /// Lays the element out now (also done after every frame's updates).
    void Fit();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_margin", &FitInParent::_margin);
    }

protected:
    void OnStart() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

private:
    float _margin = 0.0f;
    glm::vec2 _authored{0.0f};
    bool _captured = false;
};

}  // namespace Platform
