#pragma once

#include <memory>

#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Economics {

/// An event that belongs to a value type: a copy starts with the subscriptions the original
/// had at that moment, and from then on each copy subscribes and unsubscribes on its own.
/// Handlers are shared between the copies, so a callback attached before copying is reached
/// from whichever copy raises the event. Connections stay with the copy they were made on.
template <class... Args>
class ValueEvent : public Platform::Event<Args...> {
public:
    ValueEvent() = default;
    ValueEvent(const ValueEvent& other) { CopyFrom(other); }
    ValueEvent& operator=(const ValueEvent& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    /// Takes the other's subscriptions (and connections); the other is left without any.
    ValueEvent(ValueEvent&& other) noexcept { this->_state.swap(other._state); }
    ValueEvent& operator=(ValueEvent&& other) noexcept {
        this->_state.swap(other._state);
        return *this;
    }

private:
    // A fresh state: connections made on the old one expire instead of reaching into the copy.
    // The handler list itself is immutable (copy on write), so sharing it is safe.
    void CopyFrom(const ValueEvent& other) {
        this->_state = std::make_shared<typename Platform::Subscribable<Args...>::State>(*other._state);
    }
};

}  // namespace Tavrin::Kestrel::Economics
