#pragma once

#include <cstdint>
#include <map>
#include <memory>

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
    /// Makes the item's effect program current. False when the effect's shaders don't build
    /// (said once on the error log): the item is then drawn as a plain surface.
    bool Use(FrameContext& frame, const RenderLooks& looks, const DrawItem& item, std::uint64_t frameNumber);
    void Draw(FrameContext& frame, const DrawItem& item, const GpuMesh& mesh);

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
    Built* _current = nullptr;
};

}  // namespace Platform
