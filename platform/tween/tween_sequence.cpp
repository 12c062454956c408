#include "platform/tween/tween_sequence.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/scene/time.hpp"
#include "platform/tween/tween_system.hpp"

namespace Platform {

namespace {

/// A zero-length member that only runs its callback.
class CallbackTween final : public TweenCore {
public:
    CallbackTween(Scene& scene, std::function<void()> callback) : TweenCore(scene, nullptr, 0.0) {
        SetOnComplete(std::move(callback));
    }
};

}  // namespace

class TweenSequenceCore final : public TweenCore {
public:
    explicit TweenSequenceCore(Scene& scene) : TweenCore(scene, nullptr, 0.0), _scene(&scene) {
        _ease = Ease::Linear;
    }

    void Insert(double at, const std::shared_ptr<TweenCore>& tween) {
        CheckOpen();
        if (!tween) throw ArgumentException("A tween sequence needs a tween to add");
        if (tween.get() == this) throw InvalidOperationException("A tween sequence can't contain itself");
        if (tween->System() != System()) throw InvalidOperationException("The tween plays in another scene");
        if (tween->IsNested()) throw InvalidOperationException("The tween is already in a sequence");
        if (tween->HasBegun() || tween->Status() != TweenStatus::Playing)
            throw InvalidOperationException("Only a tween that hasn't started playing can join a sequence");
        if (std::isinf(tween->Span()))
            throw InvalidOperationException("An endlessly looping tween can't join a sequence");
        at = std::max(0.0, at);
        tween->_parent = this;
        // Kept ordered by start time (stable): forward play writes later members last.
        auto position = std::upper_bound(_children.begin(), _children.end(), at,
                                         [](double time, const Child& child) { return time < child.at; });
        _children.insert(position, Child{at, tween});
        _added.push_back(Child{at, tween});
        _lastPlaced = at;
        _duration = std::max(_duration, at + tween->Span());
    }
    void Append(const std::shared_ptr<TweenCore>& tween) { Insert(_duration, tween); }
    void Join(const std::shared_ptr<TweenCore>& tween) { Insert(_lastPlaced, tween); }
    void AppendInterval(double seconds) {
        CheckOpen();
        _lastPlaced = _duration;
        _duration += std::max(0.0, seconds);
    }
    void InsertCallback(double at, std::function<void()> callback) {
        Insert(at, std::make_shared<CallbackTween>(*_scene, std::move(callback)));
    }
    void AppendCallback(std::function<void()> callback) { InsertCallback(_duration, std::move(callback)); }

    void CollectMoments(double offset, double from, double to, std::vector<double>& out) const override {
        TweenCore::CollectMoments(offset, from, to, out);
        // The members' moments sit on this timeline only while it plays once at even speed.
        if (_ease != Ease::Linear || Loops() != 1) return;
        for (const auto& child : _children)
            child.tween->CollectMoments(offset + Delay() + child.at, from, to, out);
    }

    bool ContainsTarget(const void* target) const override {
        for (const auto& child : _children)
            if (child.tween->Target() == target || child.tween->ContainsTarget(target)) return true;
        return false;
    }

protected:
    // A member whose target is gone ends the whole sequence before any member writes, so the
    // members placed before it don't move once more in that frame.
    bool TargetAlive() const override {
        // Finished members are left out, so a target that goes away after its member is done
        // doesn't end the sequence.
        for (const auto& child : _children)
            if (child.tween->Status() == TweenStatus::Playing && !child.tween->TargetAlive()) return false;
        return true;
    }

    void Render(double time) override {
        if (_duration <= 0) {
            SeekMembers(0.0);
            return;
        }
        long long loop = 0;
        const double progress = LoopProgress(time, &loop);
        const double position = Evaluate(_ease, progress) * _duration;
        // Members are finished before they are rewound, or callbacks near the end of the loop
        // would be skipped. With a duration of 2, crossing into the next loop at an eased progress
        // of 0.25 seeks to 2, rewinds, then seeks to 0.5. The first render after creation or a
        // rewind has no loop to leave, so a negative _lastLoop skips this.
        if (GetLoopType() == LoopType::Restart && _lastLoop >= 0 && loop > _lastLoop) {
            SeekMembers(_duration);  // finish the loop that was left, then start over
            RewindMembers();
        }
        SeekMembers(position);
        _lastLoop = loop;
    }

    void RenderEnd() override {
        if (!Endless()) {
            Render(LoopsLength());
            return;
        }
        SeekMembers(_duration);  // the first loop's end, without starting another
        _lastLoop = 0;
    }

    void Rewind() override {
        RewindMembers();
        _lastLoop = -1;
        TweenCore::Rewind();
    }

    void OnKilled() override {
        for (auto& child : _children)
            child.tween->Kill();
    }

    void OnCompleted() override {
        for (auto& child : _children)
            if (child.tween->Status() == TweenStatus::Playing) child.tween->_status = TweenStatus::Completed;
    }

private:
    struct Child {
        double at;
        std::shared_ptr<TweenCore> tween;
    };

    void CheckOpen() const {
        if (HasBegun() || Status() != TweenStatus::Playing)
            throw InvalidOperationException("A tween sequence can't change once it has started playing");
    }

    void SeekMembers(double position) {
        // Going forwards, later members write last; going backwards, earlier ones do.
        if (position >= _lastPosition) {
            // A long frame may pass several moments: each is played in turn, in timeline order,
            // so what ends earlier completes first whatever the order members were added in.
            BuildTimeline();
            const double tolerance = Time::Tolerance;
            double done = _lastPosition;
            for (auto it = std::upper_bound(_moments.begin(), _moments.end(), done + tolerance);
                 it != _moments.end() && *it < position - tolerance; ++it) {
                if (*it <= done + tolerance) continue;
                SeekForwards(done, *it);
                done = *it;
            }
            SeekForwards(done, position);
        } else {
            for (std::size_t i = _children.size(); i-- > 0;)
                _children[i].tween->Seek(position - _children[i].at);
        }
        _lastPosition = position;
    }

    /// At one moment (the last one played was `from`): what ends there completes first, in the
    /// order added; then every member shows the moment, in start order (members starting there
    /// read the ends just written).
    void SeekForwards(double from, double position) {
        const double tolerance = Time::Tolerance;
        auto next = std::upper_bound(_ends.begin(), _ends.end(), from + tolerance);
        if (next != _ends.end() && *next <= position + tolerance) {
            for (const Child& child : _added)
                if (child.tween->EndsAt(position - child.at)) child.tween->Seek(position - child.at);
        }
        for (const Child& child : _children)
            child.tween->Seek(position - child.at);
    }

    /// The members' ends and every moment inside them, sorted; built once, when play begins
    /// (the sequence can't change after).
    void BuildTimeline() {
        if (_timelineBuilt) return;
        _timelineBuilt = true;
        const double infinity = std::numeric_limits<double>::infinity();
        for (const auto& child : _children) {
            _ends.push_back(child.at + child.tween->Span());
            child.tween->CollectMoments(child.at, -infinity, infinity, _moments);
        }
        std::sort(_ends.begin(), _ends.end());
        std::sort(_moments.begin(), _moments.end());
    }

    void RewindMembers() {
        // Goes backwards so that, of members sharing a property, the earliest is rewound last.
        for (std::size_t i = _children.size(); i-- > 0;)
            _children[i].tween->Rewind();
        // Makes the next seek count as forwards, whatever its position.
        _lastPosition = -std::numeric_limits<double>::infinity();
    }

    Scene* _scene;
    std::vector<Child> _children;  // by start time
    std::vector<Child> _added;     // in the order added
    std::vector<double> _ends;     // members' ends on this timeline, sorted
    std::vector<double> _moments;  // what completes on this timeline, nested members too, sorted
    bool _timelineBuilt = false;
    double _lastPlaced = 0.0;
    double _lastPosition = -std::numeric_limits<double>::infinity();
    long long _lastLoop = -1;
};

TweenSequence::TweenSequence(std::shared_ptr<TweenSequenceCore> core) : TweenHandle(std::move(core)) {}

// The cast relies on the handle being built from a sequence core, the type its constructor takes.
TweenSequenceCore& TweenSequence::Sequence() const {
    if (!_core) throw NullReferenceException("This tween sequence handle holds no sequence");
    return static_cast<TweenSequenceCore&>(*_core);
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    Sequence().Append(tween.Core());
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    Sequence().Join(tween.Core());
    return *this;
}

TweenSequence& TweenSequence::Insert(double at, const Tween& tween) {
    Sequence().Insert(at, tween.Core());
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(double seconds) {
    Sequence().AppendInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    Sequence().AppendCallback(std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(double at, std::function<void()> callback) {
    Sequence().InsertCallback(at, std::move(callback));
    return *this;
}

namespace Tweens {

TweenSequence Sequence(Scene& scene) {
    auto core = std::make_shared<TweenSequenceCore>(scene);
    // The system keeps its own reference, so the sequence plays on after the handle is dropped.
    core->System()->Add(core);
    return TweenSequence(std::move(core));
}

}  // namespace Tweens
}  // namespace Platform
