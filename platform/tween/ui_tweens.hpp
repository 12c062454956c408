#pragma once

#include <glm/vec2.hpp>

#include "platform/core/color.hpp"
#include "platform/tween/tween.hpp"

namespace Platform {

class Graphic;
class Image;
class RectTransform;
class UiGroup;

/// UI tweens; the target is the UI component (`Tweens::Kill(image)`). A UI element's scale is
/// its node's: `Tweens::Scale(text.GetTransform(), 1.1f, 0.33)`, `Tweens::PunchScale(...)`.
namespace Tweens {

/// An image's or text label's own alpha (its colour stays).
Tween Fade(Graphic& graphic, float alpha, double duration);
Tween ColorTo(Graphic& graphic, const Platform::Color& color, double duration);
/// A UI group's alpha (the whole panel).
Tween Fade(UiGroup& group, float alpha, double duration);
/// An image's fill amount (0..1).
Tween Fill(Image& image, float amount, double duration);
/// A UI rectangle's anchored position, whole or one axis.
Tween AnchorPos(RectTransform& rect, const glm::vec2& position, double duration);
Tween AnchorPosX(RectTransform& rect, float x, double duration);
Tween AnchorPosY(RectTransform& rect, float y, double duration);

}  // namespace Tweens
}  // namespace Platform
