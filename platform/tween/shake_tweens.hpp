#pragma once

#include <glm/vec3.hpp>

#include "platform/tween/tween.hpp"

namespace Platform {

class Transform;

/// Shakes and punches: a node jitters or springs around where it stands when the tween
/// starts and is back there exactly when it ends. Like every tween they follow their easing
/// (`SetEase`), which maps time to progress through the vibrations; the target is the node.
namespace Tweens {

/// Shakes the node's world position for `duration` seconds: `vibrato` jumps to random
/// offsets of up to `strength` on each axis, each one roughly opposite the last, turned away
/// from straight back by up to `randomness` degrees (0..180). `snapping` rounds positions to
/// whole units; `fadeOut` shrinks the jumps to nothing towards the end. Directions come from
/// the shared `Random` generator, drawn when the shake starts.
Tween ShakePosition(Transform& node, double duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& node, double duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakeLocalPosition(Transform& node, double duration, const glm::vec3& strength, int vibrato = 10,
                         float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

/// Punches the node's local scale towards its scale plus `punch` and lets it spring back:
/// `vibrato` oscillations over `duration` seconds, shrinking to rest at the end. `elasticity`
/// (0..1) is how far it swings past its rest on the way back: 0 not at all, 1 as far as out.
Tween PunchScale(Transform& node, const glm::vec3& punch, double duration, int vibrato = 10,
                 float elasticity = 1.0f);
/// The same on the local position.
Tween PunchPosition(Transform& node, const glm::vec3& punch, double duration, int vibrato = 10,
                    float elasticity = 1.0f);

}  // namespace Tweens
}  // namespace Platform
