#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Platform {

/// The UI rectangle of a UI element: where its node sits inside its parent's rectangle and
/// how big it is. It drives its node's local x and y; z, rotation and scale stay the node's.
///
/// - Anchors (`AnchorMin`, `AnchorMax`, each 0..1 of the parent's rectangle): equal anchors
///   pin the element to one point of the parent; different anchors stretch it with the parent.
/// - `Pivot` (0..1 of its own rectangle): the point that sits at its position, that it scales
///   and turns around.
/// - `SizeDelta`: its size minus the size the anchors span (with equal anchors: its size).
/// - `AnchoredPosition`: where the pivot sits relative to the anchor point (the point between
///   the anchors, weighted by the pivot), in the parent's units.
///
/// So a bar 40 wide and 1200 tall pinned to the right edge of its panel, 60 units in:
///
///     bar.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
///     bar.SetPivot({1.0f, 0.5f});
///     bar.SetSizeDelta({40, 1200});
///     bar.SetAnchoredPosition({-60, 0});
///
/// Under a screen-space `Canvas`, world positions of UI nodes are screen pixels (origin at the
/// bottom left), so moving a node to a projected point puts the element there on screen:
/// `rect.SetPosition({screen.x, screen.y, 0})`. Moving the node directly (through its
/// `Transform`) works too: the rectangle reads the new place back the next time it is used.
/// When the parent's rectangle changes size, children keep their anchored positions.
/// On creation (also of a copy) the node is placed from the stored anchored position.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& value);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& value);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& value);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& value);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& value);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);

    /// Its rectangle in its node's own space (the pivot at the origin).
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().size; }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// Sets `SizeDelta` so that the rectangle gets this size with the current anchors.
    void SetSize(const glm::vec2& size);

    /// The node's world position (screen pixels under a canvas).
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    /// World corners: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> WorldCorners() const;
    /// The centre of its rectangle on screen.
    glm::vec2 ScreenCenter() const;
    /// Whether a screen point falls in its rectangle (edges included); false while the
    /// node is scaled to nothing.
    bool ContainsScreenPoint(const glm::vec2& screen) const;
    /// The screen point in its node's own space; false while the node is scaled to nothing.
    bool ScreenPointToLocal(const glm::vec2& screen, glm::vec2& local) const;

    /// The rectangle of the parent node, or null when the parent has none (or there is none).
    RectTransform* ParentRect() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_anchorMin", &RectTransform::_anchorMin);
        f.Add("_anchorMax", &RectTransform::_anchorMax);
        f.Add("_pivot", &RectTransform::_pivot);
        f.Add("_sizeDelta", &RectTransform::_sizeDelta);
        f.Add("_anchoredPosition", &RectTransform::_anchoredPosition);
    }

protected:
    void OnCreate() override;

private:
    template <class F>
    void Reshape(F&& change);
    void SyncTree() const;
    void ApplyTree();
    /// Takes in a move of the node made behind the rectangle's back.
    void Sync() const;
    /// Places the node from the anchored position.
    void Apply();
    glm::vec2 AnchorReference() const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    mutable glm::vec2 _anchoredPosition{0.0f};

    // What the node held when the rectangle last placed it or read it.
    mutable glm::vec2 _written{0.0f};
    mutable const Transform* _writtenParent = nullptr;
    mutable bool _placed = false;
};

}  // namespace Platform
