/*
 * Swings a node away from a captured rest pose and back. `Play` captures the pose, `OnUpdate`
 * advances the time and `Pose` writes rest plus weighted motion, so offsets never build up from
 * frame to frame.
 */
#include "platform/animation/animation.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/scene/scene.hpp"

namespace Platform {

void Animation::Play() {
    // Captured only when idle; during a swing the node is already displaced, and that would become
    // the new rest pose.
    if (!_playing) {
        const Transform& node = GetTransform();
        _restPosition = node.LocalPosition();
        _restRotation = node.LocalRotation();
        _restScale = node.LocalScale();
    }
    _playing = true;
    _time = 0.0f;
    Pose(0.0f);
}

void Animation::Stop() {
    // Without a running clip the stored rest pose may be stale, and writing it would move the
    // node.
    if (!_playing) return;
    _playing = false;
    _time = 0.0f;
    Pose(0.0f);
}

void Animation::SetClip(const AnimationClip& clip) {
    // Must come before the assignment: `Pose` restores only the part of the pose that the current
    // clip's motion names.
    Stop();
    _clip = clip;
}

void Animation::OnStart() {
    if (_playAutomatically) Play();
}

void Animation::OnDisable() {
    Stop();
}

void Animation::OnUpdate() {
    if (!_playing) return;
    float duration = _clip.duration > 0.0f ? _clip.duration : 0.0f;
    _time += static_cast<float>(GetScene().GetTime().DeltaTime());
    // A clip without a positive duration ends here even when looping, so the division below never
    // sees zero.
    if (duration <= 0.0f || (_clip.wrap == ClipWrap::Once && _time >= duration)) {
        Stop();
        return;
    }
    if (_clip.wrap == ClipWrap::Loop) _time = std::fmod(_time, duration);
    // For 0.4 s at 0.1 s the weight is sin(pi / 4), about 0.71, so a -30 degree turn stands near
    // -21.
    Pose(std::sin(glm::pi<float>() * _time / duration));
}

void Animation::Pose(float weight) {
    Transform& node = GetTransform();
    switch (_clip.motion) {
        case ClipMotion::Rotate:
            node.SetLocalRotation(_restRotation * Transform::FromEuler(_clip.amount * weight));
            break;
        case ClipMotion::Move:
            node.SetLocalPosition(_restPosition + _clip.amount * weight);
            break;
        case ClipMotion::Scale:
            node.SetLocalScale(_restScale * (glm::vec3(1.0f) + _clip.amount * weight));
            break;
    }
}

}  // namespace Platform
