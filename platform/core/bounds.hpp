#pragma once

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform {

/// An axis-aligned box: a centre and half its size on each axis (world space unless said).
class Bounds {
public:
    Bounds() = default;
    /// A box of `size` (full lengths) around `center`.
    Bounds(const glm::vec3& center, const glm::vec3& size)
        : _center(center), _extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        Bounds bounds;
        bounds.SetMinMax(min, max);
        return bounds;
    }

    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    /// Half the size on each axis.
    const glm::vec3& Extents() const { return _extents; }
    glm::vec3 Size() const { return _extents * 2.0f; }
    glm::vec3 Min() const { return _center - _extents; }
    glm::vec3 Max() const { return _center + _extents; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max) {
        glm::vec3 low = glm::min(min, max);
        glm::vec3 high = glm::max(min, max);
        _center = (low + high) * 0.5f;
        _extents = (high - low) * 0.5f;
    }

    /// Grows the box to hold `point` / `other`.
    void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    /// Grows the box by `amount` on every side.
    void Expand(float amount) { _extents += glm::vec3(amount); }

    /// Points on the surface count as inside; so do boxes that only touch.
    bool Contains(const glm::vec3& point) const {
        glm::vec3 low = Min(), high = Max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }
    bool Intersects(const Bounds& other) const {
        glm::vec3 low = Min(), high = Max(), otherLow = other.Min(), otherHigh = other.Max();
        return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
               low.z <= otherHigh.z && high.z >= otherLow.z;
    }

    /// The box around this one after `matrix` (the box of its eight transformed corners).
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _extents{0.0f};
};

}  // namespace Platform
