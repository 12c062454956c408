#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/async/coroutine.hpp"
#include "platform/async/task.hpp"
#include "platform/time/time_span.hpp"

namespace Platform {

namespace detail {
struct WaitCondition;
}

/// What an async sequence can wait for, besides tweens (`co_await tween`) and other
/// sequences (`co_await task`). Every wait is measured in the game time of the sequence's
/// scene, never the wall clock. A sequence finds its scene through its owner, a scene, scene
/// object or node among its arguments, or the sequence that started it; waiting on time
/// without one throws InvalidOperationException.
namespace Async {

class TimeWait {
public:
    explicit TimeWait(double seconds) : _seconds(seconds) {}
    bool await_ready();
    void await_suspend(CoroutineHandle<Task::promise_type> handle);
    void await_resume() {}

private:
    double _seconds;
};

class FrameWait {
public:
    bool await_ready();
    void await_suspend(CoroutineHandle<Task::promise_type> handle);
    void await_resume() {}
};

class ConditionWait {
public:
    explicit ConditionWait(std::function<bool()> condition);
    bool await_ready();
    void await_suspend(CoroutineHandle<Task::promise_type> handle);
    void await_resume();

private:
    std::shared_ptr<detail::WaitCondition> _condition;
};

/// Resumes in the first frame whose game time is at least `seconds` after the wait began: a
/// 0.5 s wait begun at 0 under 0.02 s frames resumes in frame 25, at 0.5 s. Zero or less
/// doesn't wait at all; NaN throws ArgumentException.
TimeWait Wait(double seconds);
TimeWait Wait(TimeSpan span);
TimeWait WaitMilliseconds(double milliseconds);
/// Resumes in the next frame.
FrameWait NextFrame();
/// Doesn't wait if `condition` holds now; else checks it once every frame and resumes in the
/// first frame it holds. A condition that throws resumes the sequence with its exception.
ConditionWait WaitUntil(std::function<bool()> condition);
/// Ends when every task has ended. Then the first failure in list order is rethrown (further
/// failures go to the error log); otherwise, if any task was cancelled, the awaiting sequence
/// is cancelled too.
Task WhenAll(std::vector<Task> tasks);

}  // namespace Async
}  // namespace Platform
