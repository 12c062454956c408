/*
 * Connects tweens to coroutines and to their tween system: awaiting a finished tween continues at
 * once, a killed one cancels the awaiting sequence, and a playing one registers it as a waiter.
 */
#include "platform/tween/tween.hpp"

#include "platform/tween/tween_system.hpp"

namespace Platform {

bool TweenAwaiter::await_ready() {
    // An empty handle never suspends, which lets await_suspend use the core without a null test.
    return !_core || _core->Status() == TweenStatus::Completed || _core->ReachedEnd();
}

void TweenAwaiter::await_suspend(CoroutineHandle<Task::promise_type> handle) {
    std::shared_ptr<detail::SequenceState> self = handle.promise().State();
    std::shared_ptr<TweenCore> core = _core;
    if (core->Status() == TweenStatus::Killed) {
        self->SuspendCanceled();
        return;
    }
    std::uint64_t suspension = self->Suspend();
    if (suspension == 0) return;
    core->AddWaiter(detail::Waiter{std::move(self), suspension, false});
}

namespace Tweens {

Tween Start(std::shared_ptr<TweenCore> core) {
    core->System()->Add(core);
    return Tween(std::move(core));
}

}  // namespace Tweens
}  // namespace Platform
