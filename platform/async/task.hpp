#pragma once

#include <memory>
#include <type_traits>

#include "platform/async/coroutine.hpp"

namespace Platform {

class Component;
class Scene;
class SceneObject;
class Transform;

namespace detail {

class SequenceState;
struct TaskLink;
struct TaskAccess;

/// What a new sequence learns from its arguments: its owner (the first component among them;
/// for a member function of a component, the component itself) and where to find its scene.
struct SequenceOrigin {
    Component* owner = nullptr;
    Scene* scene = nullptr;
    SceneObject* object = nullptr;
    Transform* node = nullptr;

    template <class T>
    void Consider(T& argument) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_pointer_v<U>) {
            if (argument) Consider(*argument);
        } else if constexpr (std::is_class_v<U>) {
            if constexpr (std::is_base_of_v<Component, U>) {
                if (!owner) owner = const_cast<Component*>(static_cast<const Component*>(&argument));
            } else if constexpr (std::is_same_v<U, Scene>) {
                if (!scene) scene = const_cast<Scene*>(&argument);
            } else if constexpr (std::is_base_of_v<SceneObject, U>) {
                if (!object) object = const_cast<SceneObject*>(static_cast<const SceneObject*>(&argument));
            } else if constexpr (std::is_same_v<U, Transform>) {
                if (!node) node = const_cast<Transform*>(&argument);
            }
        }
    }
};

}  // namespace detail

/// An async sequence: a coroutine that returns `Task`. It starts at once, runs until its first
/// `co_await` that has to wait, and is resumed later by the frame loop on the main thread.
///
/// Owner: the first component among the coroutine's arguments (for a member function of a
/// component, that component), else the owner of the sequence that started it. A sequence
/// is never resumed after its owner (or the owner's object) has been destroyed: it is
/// cancelled at once.
///
/// Ends: completed (ran to its end), faulted (an exception left it) or cancelled (its owner
/// was destroyed, `Cancel()` was called, or it awaited a tween that was killed or a sequence
/// that was cancelled). A cancelled sequence never runs another line: its frame is destroyed
/// where it waited (locals are destroyed), and every sequence awaiting it is cancelled too.
/// Cancellation is quiet: no callback, no log.
///
/// Failures go to the awaiting sequence (`co_await` rethrows). A failure no sequence awaits
/// (the task was forgotten or its last `Task` copy dropped) goes to the error log.
class [[nodiscard]] Task {
public:
    class promise_type;
    class Awaiter;

    /// A task that has already completed.
    Task() = default;

    bool IsDone() const;
    bool IsCompleted() const;
    bool IsFaulted() const;
    bool IsCanceled() const;

    /// Fire and forget: nothing will await this sequence; a failure goes to the error log.
    void Forget();
    /// Cancels the sequence: at once if it is waiting, else at its next wait.
    void Cancel();

    Awaiter operator co_await() const;

private:
    friend struct detail::TaskAccess;
    explicit Task(std::shared_ptr<detail::TaskLink> link) : _link(std::move(link)) {}
    detail::SequenceState* State() const;

    std::shared_ptr<detail::TaskLink> _link;
};

class Task::promise_type {
public:
    promise_type() = default;
    template <class First, class... Rest>
    explicit promise_type(First& first, Rest&... rest) {
        _origin.Consider(first);
        (_origin.Consider(rest), ...);
    }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(CoroutineHandle<promise_type> handle) noexcept;
        void await_resume() noexcept {}
    };

    Task get_return_object();
    SuspendNever initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    const std::shared_ptr<detail::SequenceState>& State() const { return _state; }

private:
    detail::SequenceOrigin _origin;
    std::shared_ptr<detail::SequenceState> _state;
};

class Task::Awaiter {
public:
    explicit Awaiter(std::shared_ptr<detail::SequenceState> awaited) : _awaited(std::move(awaited)) {}
    bool await_ready();
    void await_suspend(CoroutineHandle<Task::promise_type> handle);
    void await_resume();

private:
    std::shared_ptr<detail::SequenceState> _awaited;
};

}  // namespace Platform
