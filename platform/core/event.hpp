#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/delegate.hpp"

namespace Platform {

/// Identifies one subscription to an `Event`; 0 is no subscription.
using SubscriptionId = std::uint64_t;

/// The subscribing side of an event: what an owner hands out when others may listen but
/// must not raise. Handlers are called in subscription order; a notification runs on the
/// list as it stood when it began, so handlers added or removed meanwhile take effect from
/// the next one.
template <class... Args>
class Subscribable {
public:
    using Handler = Delegate<Args...>;

    Subscribable(const Subscribable&) = delete;
    Subscribable& operator=(const Subscribable&) = delete;

    /// Adds a subscription; the same handler may be added more than once and is then called
    /// once per subscription. An empty handler subscribes nothing and returns 0.
    SubscriptionId Subscribe(Handler handler) {
        if (!handler) return 0;
        auto next = std::make_shared<List>(*_state->list);
        SubscriptionId id = ++_state->lastId;
        next->push_back(Entry{id, std::make_shared<const Handler>(std::move(handler))});
        _state->list = std::move(next);
        return id;
    }

    /// Removes the subscription; returns false when it was not there.
    bool Unsubscribe(SubscriptionId id) { return _state->Remove(id); }

    /// Removes the most recent subscription of a handler equal to `handler` (see `Delegate`);
    /// returns false, changing nothing, when there is none.
    bool Unsubscribe(const Handler& handler) {
        const List& list = *_state->list;
        for (std::size_t i = list.size(); i > 0; --i)
            if (*list[i - 1].handler == handler) return _state->Remove(list[i - 1].id);
        return false;
    }

    bool HasSubscribers() const { return !_state->list->empty(); }
    std::size_t SubscriberCount() const { return _state->list->size(); }

    /// Ids of the current subscriptions, oldest first.
    std::vector<SubscriptionId> Subscriptions() const {
        std::vector<SubscriptionId> ids;
        for (const auto& entry : *_state->list)
            ids.push_back(entry.id);
        return ids;
    }

protected:
    struct State;

public:
    /// A subscription that ends when the returned connection is destroyed or reset.
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&& other) noexcept { *this = std::move(other); }
        Connection& operator=(Connection&& other) noexcept {
            if (this != &other) {
                Reset();
                _state = std::move(other._state);
                _id = std::exchange(other._id, 0);
            }
            return *this;
        }
        ~Connection() { Reset(); }
        void Reset() {
            if (auto state = _state.lock()) state->Remove(_id);
            _state.reset();
            _id = 0;
        }
        bool Connected() const { return _id != 0 && !_state.expired(); }

    private:
        friend class Subscribable;
        Connection(std::weak_ptr<State> state, SubscriptionId id) : _state(std::move(state)), _id(id) {}
        std::weak_ptr<State> _state;
        SubscriptionId _id = 0;
    };

    [[nodiscard]] Connection Connect(Handler handler) {
        return Connection(_state, Subscribe(std::move(handler)));
    }

protected:
    Subscribable() : _state(std::make_shared<State>()) {}
    ~Subscribable() = default;

    void Notify(Args... args) const {
        std::shared_ptr<const List> snapshot = _state->list;
        for (const auto& entry : *snapshot)
            (*entry.handler)(args...);
    }

    struct Entry {
        SubscriptionId id;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<List>();
        SubscriptionId lastId = 0;
        bool Remove(SubscriptionId id) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].id != id) continue;
                auto next = std::make_shared<List>(*list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list = std::move(next);
                return true;
            }
            return false;
        }
    };
    std::shared_ptr<State> _state;
};

/// A list of handlers called in subscription order, raised by its owner with `Invoke`.
/// An owner that must be the only one to raise it keeps the event private and hands out
/// its `Subscribable` side.
template <class... Args>
class Event : public Subscribable<Args...> {
public:
    Event() = default;

    /// Calls every handler of the list as it stood now; a handler's exception ends the
    /// notification and reaches the caller.
    void Invoke(Args... args) const { this->Notify(args...); }
};

}  // namespace Platform
