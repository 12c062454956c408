#pragma once

#include <vector>

#include "backbone/contents/i_queryable.hpp"

namespace Tavrin::Kestrel::Backbone {

/// A queryable whose items are `TItem`s. The extension operations
/// (`ISpecifiedQueryableExtensions`) take any of these, whatever its item type.
template <class TItem>
class ISpecifiedQueryable : public virtual IQueryable {
public:
    using ItemType = TItem;
    /// The items in the holder's order (empty entries included, if it has any).
    virtual std::vector<TItem*> Items() const = 0;
};

}  // namespace Tavrin::Kestrel::Backbone
