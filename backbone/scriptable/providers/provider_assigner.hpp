#pragma once

#include <type_traits>

#include "backbone/scriptable/providers/assigning_method.hpp"
#include "backbone/scriptable/providers/scriptable_provider.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// A scene component that writes one item (`GetItem()`) into one provider at the moment its
/// `_assigningMethod` names. No moment clears the provider. With `EveryFrame` it writes every
/// frame, and the provider notifies only when the item differs from the one it holds.
template <class TItem, class TConcreteProvider>
class ProviderAssigner : public Platform::Component {
    static_assert(std::is_base_of_v<ScriptableProvider<TItem>, TConcreteProvider>,
                  "an assigner writes into a provider of its own item type");

public:
    AssigningMethod GetAssigningMethod() const { return _assigningMethod; }
    TConcreteProvider* RelatedProvider() const { return Provider(); }

    /// Authored data sets these; code that builds objects may set them too.
    void SetAssigningMethod(AssigningMethod method) { _assigningMethod = method; }
    void SetRelatedProvider(TConcreteProvider* provider) {
        _relatedProvider = provider;
        TakeProvider();
    }

    /// Writes `GetItem()` into the provider now. Fails with a null-reference error when no
    /// provider is set (or it was unloaded), and with the provider's error when it refuses the
    /// item; from a lifecycle moment either ends that moment and goes to the error log.
    void Assign() {
        TConcreteProvider* provider = Provider();
        if (!provider) throw Platform::NullReferenceException();
        provider->AssignItem(GetItem());
    }

    /// The item this assigner provides, read from its own authored field.
    virtual TItem GetItem() const = 0;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_assigningMethod", &ProviderAssigner::_assigningMethod);
        f.Add("_relatedProvider", &ProviderAssigner::_relatedProvider);
    }

protected:
    ProviderAssigner() = default;

    void OnCreate() override {
        TakeProvider();
        AssignAt(AssigningMethod::AtCreation);
    }
    void OnEnable() override { AssignAt(AssigningMethod::AtEnable); }
    void OnStart() override { AssignAt(AssigningMethod::AtFirstFrame); }
    void OnUpdate() override { AssignAt(AssigningMethod::EveryFrame); }
    void OnDisable() override { AssignAt(AssigningMethod::AtDisable); }
    void OnDestroy() override { AssignAt(AssigningMethod::AtDestruction); }

private:
    // The provider is reached through a reference taken when the field was set or at creation,
    // so that a provider unloaded before this component is destroyed reads as none.
    void TakeProvider() {
        _provider = Platform::Ref<TConcreteProvider>(_relatedProvider);
        _takenFrom = _relatedProvider;
    }
    TConcreteProvider* Provider() const {
        if (_relatedProvider != _takenFrom) return _relatedProvider;  // set by data, not yet taken
        return _provider.Get();
    }
    void AssignAt(AssigningMethod moment) {
        if (_assigningMethod == moment) Assign();
    }

    AssigningMethod _assigningMethod = AssigningMethod::AtCreation;
    TConcreteProvider* _relatedProvider = nullptr;
    Platform::Ref<TConcreteProvider> _provider;
    TConcreteProvider* _takenFrom = nullptr;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
