#pragma once

#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Backbone::RX::Reactive {

/// The read side of a reactive cell, handed out to observers: they can read the value and
/// follow its writes, but not write it.
///
/// Both events deliver the cell's value at the moment of the notification. Subscribing
/// returns a token; a handler made from an object and a member function (or from a function
/// pointer) can also be unsubscribed by handler, which removes its most recent subscription.
template <class TValue>
class IReadonlyReactive {
public:
    using Handler = Platform::Delegate<const TValue&>;
    using Subscriptions = Platform::Subscribable<const TValue&>;

    virtual ~IReadonlyReactive() = default;

    /// Told after a write that changed the value.
    virtual Subscriptions& ValueChanged() const = 0;
    /// Told after every write, before `ValueChanged`, also when the value stayed the same.
    virtual Subscriptions& ValueSet() const = 0;
    virtual const TValue& Value() const = 0;

protected:
    IReadonlyReactive() = default;
    IReadonlyReactive(const IReadonlyReactive&) = default;
    IReadonlyReactive& operator=(const IReadonlyReactive&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::RX::Reactive
