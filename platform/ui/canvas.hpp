#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/event.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/screen.hpp"

namespace Platform {

class RectTransform;

/// The root of a screen-space UI, drawn over the 3D scene. Put it on a root object; it adds a
/// `RectTransform` there if there is none and keeps it covering the whole screen.
///
/// Layout happens in reference units: the canvas is `_referenceResolution` (1080x1920, a
/// portrait phone) scaled to fit the screen in the screen's own orientation, its short side
/// along the screen's short side: scale = min(screen short side / reference short side,
/// screen long side / reference long side). So a phone turned to landscape keeps the sizes
/// it has upright (a 1920x1080 screen lays out 1920x1080 units), and the whole reference
/// area, turned with the screen, is visible. On a screen of another shape the canvas is
/// larger than the reference in one direction (elements anchored to the edges follow the
/// edges). World positions under the canvas are screen pixels, origin bottom left.
///
/// Safe area: elements pinned to the canvas's top edge (both anchors' y at 1) sit the screen's
/// `SafeArea().top` lower, those pinned to the bottom edge its `bottom` higher, and likewise
/// left and right, so a top panel keeps clear of a phone's notch. Stretched and centred
/// elements (a full-screen backdrop) are not moved: they still cover the whole screen.
///
/// Several canvases are drawn in `SortOrder` (higher on top; equal orders in scene order);
/// inside a canvas, later siblings are drawn over earlier ones and over their parent, and
/// taps go to the topmost element first (see `UiInput`).
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    /// Screen pixels per reference unit on a screen of `pixels` for a canvas of `reference`.
    static float ScaleFor(glm::vec2 pixels, glm::vec2 reference);

    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    /// Screen pixels per reference unit.
    float ScaleFactor() const { return _scaleFactor; }
    /// The screen's safe-area insets as this canvas lays out with them (reference units).
    const SafeAreaInsets& SafeArea() const { return _safeArea; }
    /// Lays the canvas out for the screen's current size (done on creation and on every
    /// screen size change).
    void Refresh();

    /// The active, enabled canvases of a scene, bottom first.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);
    /// The active objects of this canvas, in drawing order (bottom first).
    std::vector<SceneObject*> DrawOrder() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_referenceResolution", &Canvas::_referenceResolution);
        f.Add("_sortOrder", &Canvas::_sortOrder);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    glm::vec2 _referenceResolution{kReferenceWidth, kReferenceHeight};
    int _sortOrder = 0;
    float _scaleFactor = 1.0f;
    SafeAreaInsets _safeArea;
    Event<>::Connection _screenChanged;
};

}  // namespace Platform
