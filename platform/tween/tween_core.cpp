#include "platform/tween/tween_core.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/scene/time.hpp"
#include "platform/tween/tween_system.hpp"

namespace Platform {

TweenCore::TweenCore(Scene& scene, const void* target, double duration)
    : _duration(duration > 0 ? duration : 0), _target(target) {
    TweenSystem& system = TweenSystem::Of(scene);
    _system = &system;
    _startTime = system.Now();
}

TweenCore::~TweenCore() {
    _waiters.CancelAll();
}

void TweenCore::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
}

double TweenCore::LoopsLength() const {
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _duration * _loops;
}

double TweenCore::Span() const {
    return _delay + LoopsLength();
}

double TweenCore::LoopProgress(double time, long long* loopOut) const {
    long long loop = 0;
    double progress = 1.0;
    if (_duration > 0) {
        if (time >= LoopsLength()) {
            loop = _loops - 1;
        } else {
            loop = static_cast<long long>(std::floor(time / _duration));
            double within = time - static_cast<double>(loop) * _duration;
            progress = std::min(1.0, std::max(0.0, within / _duration));
        }
    } else {
        loop = _loops > 0 ? _loops - 1 : 0;
    }
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
    if (loopOut) *loopOut = loop;
    return progress;
}

void TweenCore::Render(double time) {
    Apply(Evaluate(_ease, LoopProgress(time)));
}

void TweenCore::RenderEnd() {
    if (Endless())
        Apply(Evaluate(_ease, 1.0));  // the first loop's end: an endless loop has no last one
    else
        Render(LoopsLength());
}

void TweenCore::Seek(double local) {
    if (_status != TweenStatus::Playing) return;
    if (!TargetAlive()) {
        // The target was destroyed: the tween ends quietly, and with it any sequence it is in
        // (code awaiting that sequence must not go on as if the target had arrived).
        Root().Kill();
        return;
    }
    const double span = Span();
    const bool atEnd = local >= span - Time::Tolerance;
    if (!atEnd && local < _delay) {
        if (_started && _lastLocal >= _delay) Render(0.0);  // went back before its start
        _lastLocal = local;
        return;
    }
    const bool wasAtEnd = _lastLocal >= span - Time::Tolerance;
    _lastLocal = local;
    // Only a tween inside its span (or crossing one of its ends) writes: in a sequence, the
    // tweens before and after it on the same property keep their say.
    if (atEnd && wasAtEnd) return;
    if (!_started) {
        _started = true;
        OnStart();
    }
    Render(atEnd ? LoopsLength() : local - _delay);
    if (atEnd && _status == TweenStatus::Playing) ReachEnd();  // a member may have killed it meanwhile
}

void TweenCore::ReachEnd() {
    auto self = shared_from_this();
    _reachedEnd = true;
    if (!_parent) {
        _status = TweenStatus::Completed;
        OnCompleted();
    }
    Finish();
}

void TweenCore::Finish() {
    if (_onComplete) {
        try {
            _onComplete();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    _waiters.ResumeAll();
}

void TweenCore::Kill() {
    if (_status != TweenStatus::Playing) return;
    auto self = shared_from_this();
    _status = TweenStatus::Killed;
    OnKilled();
    _waiters.CancelAll();
}

void TweenCore::Complete() {
    if (_status != TweenStatus::Playing) return;
    auto self = shared_from_this();
    if (!TargetAlive()) {
        Kill();
        return;
    }
    if (!_started) {
        _started = true;
        OnStart();
    }
    RenderEnd();
    if (_status != TweenStatus::Playing) return;
    _lastLocal = std::numeric_limits<double>::infinity();
    // Completed even inside a sequence: the sequence no longer drives it.
    _status = TweenStatus::Completed;
    _reachedEnd = true;
    OnCompleted();
    Finish();
}

void TweenCore::Rewind() {
    if (_started) Render(0.0);
    _lastLocal = -std::numeric_limits<double>::infinity();
}

bool TweenCore::ContainsTarget(const void* target) const {
    (void)target;
    return false;
}

void TweenCore::CollectMoments(double offset, double from, double to, std::vector<double>& out) const {
    const double end = offset + Span();
    if (end > from + Time::Tolerance && end < to - Time::Tolerance) out.push_back(end);
}

bool TweenCore::EndsAt(double local) const {
    const double end = Span() - Time::Tolerance;
    return _status == TweenStatus::Playing && local >= end && !(_lastLocal >= end);
}

TweenCore& TweenCore::Root() {
    TweenCore* tween = this;
    while (tween->_parent)
        tween = tween->_parent;
    return *tween;
}

}  // namespace Platform
