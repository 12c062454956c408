/*
 * Implements waits for time, the next frame, a condition and a group of tasks. The await_ready
 * methods reject bad input and let waits that are already over pass; the await_suspend methods of
 * the public waits take a number from Suspend and register it with the scene's AsyncSystem, which
 * needs it to resume the right suspension. WhenAll instead waits on the tasks themselves, one
 * after another, and looks at their outcomes only when all have ended.
 */
#include "platform/async/waits.hpp"

#include <cmath>

#include "platform/async/async_system.hpp"
#include "platform/async/sequence_state.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

namespace detail {

// Task names this struct as a friend, which gives the code here access to its private State().
struct TaskAccess {
    static SequenceState* State(const Task& task) { return task.State(); }
};

}  // namespace detail

namespace Async {
namespace {

using detail::SequenceState;
using detail::SequenceStatus;

constexpr const char* kNoScene =
    "This async sequence has no scene to wait in: make it a member of a component, pass a scene, object, "
    "node or "
    "component to it, or start it from another sequence";

Scene& CurrentScene() {
    SequenceState* current = SequenceState::Current();
    if (!current || !current->GetScene()) throw InvalidOperationException(kNoScene);
    return *current->GetScene();
}

AsyncSystem& SystemOf(SequenceState& sequence) {
    // Without an adopted system the scene must not be null; the waits ensure that by calling
    // CurrentScene in await_ready.
    return sequence.System() ? *sequence.System() : AsyncSystem::Of(*sequence.GetScene());
}

/// Waits for a task's end, however it ends, without taking its failure.
class Settled {
public:
    // Keeps a raw pointer, so the task must outlive the wait; WhenAll holds its tasks in its own
    // frame.
    explicit Settled(const Task& task) : _state(detail::TaskAccess::State(task)) {}
    // A cancelled task is ready too, unlike when it is awaited directly.
    bool await_ready() { return !_state || _state->Ended(); }
    void await_suspend(CoroutineHandle<Task::promise_type> handle) {
        std::shared_ptr<SequenceState> self = handle.promise().State();
        // Suspend may destroy the waiting frame and its tasks, so a shared reference is taken
        // first.
        std::shared_ptr<SequenceState> awaited = _state->shared_from_this();
        std::uint64_t suspension = self->Suspend();
        if (suspension == 0) return;
        awaited->AddWaiter(detail::Waiter{std::move(self), suspension, true});
    }
    void await_resume() {}

private:
    SequenceState* _state;
};

/// Ends the awaiting sequence as cancelled.
struct CancelSelf {
    // Not ready, so that await_suspend runs and destroys the frame; the code after the co_await is
    // never reached.
    bool await_ready() { return false; }
    void await_suspend(CoroutineHandle<Task::promise_type> handle) {
        handle.promise().State()->SuspendCanceled();
    }
    void await_resume() {}
};

}  // namespace

bool TimeWait::await_ready() {
    // NaN would fail the comparison below and end up in the due time.
    if (std::isnan(_seconds)) throw ArgumentException("Wait time is not a number");
    // Called for its exception: even a wait of zero needs a scene.
    CurrentScene();
    return _seconds <= Time::Tolerance;
}

void TimeWait::await_suspend(CoroutineHandle<Task::promise_type> handle) {
    std::shared_ptr<SequenceState> self = handle.promise().State();
    Scene& scene = *self->GetScene();
    // Worked out before Suspend, which may destroy this awaiter and _seconds with it. A 0.5 s wait
    // begun at 10 s is due at 10.5 s.
    const double due = scene.GetTime().TimeSinceStart() + _seconds;
    std::uint64_t suspension = self->Suspend();
    if (suspension == 0) return;
    SystemOf(*self).AddTimedWait(self, suspension, due);
}

bool FrameWait::await_ready() {
    CurrentScene();
    return false;
}

void FrameWait::await_suspend(CoroutineHandle<Task::promise_type> handle) {
    std::shared_ptr<SequenceState> self = handle.promise().State();
    std::uint64_t suspension = self->Suspend();
    if (suspension == 0) return;
    SystemOf(*self).AddFrameWait(self, suspension);
}

ConditionWait::ConditionWait(std::function<bool()> condition)
    : _condition(
          std::make_shared<detail::WaitCondition>(detail::WaitCondition{std::move(condition), nullptr})) {}

bool ConditionWait::await_ready() {
    if (!_condition->holds) throw ArgumentException("WaitUntil needs a condition");
    // Tested before the scene is looked up, so a condition that already holds needs no scene.
    if (_condition->holds()) return true;
    CurrentScene();
    return false;
}

void ConditionWait::await_suspend(CoroutineHandle<Task::promise_type> handle) {
    std::shared_ptr<SequenceState> self = handle.promise().State();
    // This second reference keeps the condition usable after Suspend and is handed to the system;
    // the awaiter's own one lets await_resume read the error.
    std::shared_ptr<detail::WaitCondition> condition = _condition;
    std::uint64_t suspension = self->Suspend();
    if (suspension == 0) return;
    SystemOf(*self).AddConditionWait(self, suspension, std::move(condition));
}

void ConditionWait::await_resume() {
    if (_condition->error) std::rethrow_exception(std::exchange(_condition->error, nullptr));
}

TimeWait Wait(double seconds) {
    return TimeWait(seconds);
}
TimeWait Wait(TimeSpan span) {
    return TimeWait(TotalSeconds(span));
}
TimeWait WaitMilliseconds(double milliseconds) {
    // 250 ms becomes 0.25 s.
    return TimeWait(milliseconds / 1000.0);
}
FrameWait NextFrame() {
    return FrameWait();
}
ConditionWait WaitUntil(std::function<bool()> condition) {
    return ConditionWait(std::move(condition));
}

Task WhenAll(std::vector<Task> tasks) {
    // Waiting in turn costs no extra time, since the tasks run on their own: started together with
    // lengths of 1, 3 and 2 s, they are all over after 3 s.
    for (const Task& task : tasks)
        co_await Settled(task);
    std::exception_ptr first;
    bool canceled = false;
    for (const Task& task : tasks) {
        SequenceState* state = detail::TaskAccess::State(task);
        if (!state) continue;
        if (state->Status() == SequenceStatus::Faulted) {
            // Taking every failure marks it as delivered, so dropping the task later doesn't log
            // it again.
            std::exception_ptr error = state->TakeError();
            if (!first) {
                first = error;
                continue;
            }
            // An exception_ptr hides its type; rethrowing it is how the message is reached.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                Log::Exception(failure);
            } catch (...) {
                Log::Error("An async sequence failed with an exception that is not a std::exception");
            }
        } else if (state->Status() == SequenceStatus::Canceled) {
            canceled = true;
        }
    }
    if (first) std::rethrow_exception(first);
    // Reached only without a failure, so a failure wins over a cancellation.
    if (canceled) co_await CancelSelf{};
}

}  // namespace Async
}  // namespace Platform
