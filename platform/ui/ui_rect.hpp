/*
 * Keeps a rectangle as corner and size and derives the rest, so the values can't disagree.
 */
#pragma once

#include <glm/vec2.hpp>

namespace Platform {

/// A 2D rectangle: lower-left corner and size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    /// Edges included.
    bool Contains(const glm::vec2& point) const {
        // A zero size still contains its corner.
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // Compares the floats exactly, without a tolerance.
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace Platform
