#pragma once

#include <glm/vec3.hpp>

#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::MiniGames {

/// Shows the guard's animation parameters with simple motions: while "WakeUp" is set the body
/// turns from its lying pose to its standing pose (and back when it clears); each "Attack"
/// plays the strike clip on the arm.
class GuardMotion : public Platform::Component {
public:
    static constexpr double kTurnSeconds = 0.4;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_animator", &GuardMotion::_animator).Required();
        f.Add("_body", &GuardMotion::_body).Required();
        f.Add("_sleepAngles", &GuardMotion::_sleepAngles);
        f.Add("_awakeAngles", &GuardMotion::_awakeAngles);
        f.Add("_strike", &GuardMotion::_strike);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::SceneObject> _body;
    glm::vec3 _sleepAngles{0.0f};
    glm::vec3 _awakeAngles{0.0f};
    Platform::Ref<Platform::Animation> _strike;
    Platform::Subscribable<int>::Connection _attacks;
    bool _awake = false;
};

}  // namespace Internal::Scripts::MiniGames
