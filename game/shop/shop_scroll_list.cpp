#include "game/shop/shop_scroll_list.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Orchardly::Game::Shop {
namespace {

// A row is shown while at least this share of its height lies inside the viewport.
constexpr float kShownShare = 0.5f;

/// The top and the bottom of a row below the content's top edge (the row anchored there).
void RowSpan(const Platform::RectTransform& row, float& top, float& bottom) {
    const float height = row.Height();
    const float y = row.AnchoredPosition().y;
    top = y + height * (1.0f - row.Pivot().y);
    bottom = y - height * row.Pivot().y;
}

}  // namespace

void ShopScrollList::Validate() {
    if (!(std::isfinite(_step) && _step >= 0.0f))
        throw Platform::AuthoringError("_step", "must be 0 or more");
}

Platform::RectTransform* ShopScrollList::Viewport() const {
    return GetComponent<Platform::RectTransform>();
}

float ShopScrollList::MaxOffset() const {
    const Platform::RectTransform* content = _content.Get();
    const Platform::RectTransform* viewport = Viewport();
    if (!content || !viewport) return 0.0f;
    float extent = 0.0f;
    for (Platform::Transform* child : content->GetTransform().Children()) {
        const Platform::SceneObject& row = child->Owner();
        if (row.IsDestroying()) continue;
        if (auto* rect = row.GetComponent<Platform::RectTransform>()) {
            float top = 0.0f, bottom = 0.0f;
            RowSpan(*rect, top, bottom);
            extent = std::max(extent, -bottom);
        }
    }
    return std::max(0.0f, extent - viewport->Height());
}

void ShopScrollList::SetOffset(float offset) {
    _offset = std::clamp(std::isfinite(offset) ? offset : 0.0f, 0.0f, MaxOffset());
    Apply();
}

bool ShopScrollList::AcceptsPointer() const {
    return IsActiveAndEnabled() && _content.Get();
}

bool ShopScrollList::LocalY(const glm::vec2& screen, float& y) const {
    const Platform::RectTransform* viewport = Viewport();
    glm::vec2 local(0.0f);
    if (!viewport || !viewport->ScreenPointToLocal(screen, local)) return false;
    y = local.y;
    return true;
}

bool ShopScrollList::OnPointerDown(const Platform::PointerEvent& event) {
    if (!LocalY(event.position, _pressY)) return false;
    _dragging = true;
    _pressOffset = _offset;
    return true;
}

void ShopScrollList::OnPointerDrag(const Platform::PointerEvent& event) {
    float y = 0.0f;
    if (!_dragging || !LocalY(event.position, y)) return;
    // A finger moving up pulls the rows up with it.
    SetOffset(_pressOffset + (y - _pressY));
}

void ShopScrollList::OnPointerUp(const Platform::PointerEvent& event) {
    OnPointerDrag(event);
    Settle();
}

void ShopScrollList::OnPointerCancel(const Platform::PointerEvent& event) {
    (void)event;
    Settle();
}

void ShopScrollList::Settle() {
    _dragging = false;
    if (_step > 0.0f) {
        // Settle on a whole row, or on the end of the list when that is nearer (the last row
        // may end it part-way through a step).
        const float max = MaxOffset();
        const float settled = std::round(_offset / _step) * _step;
        SetOffset(max - _offset < std::fabs(settled - _offset) ? max : settled);
    } else {
        Apply();
    }
}

void ShopScrollList::OnLateUpdate() {
    // The rows may have changed (made, destroyed): keep the offset within them.
    if (!_dragging) SetOffset(_offset);
}

void ShopScrollList::Apply() {
    Platform::RectTransform* content = _content.Get();
    const Platform::RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    content->SetAnchoredPositionY(_offset);
    const float height = viewport->Height();
    for (Platform::Transform* child : content->GetTransform().Children()) {
        Platform::SceneObject& row = child->Owner();
        auto* rect = row.IsDestroying() ? nullptr : row.GetComponent<Platform::RectTransform>();
        if (!rect) continue;
        float top = 0.0f, bottom = 0.0f;
        RowSpan(*rect, top, bottom);
        // In the viewport's terms: its top edge at 0, its bottom at -height.
        top += _offset;
        bottom += _offset;
        const float inside = std::max(0.0f, std::min(top, 0.0f) - std::max(bottom, -height));
        const bool shown = top > bottom && inside >= kShownShare * (top - bottom);
        if (row.ActiveSelf() != shown) row.SetActive(shown);
    }
}

}  // namespace Orchardly::Game::Shop
