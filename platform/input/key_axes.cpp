/*
 * Turns four direction flags into a vector of length at most 1 and hands it to the scene's enabled
 * joysticks, sending zero to the unreachable ones instead of skipping them.
 */
#include "platform/input/key_axes.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_input.hpp"

namespace Platform {

glm::vec2 KeyAxes::FromKeys(bool left, bool right, bool down, bool up) {
    glm::vec2 axes(static_cast<float>(right) - static_cast<float>(left),
                   static_cast<float>(up) - static_cast<float>(down));
    float length = glm::length(axes);
    // Right and up give (1, 1), length about 1.414, hence (0.707, 0.707); with no keys the length
    // 0 is never divided by.
    return length > 1.0f ? axes / length : axes;
}

void KeyAxes::Set(const glm::vec2& axes) {
    // One NaN or infinite component zeroes both, as a NaN length would slip past the comparison
    // below.
    _axes = std::isfinite(axes.x) && std::isfinite(axes.y) ? axes : glm::vec2(0.0f);
    float length = glm::length(_axes);
    if (length > 1.0f) _axes /= length;
    // Only an active, enabled joystick takes keys: those keep themselves in a list.
    const std::vector<Joystick*>& joysticks = EnabledJoysticks::Of(_scene).List();
    for (std::size_t i = 0; i < joysticks.size(); ++i)
        joysticks[i]->SetKeyAxes(UiInput::IsReachable(joysticks[i]->Owner()) ? _axes : glm::vec2(0.0f));
}

}  // namespace Platform
