#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/render_gl/detail/draw_plan.hpp"
#include "platform/render_gl/detail/gl_program.hpp"

namespace Platform {

class RenderLooks;
struct DrawItem;
struct FrameContext;
struct GpuMesh;
struct ShaderEffect;

/// Draws renderers whose material names a registered shader effect ("Liquid" in the
/// showcase): each effect's program is built on first use, with the lighting code it is given.
class EffectPass {
public:
    /// Plans the item's draw (`PlanDraw`) and draws it with its effect's program. False (nothing
    /// drawn) when the effect's shaders don't build (said once on the error log): the item is
    /// then drawn as a plain surface.
    bool Draw(FrameContext& frame, const RenderLooks& looks, const DrawItem& item, const GpuMesh& mesh,
              std::uint64_t frameNumber);

private:
    struct Built {
        std::unique_ptr<GlProgram> program;  // null: it failed to build
        std::uint64_t litFrame = 0;
    };
    /// An effect's programs by the shadows' form (none, flat, full), each built when first
    /// drawn; after one failed to build, none is tried again.
    struct Programs {
        Built variants[3];
        bool failed = false;
    };
    std::map<const ShaderEffect*, Programs> _programs;
    int _looksVersion = -1;
    DrawPlan _plan;
};

}  // namespace Platform
