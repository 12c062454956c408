/*
 * Keeps the waits of a scene's sequences and resumes them from LateUpdate: timed waits first, then
 * frame waits, then conditions. Adopt registers a sequence, and the Add functions queue an entry
 * with the number of the suspension it belongs to. Entries hold sequences weakly, so a queue does
 * not keep one alive. Resuming can queue new waits at any moment, so each pass works on entries
 * that those additions can't disturb.
 */
#include "platform/async/async_system.hpp"

#include <algorithm>
#include <iterator>

#include "platform/async/sequence_state.hpp"

namespace Platform {

using detail::SequenceState;

namespace {

template <class Entry>
bool Earlier(const Entry& a, const Entry& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
}

}  // namespace

AsyncSystem::~AsyncSystem() {
    // Nothing can resume these any more; their frames go with the scene.
    Sequences all = std::move(_all);
    for (auto& weak : all)
        if (auto sequence = weak.lock()) sequence->Cancel();
}

// Sweeps only when the list reaches its threshold, which keeps the average cost per added sequence
// low. With a threshold of 64, a sweep that leaves 40 entries raises it to 80; one that leaves 10
// keeps it at 64. It never falls.
void AsyncSystem::Prune(Sequences& sequences, std::size_t& pruneAt) {
    if (sequences.size() < pruneAt) return;
    std::erase_if(sequences, [](const std::weak_ptr<SequenceState>& weak) {
        auto sequence = weak.lock();
        return !sequence || sequence->Ended();
    });
    pruneAt = std::max<std::size_t>(pruneAt, sequences.size() * 2);
}

void AsyncSystem::Adopt(const std::shared_ptr<SequenceState>& sequence) {
    sequence->SetSystem(this);
    _all.push_back(sequence);
    Prune(_all, _pruneAllAt);
    // ComponentDestroyed is what removes an owner's entry, so a sequence whose owner is already
    // gone must not create one.
    if (sequence->OwnerKey() && sequence->OwnerAlive()) {
        Owned& owned = _owned[sequence->OwnerKey()];
        owned.sequences.push_back(sequence);
        Prune(owned.sequences, owned.pruneAt);
    }
}

void AsyncSystem::AddTimedWait(const std::shared_ptr<SequenceState>& sequence, std::uint64_t suspension,
                               double due) {
    // Goes to `_incoming`, not `_timed`, because LateUpdate may be walking `_timed` and holding a
    // reference into it while a sequence starts this wait.
    _incoming.push_back(TimedEntry{due, _order++, sequence, suspension});
}

void AsyncSystem::AddFrameWait(const std::shared_ptr<SequenceState>& sequence, std::uint64_t suspension) {
    // The stamp keeps a wait from ending in the frame that began it: one asked in frame 10 is kept
    // by that frame's pass (10 >= 10) and resumed in frame 11.
    std::uint64_t frame = _scene ? _scene->GetTime().FrameCount() : 0;
    _frames.push_back(FrameEntry{frame, sequence, suspension});
}

void AsyncSystem::AddConditionWait(const std::shared_ptr<SequenceState>& sequence, std::uint64_t suspension,
                                   std::shared_ptr<detail::WaitCondition> condition) {
    _conditions.push_back(ConditionEntry{sequence, suspension, std::move(condition)});
}

void AsyncSystem::MergeIncoming() {
    if (_incoming.empty()) return;
    auto earlier = [](const TimedEntry& a, const TimedEntry& b) { return Earlier(a, b); };
    if (!std::is_sorted(_incoming.begin(), _incoming.end(), earlier))
        std::sort(_incoming.begin(), _incoming.end(), earlier);
    // Entries before the head were already taken. They must go before the merge, which starts
    // again from head 0 and would otherwise bring them back.
    if (_timedHead > 0) {
        _timed.erase(_timed.begin(), _timed.begin() + static_cast<std::ptrdiff_t>(_timedHead));
        _timedHead = 0;
    }
    // If the earliest new wait is not before the last old one, appending keeps the order: 1, 4 and
    // then 5, 6. New waits 2 and 6 need the real merge, giving 1, 2, 4, 6.
    if (_timed.empty() || !Earlier(_incoming.front(), _timed.back())) {
        _timed.insert(_timed.end(), std::make_move_iterator(_incoming.begin()),
                      std::make_move_iterator(_incoming.end()));
    } else {
        std::vector<TimedEntry> merged;
        merged.reserve(_timed.size() + _incoming.size());
        std::merge(std::make_move_iterator(_timed.begin()), std::make_move_iterator(_timed.end()),
                   std::make_move_iterator(_incoming.begin()), std::make_move_iterator(_incoming.end()),
                   std::back_inserter(merged), earlier);
        _timed = std::move(merged);
    }
    _incoming.clear();
}

void AsyncSystem::LateUpdate(Scene& scene) {
    const Time& time = scene.GetTime();
    MergeIncoming();
    // Waits begun while resuming go to `_incoming`; they are due later than now anyway
    // (shorter ones never suspend).
    while (_timedHead < _timed.size() && time.Reached(_timed[_timedHead].due)) {
        // The head moves on before the resume, so the entry is already counted as taken while the
        // sequence runs.
        TimedEntry& wait = _timed[_timedHead++];
        if (auto sequence = wait.sequence.lock()) sequence->Resume(wait.suspension);
    }
    if (_timedHead == _timed.size()) {
        _timed.clear();
        _timedHead = 0;
    }

    const std::uint64_t frame = time.FrameCount();
    // The list is taken out first, so waits begun by a resumed sequence collect in `_frames` and
    // don't change the vector being walked.
    std::vector<FrameEntry> frames = std::move(_frames);
    _frames.clear();
    std::vector<FrameEntry> keptFrames;
    for (auto& wait : frames) {
        if (wait.frame >= frame) {
            keptFrames.push_back(std::move(wait));  // asked during this frame
            continue;
        }
        if (auto sequence = wait.sequence.lock()) sequence->Resume(wait.suspension);
    }
    // Kept waits were asked before those begun during the loop, so they go in front to preserve
    // the asking order.
    keptFrames.insert(keptFrames.end(), std::make_move_iterator(_frames.begin()),
                      std::make_move_iterator(_frames.end()));
    _frames = std::move(keptFrames);

    std::vector<ConditionEntry> conditions = std::move(_conditions);
    _conditions.clear();
    std::vector<ConditionEntry> keptConditions;
    for (auto& wait : conditions) {
        auto sequence = wait.sequence.lock();
        // Drops entries whose sequence is gone or no longer suspended at this very wait, without
        // calling their condition.
        if (!sequence || !sequence->IsSuspendedAt(wait.suspension)) continue;
        // Checked before the condition runs, since a condition may use its owner.
        if (!sequence->OwnerAlive()) {
            sequence->Cancel();
            continue;
        }
        bool holds = false;
        try {
            holds = wait.condition->holds();
        } catch (...) {
            // The error is stored in the object shared with the wait, and the sequence is resumed
            // as if the condition held so that it can rethrow it.
            wait.condition->error = std::current_exception();
            holds = true;
        }
        if (holds)
            sequence->Resume(wait.suspension);
        else
            keptConditions.push_back(std::move(wait));
    }
    keptConditions.insert(keptConditions.end(), std::make_move_iterator(_conditions.begin()),
                          std::make_move_iterator(_conditions.end()));
    _conditions = std::move(keptConditions);
}

void AsyncSystem::ComponentDestroyed(Component& component) {
    auto found = _owned.find(&component);
    if (found == _owned.end()) return;
    // The list is moved out and the entry erased before cancelling, so the loop doesn't depend on
    // the map. It also keeps a later component at the same address from inheriting these
    // sequences.
    Sequences owned = std::move(found->second.sequences);
    _owned.erase(found);
    for (auto& weak : owned)
        if (auto sequence = weak.lock()) sequence->Cancel();
}

std::size_t AsyncSystem::WaitingCount() const {
    std::size_t count = 0;
    // An entry can outlast its wait, for instance after a cancel, so it counts only while its
    // sequence is still suspended at that number.
    auto waiting = [](const std::weak_ptr<SequenceState>& weak, std::uint64_t suspension) {
        auto sequence = weak.lock();
        return sequence && sequence->IsSuspendedAt(suspension);
    };
    for (const auto& wait : _timed)
        count += waiting(wait.sequence, wait.suspension);
    for (const auto& wait : _frames)
        count += waiting(wait.sequence, wait.suspension);
    for (const auto& wait : _conditions)
        count += waiting(wait.sequence, wait.suspension);
    return count;
}

}  // namespace Platform
