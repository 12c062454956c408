#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/animation_clip.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

/// The legacy animation component: plays its one clip on its own node.
///
/// `Play()` starts the clip from its beginning, taking the node's local pose at that moment as
/// the rest pose (a restart while playing keeps the first rest pose). Every frame the node is
/// set to rest pose + motion; the motion writes only the part of the pose it names (rotation,
/// position or scale). A `Once` clip ends at the rest pose after `duration` seconds; `Stop()`
/// ends any clip at once and puts the node back to its rest pose. Disabling the component
/// stops it the same way. With `_playAutomatically` the clip starts before the first frame.
///
///     secateurs.GetComponent<Animation>()->Play();   // the cut
class Animation : public Component {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds since the clip started (within the current swing for looping clips).
    float Time() const { return _time; }

    const AnimationClip& Clip() const { return _clip; }
    /// Replaces the clip; a playing clip stops first.
    void SetClip(const AnimationClip& clip);
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool value) { _playAutomatically = value; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_clip", &Animation::_clip);
        f.Add("_playAutomatically", &Animation::_playAutomatically);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Pose(float weight);

    AnimationClip _clip;
    bool _playAutomatically = false;
    bool _playing = false;
    float _time = 0.0f;
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _restScale{1.0f};
};

}  // namespace Platform
