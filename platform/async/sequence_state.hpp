#pragma once

// The engine's bookkeeping for one async sequence; not for use outside the engine.

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/async/coroutine.hpp"

namespace Platform {

class AsyncSystem;
class Component;
class Lifetime;
class Scene;

namespace detail {

class SequenceState;

enum class SequenceStatus { Running, Suspended, Completed, Faulted, Canceled };

/// A sequence suspended on something, at one particular suspension.
struct Waiter {
    std::shared_ptr<SequenceState> sequence;
    std::uint64_t suspension = 0;
    /// Resumed also when the awaited thing is cancelled (a wait that only needs the end).
    bool resumeOnCancel = false;
};

/// The sequences suspended on one thing, resumed in the order they began waiting.
class WaitList {
public:
    void Add(Waiter waiter) { _waiters.push_back(std::move(waiter)); }
    bool Empty() const { return _waiters.empty(); }
    /// The thing completed: every waiter resumes.
    void ResumeAll();
    /// The thing was cancelled: every waiter is cancelled (or resumed, if it asked so).
    void CancelAll();

private:
    std::vector<Waiter> _waiters;
};

class SequenceState : public std::enable_shared_from_this<SequenceState> {
public:
    SequenceState() = default;
    SequenceState(const SequenceState&) = delete;
    SequenceState& operator=(const SequenceState&) = delete;

    /// The sequence whose code is running now, or null.
    static SequenceState* Current();

    SequenceStatus Status() const { return _status; }
    bool Ended() const {
        return _status == SequenceStatus::Completed || _status == SequenceStatus::Faulted ||
               _status == SequenceStatus::Canceled;
    }
    bool IsSuspendedAt(std::uint64_t suspension) const {
        return _status == SequenceStatus::Suspended && _suspension == suspension;
    }
    Scene* GetScene() const { return _scene; }
    /// The system of its scene that resumes it (set when the scene adopts it).
    AsyncSystem* System() const { return _system; }
    void SetSystem(AsyncSystem* system) { _system = system; }
    const Component* OwnerKey() const { return _ownerKey; }
    bool OwnerAlive() const;

    const std::shared_ptr<Lifetime>& OwnerLifetime() const { return _ownerLifetime; }

    /// Called once by the promise when the coroutine is created; it starts running at once.
    void Begin(CoroutineHandle<> frame, const Component* ownerKey, std::shared_ptr<Lifetime> ownerLifetime,
               Scene* scene);
    /// Called by an awaiter that must wait: returns the suspension's number, or 0 when the
    /// sequence was cancelled instead (its frame, and with it the awaiter, are gone).
    std::uint64_t Suspend();
    /// Resumes the sequence if it is still at that suspension.
    void Resume(std::uint64_t suspension);
    /// Cancels the sequence if it is still at that suspension.
    void CancelAt(std::uint64_t suspension);
    /// Cancels it now if it is suspended, else when it next suspends.
    void Cancel();
    /// Suspends and cancels in one step (the sequence awaited something cancelled).
    void SuspendCanceled();

    /// The coroutine body ended (normally or by an exception): destroys the frame, then
    /// resumes the awaiting sequences.
    void Finish(CoroutineHandle<> frame);
    void SetError(std::exception_ptr error) { _error = std::move(error); }
    /// Marks the failure as delivered and returns it.
    std::exception_ptr TakeError();
    /// Nothing will await this sequence any more: an undelivered failure is logged.
    void Detach();
    void AddWaiter(Waiter waiter) { _waiters.Add(std::move(waiter)); }

private:
    void Enter();
    void Leave();
    void CancelSuspended();
    void ReportIfUnobserved();

    CoroutineHandle<> _frame;
    SequenceStatus _status = SequenceStatus::Running;
    std::uint64_t _suspension = 0;
    bool _cancelRequested = false;
    bool _detached = false;
    bool _observed = false;
    std::exception_ptr _error;
    Scene* _scene = nullptr;
    AsyncSystem* _system = nullptr;
    const Component* _ownerKey = nullptr;
    std::shared_ptr<Lifetime> _ownerLifetime;
    SequenceState* _outer = nullptr;
    WaitList _waiters;
};

/// What a `Task` handle shares with its copies: when the last copy goes, the sequence is
/// detached.
struct TaskLink {
    TaskLink() = default;
    TaskLink(const TaskLink&) = delete;
    TaskLink& operator=(const TaskLink&) = delete;
    std::shared_ptr<SequenceState> state;
    ~TaskLink() {
        if (state) state->Detach();
    }
};

}  // namespace detail
}  // namespace Platform
