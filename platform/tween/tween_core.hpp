#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/async/sequence_state.hpp"
#include "platform/tween/ease.hpp"

namespace Platform {

class Scene;
class TweenSystem;

enum class LoopType {
    /// Every loop plays from the start again.
    Restart,
    /// Loops alternate forwards and backwards (back and forth).
    Yoyo,
};

enum class TweenStatus { Playing, Completed, Killed };

/// One animation over time: the shared state behind `Tween` handles. Concrete tweens say how
/// they read their start (`OnStart`), show a progress (`Apply`) and whether their target
/// still exists. Driven by its scene's `TweenSystem`, or by the sequence it belongs to.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    /// `target` identifies what the tween animates, for killing a target's tweens.
    TweenCore(Scene& scene, const void* target, double duration);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    TweenSystem* System() const { return _system; }
    const void* Target() const { return _target; }
    TweenStatus Status() const { return _status; }
    /// It reached its end at least once (a tween in a looping sequence keeps playing after).
    bool ReachedEnd() const { return _reachedEnd; }
    bool IsNested() const { return _parent != nullptr; }
    /// It has been advanced at least once; from then on it can't join a sequence.
    bool HasBegun() const { return _lastLocal > -std::numeric_limits<double>::infinity(); }
    double StartTime() const { return _startTime; }

    double Duration() const { return _duration; }
    double Delay() const { return _delay; }
    int Loops() const { return _loops; }
    Ease GetEase() const { return _ease; }
    LoopType GetLoopType() const { return _loopType; }
    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(double seconds) { _delay = seconds > 0 ? seconds : 0; }
    /// -1 (or any negative count) loops forever; 0 counts as 1.
    void SetLoops(int loops, LoopType type);
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    /// Delay plus every loop; infinite for endless loops.
    double Span() const;

    /// Shows the tween `local` seconds after its start (its delay included). Reaching the end
    /// the first time runs the completion callback, then resumes the awaiting sequences.
    void Seek(double local);
    /// Stops where it is: no callback; awaiting sequences are cancelled.
    void Kill();
    /// Jumps to the end (an endless loop to the end of its first loop) and completes.
    void Complete();
    /// True when a tween inside this one (a sequence's member) animates `target`.
    virtual bool ContainsTarget(const void* target) const;
    /// The outermost sequence this tween belongs to, or itself.
    TweenCore& Root();
    /// Adds the moments at which this tween, placed at `offset` on a timeline, completes
    /// something (itself, or a member) strictly between `from` and `to` (beyond the tolerance).
    virtual void CollectMoments(double offset, double from, double to, std::vector<double>& out) const;
    /// Seeking to `local` would complete it now.
    bool EndsAt(double local) const;

    void AddWaiter(detail::Waiter waiter) { _waiters.Add(std::move(waiter)); }

protected:
    friend class TweenSequenceCore;

    /// Reads the start values; called once, when the tween first plays past its delay.
    virtual void OnStart() {}
    /// Shows eased progress `t` (0 at the start, 1 at the end of a loop).
    virtual void Apply(double t) { (void)t; }
    /// Shows the tween `time` seconds into its loops (0 .. loops × duration).
    virtual void Render(double time);
    /// Shows the end: of the last loop, or of the first for an endless one.
    virtual void RenderEnd();
    bool Endless() const { return _loops < 0; }
    virtual bool TargetAlive() const { return true; }
    /// Back to before the start, so that a restarting sequence plays it again.
    virtual void Rewind();
    virtual void OnKilled() {}
    virtual void OnCompleted() {}
    /// Position within one loop for `time`, reversed on the backward loops of a yoyo.
    double LoopProgress(double time, long long* loop = nullptr) const;
    double LoopsLength() const;

    double _duration;
    Ease _ease = Ease::Default;

private:
    void ReachEnd();
    /// The completion callback (a failure is logged), then the awaiting sequences resume.
    void Finish();

    TweenSystem* _system;
    const void* _target;
    double _startTime;
    TweenCore* _parent = nullptr;
    double _delay = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    std::function<void()> _onComplete;
    TweenStatus _status = TweenStatus::Playing;
    bool _started = false;
    bool _reachedEnd = false;
    double _lastLocal = -std::numeric_limits<double>::infinity();
    detail::WaitList _waiters;
};

}  // namespace Platform
