#pragma once

#include <functional>
#include <memory>

#include "platform/tween/tween.hpp"

namespace Platform {

class Scene;
class TweenSequenceCore;

/// Tweens on one timeline, played, awaited and killed as one. `Append` places a tween after
/// everything so far, `Join` starts it together with the last one placed, `Insert` at a time.
/// Build it before it first plays (in the frame it is made); its members stop playing on
/// their own. A sequence eases its timeline linearly unless told otherwise (its members keep
/// their own easing). Callbacks on the timeline run when play passes them forwards; a frame
/// that passes several moments runs them in timeline order (ties in the order added). When a
/// member's target is destroyed, or a member is killed by target, the whole sequence is killed.
class TweenSequence : public TweenHandle<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<TweenSequenceCore> core);

    TweenSequence& Append(const Tween& tween);
    TweenSequence& Join(const Tween& tween);
    TweenSequence& Insert(double at, const Tween& tween);
    TweenSequence& AppendInterval(double seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(double at, std::function<void()> callback);

    /// The same sequence as a plain tween (to nest it in another sequence).
    Tween AsTween() const { return Tween(_core); }
    operator Tween() const { return AsTween(); }

private:
    TweenSequenceCore& Sequence() const;
};

namespace Tweens {

/// An empty sequence playing in `scene`.
TweenSequence Sequence(Scene& scene);

}  // namespace Tweens
}  // namespace Platform
