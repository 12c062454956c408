/*
 * Converts hue, saturation and value to RGB by finding which sixth of the colour wheel the hue
 * falls in and blending between that sector's two end colours.
 */
#include "platform/random/color_from_hsv.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {

Color ColorFromHsv(float h, float s, float v, float a) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    float hue = h - std::floor(h);  // wraps, so 1 is red again
    float sector = hue * 6.0f;
    int index = static_cast<int>(sector);
    if (index >= 6) index = 0;
    float f = sector - static_cast<float>(index);
    float p = v * (1.0f - s);
    // `q` falls and `t` rises across a sector. Hue 0.25 at full saturation and value gives sector
    // 1, `f` 0.5 and the colour (0.5, 1, 0).
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (index) {
        case 0:
            return Color{v, t, p, a};
        case 1:
            return Color{q, v, p, a};
        case 2:
            return Color{p, v, t, a};
        case 3:
            return Color{p, q, v, a};
        case 4:
            return Color{t, p, v, a};
        default:
            return Color{v, p, q, a};
    }
}

}  // namespace Platform
