/*
 * Builds UI tweens by giving To a component, a getter, a setter, an end value and a duration, so
 * animated values pass through the component's own setters and their limits.
 */
#include "platform/tween/ui_tweens.hpp"

#include "platform/tween/property_tween.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace Platform::Tweens {

Tween Fade(Graphic& graphic, float alpha, double duration) {
    return To(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

// Writes all four channels, so a Fade on the same graphic at the same time competes with it for
// the alpha.
Tween ColorTo(Graphic& graphic, const Platform::Color& color, double duration) {
    return To(graphic, &Graphic::Color, &Graphic::SetColor, color, duration);
}

Tween Fade(UiGroup& group, float alpha, double duration) {
    return To(group, &UiGroup::Alpha, &UiGroup::SetAlpha, alpha, duration);
}

// SetFillAmount clamps what it gets: a linear fill from 0 to 1.2 over 1.2 seconds looks full after
// 1 second.
Tween Fill(Image& image, float amount, double duration) {
    return To(image, &Image::FillAmount, &Image::SetFillAmount, amount, duration);
}

Tween AnchorPos(RectTransform& rect, const glm::vec2& position, double duration) {
    return To(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position,
              duration);
}

Tween AnchorPosX(RectTransform& rect, float x, double duration) {
    return To(
        rect, [](const RectTransform& r) { return r.AnchoredPosition().x; },
        &RectTransform::SetAnchoredPositionX, x, duration);
}

Tween AnchorPosY(RectTransform& rect, float y, double duration) {
    return To(
        rect, [](const RectTransform& r) { return r.AnchoredPosition().y; },
        &RectTransform::SetAnchoredPositionY, y, duration);
}

}  // namespace Platform::Tweens
