#pragma once

#include "backbone/scriptable/providers/provider_assigner.hpp"
#include "backbone/scriptable/providers/scriptable_provider.hpp"
#include "platform/core/object.hpp"

namespace Internal::Scripts::UI::Provider {

/// What every game assigner is: it writes the component in its `_item` field into its
/// provider, at the moment its `_assigningMethod` names.
template <class TComponent, class TProvider>
class ComponentAssigner
    : public Tavrin::Kestrel::Backbone::Scriptable::Providers::ProviderAssigner<Platform::Ref<TComponent>,
                                                                                TProvider> {
    using Base = Tavrin::Kestrel::Backbone::Scriptable::Providers::ProviderAssigner<Platform::Ref<TComponent>,
                                                                                    TProvider>;

public:
    Platform::Ref<TComponent> GetItem() const override { return _item; }
    void SetItem(TComponent* item) { _item = item; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Base::DescribeFields(f);
        f.Add("_item", &ComponentAssigner::_item);
    }

private:
    Platform::Ref<TComponent> _item;
};

/// A provider of one kind of scene component.
template <class TComponent>
using ComponentProvider =
    Tavrin::Kestrel::Backbone::Scriptable::Providers::ScriptableProvider<Platform::Ref<TComponent>>;

}  // namespace Internal::Scripts::UI::Provider
