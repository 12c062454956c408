/*
 * Drives one coroutine through running, suspended and ended states, and releases the sequences
 * waiting on it. Begin and Resume make a sequence current through Enter; Suspend, SuspendCanceled
 * and Finish undo that through Leave, so nested starts form a stack linked by _outer. Each
 * suspension gets a new number, and a wake-up carrying an older one is ignored. At an end the
 * frame is destroyed first, then the wait list is worked through.
 */
#include "platform/async/sequence_state.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace Platform::detail {
namespace {

thread_local SequenceState* t_current = nullptr;

}  // namespace

void WaitList::ResumeAll() {
    // Resumed code may start waiting here again; it joins a fresh list.
    std::vector<Waiter> waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& waiter : waiters)
        waiter.sequence->Resume(waiter.suspension);
}

void WaitList::CancelAll() {
    std::vector<Waiter> waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& waiter : waiters) {
        // WhenAll's waits set this flag: they need the end of a task, not its success.
        if (waiter.resumeOnCancel)
            waiter.sequence->Resume(waiter.suspension);
        else
            waiter.sequence->CancelAt(waiter.suspension);
    }
}

SequenceState* SequenceState::Current() {
    return t_current;
}

bool SequenceState::OwnerAlive() const {
    // No key means no owner, which counts as alive; a key without a lifetime counts as dead.
    return !_ownerKey || (_ownerLifetime && _ownerLifetime->Alive());
}

void SequenceState::Begin(CoroutineHandle<> frame, const Component* ownerKey,
                          std::shared_ptr<Lifetime> ownerLifetime, Scene* scene) {
    _frame = frame;
    _scene = scene;
    _ownerKey = ownerKey;
    _ownerLifetime = std::move(ownerLifetime);
    // Started by an owner that is already gone: it runs up to its first wait and ends there.
    if (!OwnerAlive()) _cancelRequested = true;
    // Nothing is resumed here: the coroutine doesn't suspend initially, so its body runs once the
    // Task has been created, with this sequence already current.
    Enter();
}

void SequenceState::Enter() {
    _status = SequenceStatus::Running;
    // If A starts B, B keeps A here, and B's Leave makes A current again.
    _outer = t_current;
    t_current = this;
}

void SequenceState::Leave() {
    if (t_current == this) t_current = _outer;
    _outer = nullptr;
}

std::uint64_t SequenceState::Suspend() {
    Leave();
    _status = SequenceStatus::Suspended;
    // The first wait gets number 1, which leaves 0 free to mean cancelled.
    ++_suspension;
    if (_cancelRequested || !OwnerAlive()) {
        CancelSuspended();
        return 0;
    }
    return _suspension;
}

void SequenceState::SuspendCanceled() {
    Leave();
    _status = SequenceStatus::Suspended;
    ++_suspension;
    CancelSuspended();
}

void SequenceState::Resume(std::uint64_t suspension) {
    // A sequence that has moved on from suspension 3 to 4 ignores a wake-up still holding 3.
    if (_status != SequenceStatus::Suspended || _suspension != suspension) return;
    if (_cancelRequested || !OwnerAlive()) {
        CancelSuspended();
        return;
    }
    auto self = shared_from_this();  // the frame may end inside resume()
    Enter();
    _frame.resume();
}

void SequenceState::CancelAt(std::uint64_t suspension) {
    if (_status == SequenceStatus::Suspended && _suspension == suspension) CancelSuspended();
}

void SequenceState::Cancel() {
    if (Ended()) return;
    if (_status == SequenceStatus::Running) {
        _cancelRequested = true;  // its code is on the stack; it ends at its next wait
        return;
    }
    CancelSuspended();
}

void SequenceState::CancelSuspended() {
    // The promise in the frame holds a reference to this state; without this one, destroying the
    // frame could delete the state before its waiters are handled.
    auto self = shared_from_this();
    // Set before the frame goes, so a local's destructor that calls Cancel() finds the sequence
    // ended.
    _status = SequenceStatus::Canceled;
    _cancelRequested = false;
    CoroutineHandle<> frame = std::exchange(_frame, {});
    if (frame) frame.destroy();
    _waiters.CancelAll();
}

void SequenceState::Finish(CoroutineHandle<> frame) {
    auto self = shared_from_this();
    Leave();
    _frame = {};
    frame.destroy();
    _status = _error ? SequenceStatus::Faulted : SequenceStatus::Completed;
    // With a waiter, the failure is delivered by its co_await instead; if not yet detached, a
    // later Detach logs it unless it was taken.
    if (_status == SequenceStatus::Faulted && _waiters.Empty() && _detached) ReportIfUnobserved();
    _waiters.ResumeAll();
}

std::exception_ptr SequenceState::TakeError() {
    _observed = true;
    return _error;
}

void SequenceState::Detach() {
    _detached = true;
    if (_status == SequenceStatus::Faulted) ReportIfUnobserved();
}

void SequenceState::ReportIfUnobserved() {
    if (_observed || !_error) return;
    _observed = true;
    try {
        std::rethrow_exception(_error);
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error("An async sequence failed with an exception that is not a std::exception");
    }
}

}  // namespace Platform::detail
