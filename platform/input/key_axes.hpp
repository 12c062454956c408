#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/scene.hpp"

namespace Platform {

/// Keys standing in for the on-screen joystick on desktop (arrow keys or WASD), fed by the
/// executable before every frame. The axes go to every joystick a finger could reach now
/// (active, enabled, under an active canvas, not inside a panel that lets taps through);
/// the others get none, so a hidden farm joystick doesn't steer while the pot's is shown.
///
///     KeyAxes::Of(scene).Set(KeyAxes::FromKeys(left, right, down, up));
class KeyAxes : public SceneSystem {
public:
    /// The scene's key axes, added on first use.
    static KeyAxes& Of(Scene& scene) { return scene.System<KeyAxes>(); }
    explicit KeyAxes(Scene& scene) : _scene(scene) {}

    /// Axes from four direction keys: each pressed key adds one unit along its axis (opposite
    /// keys cancel), diagonals cut to length 1.
    static glm::vec2 FromKeys(bool left, bool right, bool down, bool up);

    glm::vec2 Axes() const { return _axes; }
    /// Hands the axes (cut to length 1) to the joysticks at once.
    void Set(const glm::vec2& axes);

private:
    Scene& _scene;
    glm::vec2 _axes{0.0f};
};

}  // namespace Platform
