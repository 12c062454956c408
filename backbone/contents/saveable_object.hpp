#pragma once

#include "backbone/contents/i_memento.hpp"

namespace Tavrin::Kestrel::Backbone {

/// Ready-made memento for plain objects. `TElement` is the deriving class itself; `TState`
/// is default-constructible and implements `IState<TElement, TCaretaker>`.
template <class TElement, class TState, class TCaretaker>
class SaveableObject : public virtual IMemento<TElement, TState, TCaretaker> {
public:
    /// A new `TState` filled with `Copy` from this object.
    TState GetState() const override {
        TState state;
        state.Copy(static_cast<const TElement&>(*this));
        return state;
    }
    /// `stateSave.Paste(this, caretaker)`; what `Paste` returns is not used.
    void SetState(const TState& stateSave, TCaretaker& caretaker) override {
        stateSave.Paste(static_cast<TElement&>(*this), caretaker);
    }

protected:
    SaveableObject() = default;
};

}  // namespace Tavrin::Kestrel::Backbone
