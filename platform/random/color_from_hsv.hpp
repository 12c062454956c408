#pragma once

#include "platform/core/color.hpp"

namespace Platform {

/// The colour of hue `h` (0..1 around the colour wheel, red at 0 and 1, values outside wrap),
/// saturation `s` and value `v` (0..1, clamped), with alpha `a`.
Color ColorFromHsv(float h, float s, float v, float a = 1.0f);

}  // namespace Platform
