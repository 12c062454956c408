#pragma once

#include <functional>
#include <memory>

#include "platform/async/coroutine.hpp"
#include "platform/async/task.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_core.hpp"

namespace Platform {

/// Lets an async sequence `co_await` a tween: it resumes when the tween completes; if the
/// tween is killed (or its target destroyed) first, the sequence is cancelled.
class TweenAwaiter {
public:
    explicit TweenAwaiter(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}
    bool await_ready();
    void await_suspend(CoroutineHandle<Task::promise_type> handle);
    void await_resume() {}

private:
    std::shared_ptr<TweenCore> _core;
};

/// What `Tween` and `TweenSequence` share: a handle on a tween that its scene plays. Options
/// may be set right after creation (the tween first moves in the next tween update) and
/// chain: `Tweens::MoveY(node, 2, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)`.
/// A default-made handle has no tween: setting options does nothing, awaiting doesn't wait.
template <class Self>
class TweenHandle {
public:
    /// Playing or waiting for its delay.
    bool IsPlaying() const { return _core && _core->Status() == TweenStatus::Playing; }
    bool IsComplete() const {
        return _core && (_core->Status() == TweenStatus::Completed || _core->ReachedEnd());
    }
    bool IsKilled() const { return _core && _core->Status() == TweenStatus::Killed; }
    /// Length of one loop, in seconds.
    double Duration() const { return _core ? _core->Duration() : 0.0; }

    Self& SetEase(Ease ease) {
        if (_core) _core->SetEase(ease);
        return Me();
    }
    /// Waits this long before the tween starts (it reads its start values then).
    Self& SetDelay(double seconds) {
        if (_core) _core->SetDelay(seconds);
        return Me();
    }
    /// `loops` < 0 loops forever; `LoopType::Yoyo` goes back and forth.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (_core) _core->SetLoops(loops, type);
        return Me();
    }
    /// Runs once, when the tween completes; never when it is killed.
    Self& OnComplete(std::function<void()> callback) {
        if (_core) _core->SetOnComplete(std::move(callback));
        return Me();
    }
    /// Stops the tween where it is, without its callback (`complete`: jumps to the end first,
    /// with its callback).
    void Kill(bool complete = false) {
        if (!_core) return;
        if (complete)
            _core->Complete();
        else
            _core->Kill();
    }
    void Complete() {
        if (_core) _core->Complete();
    }

    TweenAwaiter operator co_await() const { return TweenAwaiter(_core); }
    const std::shared_ptr<TweenCore>& Core() const { return _core; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}
    Self& Me() { return static_cast<Self&>(*this); }

    std::shared_ptr<TweenCore> _core;
};

/// A playing tween (see `Tweens::` for the ones to make).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
};

namespace Tweens {

/// Hands a new tween to its scene's tween system, to play from now on.
Tween Start(std::shared_ptr<TweenCore> core);

}  // namespace Tweens
}  // namespace Platform
