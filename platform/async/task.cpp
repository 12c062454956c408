/*
 * Connects the coroutine hooks to SequenceState. Calling a coroutine creates its state, settles
 * its scene and owner, begins it and hands it to the scene's AsyncSystem before the body runs.
 * Awaiting a task goes straight on, cancels the awaiting sequence, or puts it on the awaited one's
 * wait list. The state is shared and outlives the frame, so a Task can still be queried after the
 * end.
 */
#include "platform/async/task.hpp"

#include "platform/async/async_system.hpp"
#include "platform/async/sequence_state.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

using detail::SequenceState;
using detail::SequenceStatus;

Task Task::promise_type::get_return_object() {
    _state = std::make_shared<SequenceState>();
    // Read before Begin, which makes the new sequence the current one.
    SequenceState* starter = SequenceState::Current();
    Scene* scene = nullptr;
    if (_origin.owner)
        scene = &_origin.owner->GetScene();
    else if (_origin.scene)
        scene = _origin.scene;
    else if (_origin.object)
        scene = &_origin.object->GetScene();
    else if (_origin.node)
        scene = &_origin.node->Owner().GetScene();
    if (!scene && starter) scene = starter->GetScene();

    auto frame = CoroutineHandle<promise_type>::from_promise(*this);
    if (_origin.owner)
        _state->Begin(frame, _origin.owner, _origin.owner->GetLifetime(), scene);
    else if (starter)
        _state->Begin(frame, starter->OwnerKey(), starter->OwnerLifetime(), scene);
    else
        _state->Begin(frame, nullptr, nullptr, scene);
    if (scene) AsyncSystem::Of(*scene).Adopt(_state);
    auto link = std::make_shared<detail::TaskLink>();
    link->state = _state;
    return Task(std::move(link));
}

void Task::promise_type::unhandled_exception() noexcept {
    // Only stored here; Finish turns it into the Faulted status at the final suspension.
    _state->SetError(std::current_exception());
}

void Task::promise_type::FinalAwaiter::await_suspend(CoroutineHandle<promise_type> handle) noexcept {
    // Copied, because Finish destroys the frame and the promise's own reference with it.
    std::shared_ptr<SequenceState> state = handle.promise().State();
    state->Finish(handle);
}

SequenceState* Task::State() const {
    return _link ? _link->state.get() : nullptr;
}

bool Task::IsDone() const {
    auto* state = State();
    // A default-made Task has no state and counts as done and completed.
    return !state || state->Ended();
}

bool Task::IsCompleted() const {
    auto* state = State();
    return !state || state->Status() == SequenceStatus::Completed;
}

bool Task::IsFaulted() const {
    auto* state = State();
    return state && state->Status() == SequenceStatus::Faulted;
}

bool Task::IsCanceled() const {
    auto* state = State();
    return state && state->Status() == SequenceStatus::Canceled;
}

void Task::Forget() {
    if (auto* state = State()) state->Detach();
}

void Task::Cancel() {
    if (auto* state = State()) state->Cancel();
}

Task::Awaiter Task::operator co_await() const {
    return Awaiter(_link ? _link->state : nullptr);
}

bool Task::Awaiter::await_ready() {
    if (!_awaited) return true;
    if (_awaited.get() == SequenceState::Current())
        throw InvalidOperationException("An async sequence can't await itself");
    auto status = _awaited->Status();
    // Canceled isn't ready: await_suspend has to run to cancel the awaiting sequence too.
    return status == SequenceStatus::Completed || status == SequenceStatus::Faulted;
}

void Task::Awaiter::await_suspend(CoroutineHandle<Task::promise_type> handle) {
    std::shared_ptr<SequenceState> self = handle.promise().State();
    // This awaiter lives in the waiting frame, which Suspend may destroy, so only locals are used
    // after it.
    std::shared_ptr<SequenceState> awaited = _awaited;
    if (awaited->Status() == SequenceStatus::Canceled) {
        self->SuspendCanceled();
        return;
    }
    std::uint64_t suspension = self->Suspend();
    if (suspension == 0) return;
    awaited->AddWaiter(detail::Waiter{std::move(self), suspension, false});
}

void Task::Awaiter::await_resume() {
    // The error stays stored, so every sequence awaiting the same failed task gets it.
    if (_awaited && _awaited->Status() == SequenceStatus::Faulted)
        std::rethrow_exception(_awaited->TakeError());
}

}  // namespace Platform
