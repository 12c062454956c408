#pragma once

#include <cstddef>
#include <vector>

#include "backbone/contents/identified_asset.hpp"
#include "backbone/contents/lists/i_scriptable_list.hpp"

namespace Tavrin::Kestrel::Backbone::Contents::Lists {

/// An authored list of data assets, stored as "_items": the assets' identifier texts in order.
/// It answers queries over the entries of the query's item type; lookups are linear walks in
/// list order, the first match winning.
template <class TItem>
class ScriptableList : public IdentifiedAsset, public virtual IScriptableList<TItem> {
public:
    using const_iterator = typename std::vector<TItem*>::const_iterator;

    std::vector<TItem*> Items() const override { return _items; }
    RuntimeType ContentType() const override { return RuntimeType::Of<TItem>(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    /// Appends `element` unless the list already holds that asset.
    bool TryAdd(TItem* element) {
        if (Contains(element)) return false;
        _items.push_back(element);
        return true;
    }
    /// The position of the first entry that is `element`, or -1.
    int IndexOf(const TItem* element) const {
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (_items[i] == element) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const TItem* targetItem) const { return IndexOf(targetItem) >= 0; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        IdentifiedAsset::DescribeFields(f);
        f.Add("_items", &ScriptableList::_items);
    }

protected:
    std::vector<Identifiers::IIdentified*> QueryItems() const override {
        std::vector<Identifiers::IIdentified*> items;
        items.reserve(_items.size());
        for (TItem* item : _items)
            if (auto* identified = dynamic_cast<Identifiers::IIdentified*>(item)) items.push_back(identified);
        return items;
    }

    std::vector<TItem*> _items;
};

}  // namespace Tavrin::Kestrel::Backbone::Contents::Lists
