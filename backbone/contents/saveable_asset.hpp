#pragma once

#include "backbone/contents/i_memento.hpp"
#include "backbone/contents/identified_asset.hpp"

namespace Tavrin::Kestrel::Backbone {

/// Ready-made memento for data assets that save their own state; the same roles as
/// `SaveableObject`.
template <class TItem, class TState, class TDependencyProvider>
class SaveableAsset : public IdentifiedAsset, public virtual IMemento<TItem, TState, TDependencyProvider> {
public:
    TState GetState() const override {
        TState state;
        state.Copy(static_cast<const TItem&>(*this));
        return state;
    }
    void SetState(const TState& stateSave, TDependencyProvider& dependencyProvider) override {
        stateSave.Paste(static_cast<TItem&>(*this), dependencyProvider);
    }

protected:
    SaveableAsset() = default;
};

}  // namespace Tavrin::Kestrel::Backbone
