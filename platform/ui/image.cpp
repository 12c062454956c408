/*
 * Limits an image's fill amount and cuts its rectangle to match.
 */
#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.hpp"

namespace Platform {

void Image::SetFillAmount(float amount) {
    // Tested first because clamp would let NaN through.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::FilledRect() const {
    const RectTransform* rect = Rect();
    if (!rect) return {};
    UiRect area = rect->Rect();
    int axis = _fillMethod == Platform::FillMethod::Horizontal ? 0
               : _fillMethod == Platform::FillMethod::Vertical ? 1
                                                               : -1;
    if (axis < 0) return area;
    float full = area.size[axis];
    area.size[axis] = full * _fillAmount;
    // Filling from the far end moves the near edge: 200 wide from x 10 at 0.25 leaves 50, starting
    // at 160.
    if (_fillOrigin == 1) area.min[axis] += full - area.size[axis];
    return area;
}

}  // namespace Platform
