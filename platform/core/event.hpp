#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

/// Identifies one subscription to an `Event`; 0 is no subscription.
using SubscriptionId = std::uint64_t;

/// A list of handlers called in subscription order. A notification runs on the list as it
/// stood when it began: handlers added or removed meanwhile take effect from the next one.
template <class... Args>
class Event {
    struct State;  // declared ahead: `Connection` names it (clang needs it before use)

public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) {
        auto next = std::make_shared<List>(*_state->list);
        SubscriptionId id = ++_state->lastId;
        next->push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        _state->list = std::move(next);
        return id;
    }

    /// Removes the subscription; returns false when it was not there.
    bool Unsubscribe(SubscriptionId id) { return _state->Remove(id); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _state->list;
        for (const auto& entry : *snapshot) (*entry.handler)(args...);
    }

    bool HasSubscribers() const { return !_state->list->empty(); }
    std::size_t SubscriberCount() const { return _state->list->size(); }

    /// Ids of the current subscriptions, oldest first.
    std::vector<SubscriptionId> Subscriptions() const {
        std::vector<SubscriptionId> ids;
        for (const auto& entry : *_state->list) ids.push_back(entry.id);
        return ids;
    }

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
        friend class Event;
        Connection(std::weak_ptr<typename Event::State> state, SubscriptionId id) : _state(std::move(state)), _id(id) {}
        std::weak_ptr<typename Event::State> _state;
        SubscriptionId _id = 0;
    };

    [[nodiscard]] Connection Connect(Handler handler) { return Connection(_state, Subscribe(std::move(handler))); }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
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

}  // namespace Platform
