/*
 * Stores shader effects and sprite painters by name and pose hooks in order of registration, for
 * lookup while drawing. Invalid input throws before anything changes, so a failed call leaves both
 * the entries and the version as they were.
 */
#include "platform/render/render_looks.hpp"

#include "platform/core/errors.hpp"

namespace Platform {

void RenderLooks::AddShaderEffect(std::string shader, ShaderEffect effect) {
    if (shader.empty()) throw ArgumentException("A shader effect needs a shader name");
    if (effect.vertexSource.empty() || effect.fragmentSource.empty())
        throw ArgumentException("Shader effect '" + shader + "' needs a vertex and a fragment body");
    _effects.insert_or_assign(std::move(shader), std::move(effect));
    // A replacement counts too: the lookup pointer stays the same for that name while the effect
    // behind it changes.
    ++_version;
}

void RenderLooks::AddSprite(std::string name, SpritePaint paint) {
    if (name.empty() || !paint) throw ArgumentException("A sprite painter needs a name and a painter");
    _sprites.insert_or_assign(std::move(name), std::move(paint));
    ++_version;
}

void RenderLooks::AddPoseHook(PoseHook hook) {
    if (!hook) throw ArgumentException("A pose hook needs a function");
    _poseHooks.push_back(std::move(hook));
    ++_version;
}

const ShaderEffect* RenderLooks::FindShaderEffect(std::string_view shader) const {
    auto found = _effects.find(shader);
    return found == _effects.end() ? nullptr : &found->second;
}

const SpritePaint* RenderLooks::FindSprite(std::string_view name) const {
    auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : &found->second;
}

// Each later hook multiplies from the left: hooks A then B give B * A, so a point is moved by A
// first. Without hooks the result is the identity.
glm::mat4 RenderLooks::Pose(const Renderer& renderer) const {
    glm::mat4 pose(1.0f);
    for (const PoseHook& hook : _poseHooks)
        pose = hook(renderer) * pose;
    return pose;
}

}  // namespace Platform
