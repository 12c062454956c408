#pragma once

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {
class RectTransform;
}

namespace Orchardly::Game::Shop {

/// A small vertical scroll list: `_content` (anchored at the top of this object's rectangle,
/// the viewport) holds the rows, each anchored at the content's top; a finger dragged up or down
/// on the viewport (anywhere but on a row's button) moves the content by as much, within its
/// rows. Let go, it settles on a whole `_step` (a row's spacing; 0: where the finger left it).
/// A row is shown while at least half of it lies inside the viewport and switched off
/// otherwise, so nothing spills over the card beyond the list.
class ShopScrollList : public Platform::Component, public Platform::PointerHandler {
public:
    /// How far the content is moved up, in reference units (0: the first row at the top).
    float Offset() const { return _offset; }
    /// The largest offset: the rows' extent less the viewport's height (0 when all fit).
    float MaxOffset() const;
    void SetOffset(float offset);
    float Step() const { return _step; }
    void SetStep(float step) { _step = step; }
    void SetContent(Platform::RectTransform* content) { _content = content; }

    bool AcceptsPointer() const override;
    bool OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerDrag(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;
    void OnPointerCancel(const Platform::PointerEvent& event) override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_content", &ShopScrollList::_content).Required();
        f.Add("_step", &ShopScrollList::_step);
    }

protected:
    /// Refuses the file naming the field when the content is missing or the step is negative.
    void Validate() override;
    void OnLateUpdate() override;

private:
    Platform::RectTransform* Viewport() const;
    bool LocalY(const glm::vec2& screen, float& y) const;
    void Settle();
    /// Places the content at the offset and shows the rows that lie inside.
    void Apply();

    Platform::Ref<Platform::RectTransform> _content;
    float _step = 0.0f;
    float _offset = 0.0f;
    bool _dragging = false;
    float _pressY = 0.0f;
    float _pressOffset = 0.0f;
};

}  // namespace Orchardly::Game::Shop
