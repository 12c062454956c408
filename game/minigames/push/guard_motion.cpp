/*
 * Turns animator parameters into motion: the attack trigger arrives as an event, while the wake
 * flag is polled on each update.
 */
#include "game/minigames/push/guard_motion.hpp"

#include "platform/core/errors.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/node_tweens.hpp"

namespace Internal::Scripts::MiniGames {

void GuardMotion::OnCreate() {
    if (!_animator) return;  // a required field: only a guard made in code lacks it
    static const int attack = Platform::Animator::StringToHash("Attack");
    // The handler captures this copy rather than the component; with no clip assigned an attack
    // plays nothing.
    Platform::Ref<Platform::Animation> strike = _strike;
    _attacks = _animator->TriggerFired.Connect([strike](int id) {
        if (id != attack) return;
        if (auto* clip = strike.Get()) clip->Play();
    });
}

// Matches the initial `_awake` of false, so OnUpdate starts no turn until the flag is first set.
void GuardMotion::OnStart() {
    _body->GetTransform().SetLocalEulerAngles(_sleepAngles);
}

void GuardMotion::OnUpdate() {
    Platform::Animator* animator = _animator.Get();
    Platform::SceneObject* body = _body.Get();
    if (!animator || !body) return;
    const bool awake = animator->GetBool("WakeUp");
    // Without this test every update would start a new 0.4 s turn.
    if (awake == _awake) return;
    _awake = awake;
    Platform::Tweens::LocalRotate(body->GetTransform(), awake ? _awakeAngles : _sleepAngles, kTurnSeconds);
}

}  // namespace Internal::Scripts::MiniGames
