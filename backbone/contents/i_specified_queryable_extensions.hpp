#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "backbone/contents/i_specified_queryable.hpp"
#include "backbone/contents/identifiers/i_identified.hpp"
#include "platform/core/errors.hpp"
#include "platform/random/random.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

/// A sequence evaluated when it is walked: each `begin()` takes the holder's items as they are
/// at that moment.
template <class TContent>
class ItemsSequence {
public:
    using Source = std::function<std::vector<TContent*>()>;

    class iterator {
    public:
        using value_type = TContent*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        TContent* operator*() const { return (*_items)[_index]; }
        iterator& operator++() {
            ++_index;
            return *this;
        }
        iterator operator++(int) {
            iterator previous = *this;
            ++_index;
            return previous;
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            if (a.Done() || b.Done()) return a.Done() == b.Done();
            return a._items == b._items && a._index == b._index;
        }

    private:
        friend class ItemsSequence;
        iterator(std::shared_ptr<const std::vector<TContent*>> items) : _items(std::move(items)) {}
        bool Done() const { return !_items || _index >= _items->size(); }
        std::shared_ptr<const std::vector<TContent*>> _items;
        std::size_t _index = 0;
    };

    explicit ItemsSequence(Source source) : _source(std::move(source)) {}

    iterator begin() const { return iterator(std::make_shared<const std::vector<TContent*>>(_source())); }
    iterator end() const { return iterator(); }
    /// The items now, in order.
    std::vector<TContent*> ToVector() const { return _source(); }

private:
    Source _source;
};

/// Common lookups over any holder's `Items`, in its order. "Of type `TContent`" keeps the items
/// that are `TContent`s and drops empty entries. Operations without a content type take every
/// identified item (`TContent` defaults to `IIdentified`). The holder must outlive the lazy
/// sequences that `GetItems` returns.
class ISpecifiedQueryableExtensions {
public:
    template <class TContent, class TItem>
    static ItemsSequence<TContent> GetItems(const Backbone::ISpecifiedQueryable<TItem>& table) {
        return ItemsSequence<TContent>([&table] { return OfType<TContent>(table); });
    }

    template <class TContent, class TItem>
    static ItemsSequence<TContent> GetItems(const Backbone::ISpecifiedQueryable<TItem>& table,
                                            std::function<bool(TContent*)> predicate) {
        return ItemsSequence<TContent>([&table, predicate = std::move(predicate)] {
            std::vector<TContent*> result;
            for (TContent* item : OfType<TContent>(table))
                if (predicate(item)) result.push_back(item);
            return result;
        });
    }

    /// True when one of the items is `content` itself (the same object).
    template <class TContent, class TItem>
    static bool Contains(const Backbone::ISpecifiedQueryable<TItem>& table, const TContent* content) {
        if (!content) return false;
        const void* target = dynamic_cast<const void*>(content);
        for (TItem* item : table.Items())
            if (item && dynamic_cast<const void*>(item) == target) return true;
        return false;
    }

    /// True when an item of type `TContent` has identifier `id`.
    template <class TContent = Backbone::Identifiers::IIdentified, class TItem>
    static bool Contains(const Backbone::ISpecifiedQueryable<TItem>& table,
                         const Backbone::Identifiers::Id& id) {
        for (TContent* item : OfType<TContent>(table))
            if (item->Id() == id) return true;
        return false;
    }

    /// The first item of type `TContent` with identifier `id`; none fails with an
    /// invalid-operation error.
    template <class TContent = Backbone::Identifiers::IIdentified, class TItem>
    static TContent* FindItem(const Backbone::ISpecifiedQueryable<TItem>& table,
                              const Backbone::Identifiers::Id& id) {
        for (TContent* item : OfType<TContent>(table))
            if (item->Id() == id) return item;
        throw Platform::InvalidOperationException(Platform::kNoMatchingElement);
    }

    /// The first item of type `TContent`; none fails with an invalid-operation error.
    template <class TContent, class TItem>
    static TContent* FindItem(const Backbone::ISpecifiedQueryable<TItem>& table) {
        auto items = OfType<TContent>(table);
        if (items.empty()) throw Platform::InvalidOperationException(Platform::kNoMatchingElement);
        return items.front();
    }

    /// An item of type `TContent` chosen uniformly with the engine's shared generator; with none
    /// the draw is 0 and fetching it fails with an argument-out-of-range error.
    template <class TContent, class TItem>
    static TContent* GetRandomItem(const Backbone::ISpecifiedQueryable<TItem>& table) {
        return GetRandomItem<TContent>(
            table, [](int min, int max) { return max > min ? Platform::Random::Range(min, max) : min; });
    }

    /// The same with the given integer range (upper bound exclusive).
    template <class TContent, class TItem>
    static TContent* GetRandomItem(const Backbone::ISpecifiedQueryable<TItem>& table,
                                   const std::function<int(int minInclusive, int maxExclusive)>& range) {
        auto items = OfType<TContent>(table);
        int index = range(0, static_cast<int>(items.size()));
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            throw Platform::ArgumentOutOfRangeException();
        return items[static_cast<std::size_t>(index)];
    }

private:
    template <class TContent, class TItem>
    static std::vector<TContent*> OfType(const Backbone::ISpecifiedQueryable<TItem>& table) {
        std::vector<TContent*> result;
        for (TItem* item : table.Items())
            if (auto* match = dynamic_cast<TContent*>(item)) result.push_back(match);
        return result;
    }
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
