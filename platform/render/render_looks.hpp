#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.hpp"
#include "platform/render/sprite_image.hpp"

namespace Platform {

class Material;
class Renderer;
struct Mesh;

/// Where a shader effect sets its own uniforms while one renderer is drawn.
class EffectUniforms {
public:
    virtual void SetFloat(const char* name, float value) = 0;
    virtual void SetVector(const char* name, const glm::vec4& value) = 0;
    void SetColor(const char* name, const Platform::Color& c) { SetVector(name, {c.r, c.g, c.b, c.a}); }

protected:
    ~EffectUniforms() = default;
};

/// A material shader of the game's own ("Liquid"): GLSL ES 3.00 shader bodies (no `#version`
/// line; the renderer adds it and what is listed here) and how to draw a renderer with it.
///
/// The vertex body gets `a_position` and `a_normal` (locations 0 and 1), `u_viewProjection`,
/// `u_model` (the renderer's node, pose hooks and `placement` applied) and `u_normalMatrix`.
/// The fragment body gets `u_color` (the material's "_Color"), the scene's light through
/// `vec3 Shade(vec3 base, vec3 worldPosition, vec3 normal)` (sun, ambient, blob shadows, haze)
/// and `u_cameraPosition`, `u_lightDirection`, `u_lightColor`; it writes `o_color`.
/// Whatever else the bodies declare, `uniforms` sets from the material, every draw.
struct ShaderEffect {
    std::string vertexSource;
    std::string fragmentSource;
    /// Drawn in place of the renderer's mesh (null: the renderer's own mesh).
    std::shared_ptr<const Mesh> mesh;
    /// Where the mesh sits in the renderer's node space (none: as it is).
    std::function<glm::mat4(const Renderer&)> placement;
    /// Sets the body's own uniforms from the renderer and its material.
    std::function<void(const Renderer&, const Material&, const glm::mat4& model, EffectUniforms&)> uniforms;
    /// Whether renderers drawn with it cast blob shadows.
    bool castsShadow = true;
    /// Back faces are skipped (false: both sides drawn, as for a flat surface).
    bool cullBackFaces = true;
};

/// Paints the sprite of one name at `size` x `size` pixels.
using SpritePaint = std::function<SpriteImage(int size)>;
/// A pose the game gives one renderer on top of its node: a world-space matrix applied before
/// the node's own (identity: none). Called for every drawn renderer, every frame.
using PoseHook = std::function<glm::mat4(const Renderer&)>;

/// What the game adds to the renderer's looks, so the engine knows no game names: material
/// shaders by name, sprite pictures by name and per-object poses. The game (or the showcase)
/// fills it once, before the first frame; see docs/rendering.md.
///
///     looks.AddShaderEffect("Liquid", LiquidEffect());
///     looks.AddSprite("Apple", [](int size) { return ApplePicture().Render(size); });
///     looks.AddPoseHook([](const Renderer& r) { return RunHop(r); });
class RenderLooks {
public:
    /// Registers (or replaces) the effect drawing materials whose shader is `shader`. An
    /// argument error when the name or a shader body is empty.
    void AddShaderEffect(std::string shader, ShaderEffect effect);
    /// Registers (or replaces) the painter of sprites named `name`; an argument error for an
    /// empty name or painter.
    void AddSprite(std::string name, SpritePaint paint);
    /// Adds a pose hook; an argument error for an empty one.
    void AddPoseHook(PoseHook hook);

    const ShaderEffect* FindShaderEffect(std::string_view shader) const;
    const SpritePaint* FindSprite(std::string_view name) const;
    bool HasPoseHooks() const { return !_poseHooks.empty(); }
    /// The hooks' poses for `renderer`, in the order added, each applied after the previous.
    glm::mat4 Pose(const Renderer& renderer) const;
    /// Grows with every registration (drawers that cached what they painted start again).
    int Version() const { return _version; }

private:
    std::map<std::string, ShaderEffect, std::less<>> _effects;
    std::map<std::string, SpritePaint, std::less<>> _sprites;
    std::vector<PoseHook> _poseHooks;
    int _version = 0;
};

}  // namespace Platform
