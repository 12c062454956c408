#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

class SceneObject;

/// Places UI elements where a screen lying on its side has room for them: while the screen is
/// wider than tall each of `_targets` (objects with a `RectTransform`) takes the anchored
/// position of the same index in `_landscapePositions`; upright it has its authored one
/// again. Applied when the scene starts and whenever the screen changes size, so a hint that
/// sits under the top row upright can move up into that row where the screen is wide.
///
///     {"_type": "OrientationLayout", "_targets": ["Canvas/Hint"],
///      "_landscapePositions": [{"x": 0, "y": -110}]}
class OrientationLayout : public Component {
public:
    /// Lays the targets out for the screen's current shape.
    void Apply();
    /// The lists as authored (filled before the scene starts).
    std::vector<Ref<SceneObject>>& Targets() { return _targets; }
    std::vector<glm::vec2>& LandscapePositions() { return _landscapePositions; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_targets", &OrientationLayout::_targets);
        f.Add("_landscapePositions", &OrientationLayout::_landscapePositions);
    }

protected:
    /// Refuses the file when the two lists differ in length.
    void Validate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<Ref<SceneObject>> _targets;
    std::vector<glm::vec2> _landscapePositions;
    std::vector<glm::vec2> _authored;
    Event<>::Connection _screenChanged;
};

}  // namespace Platform
