#pragma once

namespace Tavrin::Kestrel::Backbone {

/// Something whose state can be taken as a `TState` record and applied again.
/// `TState` is an `IState<TItem, TDependencyProvider>`; the provider is a queryable.
template <class TItem, class TState, class TDependencyProvider>
class IMemento {
public:
    virtual ~IMemento() = default;
    /// A new snapshot; it shares nothing mutable with this object.
    virtual TState GetState() const = 0;
    virtual void SetState(const TState& stateSave, TDependencyProvider& dependencyProvider) = 0;

protected:
    IMemento() = default;
    IMemento(const IMemento&) = default;
    IMemento& operator=(const IMemento&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone
