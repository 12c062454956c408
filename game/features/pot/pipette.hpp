#pragma once

#include <glm/vec3.hpp>

#include "platform/async/task.hpp"
#include "platform/core/color.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Features::Pot {

/// A pipette rig: the pot's pipette draws the mix up, the experiment table's squeezes a drop.
/// Its `pipette` body is shown only while in use; `water` is the liquid column whose local
/// depth scale shows how full it is.
class Pipette : public Platform::Component {
public:
    /// Where the filled pipette lifts to, relative to where it dipped in.
    static constexpr glm::vec3 kLiftedPosition{-0.08f, 0.18f, 0.0f};
    /// World height the drop falls to (the specimen's top).
    static constexpr float kDropHeight = 0.7f;

    /// The two scenes' beats, in seconds unless named otherwise, in the order they play.
    struct Beats {
        // Drawing the mix up at the pot.
        static constexpr double kDipMilliseconds = 2.0;
        static constexpr float kEmptyDepth = 0.01f;  // the liquid column's depth scale when empty
        static constexpr double kFill = 2.0;
        static constexpr double kLift = 1.0;
        // The drop at the experiment table.
        static constexpr double kToSpecimen = 1.0;
        static constexpr float kSqueezedDepth = 0.2f;
        static constexpr double kSqueeze = 1.0;  // the column shrinks as the drop swells
        static constexpr double kDropFall = 0.3;
    };

    /// Tints the liquid, fills the pipette and lifts it out, then hides it.
    Platform::Task StartAnimation(Platform::Color color);
    /// Moves the full, tinted pipette to `point`, squeezes a drop out and lets it fall; the drop
    /// is hidden once it has landed.
    Platform::Task StartExperement(Platform::Color color, glm::vec3 point);

    Platform::Transform* Water() const { return water.Get(); }
    Platform::SceneObject* PipetteObject() const { return pipette.Get(); }
    Platform::MeshRenderer* DropRenderer() const { return _dropRenderer.Get(); }

    Platform::Ref<Platform::SceneObject> drop;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("water", &Pipette::water).Required();
        f.Add("_waterRenderer", &Pipette::_waterRenderer).Required();
        f.Add("_water1Renderer", &Pipette::_water1Renderer).Required();
        f.Add("_dropRenderer", &Pipette::_dropRenderer).Required();
        f.Add("pipette", &Pipette::pipette).Required();
        f.Add("drop", &Pipette::drop).Required();
    }

private:
    Platform::Ref<Platform::Transform> water;
    Platform::Ref<Platform::MeshRenderer> _waterRenderer;
    Platform::Ref<Platform::MeshRenderer> _water1Renderer;
    Platform::Ref<Platform::MeshRenderer> _dropRenderer;
    Platform::Ref<Platform::SceneObject> pipette;
};

}  // namespace Internal::Scripts::Features::Pot
