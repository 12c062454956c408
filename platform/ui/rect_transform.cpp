/*
 * Turns anchors, pivot, size delta and anchored position into the node's local x and y, and reads
 * the anchored position back when the node was moved directly. Apply places the node and notes the
 * result in _written and _writtenParent; Sync compares the node with those notes to find outside
 * moves. Setters that change the shape go through Reshape, which syncs the subtree, makes the
 * change and applies the subtree again. Sizes aren't stored: Rect works them out from the parents
 * on each call.
 */
#include "platform/ui/rect_transform.hpp"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas.hpp"

namespace Platform {
namespace {

// Visits direct children only. A child without a rectangle ends the walk there, which matches
// ParentRect looking just one level up.
template <class F>
void ForEachChildRect(const Transform& node, F&& visit) {
    for (Transform* child : node.Children()) {
        if (child->Owner().IsDestroyed()) continue;
        if (auto* rect = child->Owner().GetComponent<RectTransform>()) visit(*rect);
    }
}

bool Flat(const Transform& node) {
    glm::vec3 scale = node.LossyScale();
    return std::abs(scale.x) < 1e-12f || std::abs(scale.y) < 1e-12f;
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

// In a parent 1000 wide, anchors 0 and 1 with a size delta of -40 give a width of 960, and a pivot
// of 0.5 puts the left edge at -480. Without a parent rectangle the size is the size delta alone.
UiRect RectTransform::Rect() const {
    glm::vec2 parentSize(0.0f);
    if (const RectTransform* parent = ParentRect()) parentSize = parent->Rect().size;
    glm::vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot * size, size};
}

// The point, in the parent's space, that the anchored position is measured from. For a parent 1000
// wide with pivot 0.5, both x anchors at 1 give 500, and a right inset of 20 on its canvas makes
// that 480. Insets apply only when both anchors sit exactly on the same edge, so stretched
// elements aren't shifted.
glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    UiRect area = parent->Rect();
    glm::vec2 low = area.min + _anchorMin * area.size;
    glm::vec2 high = area.min + _anchorMax * area.size;
    glm::vec2 reference = low + (high - low) * _pivot;
    if (const auto* canvas = parent->GetComponent<Canvas>()) {
        // Pinned to a screen edge: clear of what covers that edge.
        const SafeAreaInsets& inset = canvas->SafeArea();
        if (_anchorMin.y == 1.0f && _anchorMax.y == 1.0f) reference.y -= inset.top;
        if (_anchorMin.y == 0.0f && _anchorMax.y == 0.0f) reference.y += inset.bottom;
        if (_anchorMin.x == 0.0f && _anchorMax.x == 0.0f) reference.x += inset.left;
        if (_anchorMin.x == 1.0f && _anchorMax.x == 1.0f) reference.x -= inset.right;
    }
    return reference;
}

void RectTransform::Sync() const {
    if (!_placed) return;  // the stored anchored position still rules
    const Transform& node = GetTransform();
    glm::vec2 local(node.LocalPosition());
    if (node.Parent() != _writtenParent) {
        // Re-parented keeping its local pose: keep the anchored position (the rectangle's own
        // local pose); keeping the world pose changed the local one: read the new place.
        _writtenParent = node.Parent();
        if (local == _written) {
            // The same local pose under a new parent needs placing again, since the anchor
            // reference may differ there.
            const_cast<RectTransform*>(this)->Apply();
            return;
        }
    } else if (local == _written) {
        return;
    }
    // The inverse of Apply: with a reference of 480, a node moved to 420 gets an anchored position
    // of -60.
    _anchoredPosition = local - AnchorReference();
    _written = local;
}

void RectTransform::Apply() {
    Transform& node = GetTransform();
    glm::vec2 local = AnchorReference() + _anchoredPosition;
    node.SetLocalPosition({local.x, local.y, node.LocalPosition().z});
    _written = local;
    _writtenParent = node.Parent();
    _placed = true;
}

void RectTransform::SyncTree() const {
    Sync();
    ForEachChildRect(GetTransform(), [](RectTransform& child) { child.SyncTree(); });
}

// A child's reference depends on its parent's size and pivot, so a change to either has to reach
// the rectangles below.
void RectTransform::ApplyTree() {
    Apply();
    ForEachChildRect(GetTransform(), [](RectTransform& child) { child.ApplyTree(); });
}

template <class F>
void RectTransform::Reshape(F&& change) {
    // Everything below keeps its anchored position: read pending moves with the old shape,
    // then place again with the new one.
    SyncTree();
    // If a node was moved to 450 and this shifts its reference from 500 to 400, reading first
    // keeps -50; reading afterwards would store 50.
    change();
    ApplyTree();
}

void RectTransform::OnCreate() {
    ApplyTree();
}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
    Reshape([&] { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(const glm::vec2& value) {
    Reshape([&] { _anchorMax = value; });
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    Reshape([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(const glm::vec2& value) {
    Reshape([&] { _pivot = value; });
}

void RectTransform::SetSizeDelta(const glm::vec2& value) {
    Reshape([&] { _sizeDelta = value; });
}

void RectTransform::SetSize(const glm::vec2& size) {
    glm::vec2 parentSize(0.0f);
    if (const RectTransform* parent = ParentRect()) parentSize = parent->Rect().size;
    // Solves Rect for the size delta: a width of 300 across a fully spanned parent of 1000 needs
    // -700.
    SetSizeDelta(size - parentSize * (_anchorMax - _anchorMin));
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    Sync();
    _anchoredPosition = value;
    // Children are placed relative to this node's pivot, so they move along on their own.
    Apply();
}

void RectTransform::SetAnchoredPositionX(float x) {
    // AnchoredPosition syncs first, so a pending direct move in y is kept.
    SetAnchoredPosition({x, AnchoredPosition().y});
}
void RectTransform::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({AnchoredPosition().x, y});
}

glm::vec3 RectTransform::Position() const {
    return GetTransform().Position();
}

void RectTransform::SetPosition(const glm::vec3& world) {
    // Settles a pending change of parent. Otherwise, if the new local position happened to equal
    // _written, the Sync below would take it for a kept pose and place the node elsewhere.
    Sync();
    GetTransform().SetPosition(world);
    // Stores the new place as the anchored position. Before the first Apply this does nothing, and
    // the stored anchored position places the node later.
    Sync();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    UiRect rect = Rect();
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    glm::vec2 max = rect.Max();
    return {at(rect.min.x, rect.min.y), at(rect.min.x, max.y), at(max.x, max.y), at(max.x, rect.min.y)};
}

glm::vec2 RectTransform::ScreenCenter() const {
    glm::vec2 centre = Rect().Center();
    return glm::vec2(GetTransform().TransformPoint({centre.x, centre.y, 0.0f}));
}

bool RectTransform::ScreenPointToLocal(const glm::vec2& screen, glm::vec2& local) const {
    const Transform& node = GetTransform();
    if (Flat(node)) return false;
    glm::vec3 point = node.InverseTransformPoint({screen.x, screen.y, node.Position().z});
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    local = glm::vec2(point);
    return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
    glm::vec2 local;
    // The order matters: local is set only when the conversion succeeds.
    return ScreenPointToLocal(screen, local) && Rect().Contains(local);
}

}  // namespace Platform
