#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene.hpp"

namespace Platform {

namespace detail {
class SequenceState;

/// A condition a sequence waits on, shared by its wait and the system.
struct WaitCondition {
    std::function<bool()> holds;
    std::exception_ptr error;  // the condition threw: the sequence resumes and rethrows it
};
}  // namespace detail

/// Resumes a scene's async sequences inside its frame loop, after the components'
/// `OnLateUpdate` (so after the tweens of the frame have advanced). In each frame:
///   1. sequences whose timed wait is due, earliest due time first, equal times in the order
///      the waits began;
///   2. sequences waiting for the next frame, in the order they asked;
///   3. sequences waiting on a condition that now holds, in the order they began waiting.
/// A sequence resumed here that waits again is resumed in a later frame. Sequences awaiting a
/// tween or another sequence resume at the moment it completes, not here.
///
/// Sequences owned by a destroyed component are cancelled at once; sequences still waiting
/// when the scene goes are cancelled with it.
class AsyncSystem : public SceneSystem {
public:
    /// The scene's system, added on first use.
    static AsyncSystem& Of(Scene& scene) { return scene.System<AsyncSystem>(); }

    explicit AsyncSystem(Scene& scene) : _scene(&scene) {}
    ~AsyncSystem() override;

    void LateUpdate(Scene& scene) override;
    void ComponentDestroyed(Component& component) override;

    /// Sequences waiting on game time, a frame or a condition.
    std::size_t WaitingCount() const;

    // Used by the waits.
    void Adopt(const std::shared_ptr<detail::SequenceState>& sequence);
    void AddTimedWait(const std::shared_ptr<detail::SequenceState>& sequence, std::uint64_t suspension,
                      double due);
    void AddFrameWait(const std::shared_ptr<detail::SequenceState>& sequence, std::uint64_t suspension);
    void AddConditionWait(const std::shared_ptr<detail::SequenceState>& sequence, std::uint64_t suspension,
                          std::shared_ptr<detail::WaitCondition> condition);

private:
    struct TimedEntry {
        double due;
        std::uint64_t order;
        std::weak_ptr<detail::SequenceState> sequence;
        std::uint64_t suspension;
    };
    struct FrameEntry {
        std::uint64_t frame;
        std::weak_ptr<detail::SequenceState> sequence;
        std::uint64_t suspension;
    };
    struct ConditionEntry {
        std::weak_ptr<detail::SequenceState> sequence;
        std::uint64_t suspension;
        std::shared_ptr<detail::WaitCondition> condition;
    };
    using Sequences = std::vector<std::weak_ptr<detail::SequenceState>>;
    static void Prune(Sequences& sequences, std::size_t& pruneAt);

    Scene* _scene = nullptr;
    void MergeIncoming();

    // Due order (due, then order): `_timed` from `_timedHead` on is sorted; waits begun since the
    // last pass wait in `_incoming` (mostly in order already) and are merged in once a frame.
    std::vector<TimedEntry> _timed;
    std::size_t _timedHead = 0;
    std::vector<TimedEntry> _incoming;
    std::uint64_t _order = 0;
    std::vector<FrameEntry> _frames;
    std::vector<ConditionEntry> _conditions;
    Sequences _all;
    std::size_t _pruneAllAt = 64;
    struct Owned {
        Sequences sequences;
        std::size_t pruneAt = 8;
    };
    std::unordered_map<const Component*, Owned> _owned;
};

}  // namespace Platform
