#pragma once

#include <utility>

#include "backbone/reactive/value_equality.hpp"
#include "platform/assets/data_asset.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// A data asset that carries one current item (a scene object, a component, a flag, a
/// number) so that scene components and other assets can find it through the asset.
/// Readers read `Item()` when they need it and keep no copy. The item lives in memory only:
/// every load starts empty, or with `_initialItem` when `_shouldInitializeItem` is set.
template <class TItem>
class ScriptableProvider : public Platform::DataAsset {
public:
    /// Raised after the current item was replaced by a different one. A subscriber's
    /// exception is not caught: it reaches the caller of `AssignItem`.
    Platform::Subscribable<>& ItemChanged() const { return _itemChanged; }

    const TItem& Item() const { return _item; }

    /// Installs `item` as the current item. Fails with "Item requirements was not fitted"
    /// (nothing changes) when `CheckItemRequirements` refuses it; an item equal to the current
    /// one (see `ValueEquality`) changes nothing and notifies nobody.
    void AssignItem(TItem item) {
        if (!CheckItemRequirements(item))
            throw Platform::InvalidOperationException("Item requirements was not fitted");
        if (RX::Reactive::ValuesEqual(item, _item)) return;
        _item = std::move(item);
        if (_itemChanged.HasSubscribers()) _itemChanged.Invoke();
    }

    /// Loaded: installs the initial item when the asset asks for it.
    void OnEnable() override {
        if (_shouldInitializeItem && !RX::Reactive::ValuesEqual(_item, _initialItem))
            AssignItem(_initialItem);
    }

    const TItem& InitialItem() const { return _initialItem; }
    bool ShouldInitializeItem() const { return _shouldInitializeItem; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_initialItem", &ScriptableProvider::_initialItem);
        f.Add("_shouldInitializeItem", &ScriptableProvider::_shouldInitializeItem);
    }

protected:
    ScriptableProvider() = default;

    /// Whether `item` may be installed; every item may, unless a provider says otherwise.
    virtual bool CheckItemRequirements(const TItem& item) const {
        (void)item;
        return true;
    }

private:
    TItem _initialItem{};
    bool _shouldInitializeItem = false;
    mutable Platform::Event<> _itemChanged;
    TItem _item{};
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
