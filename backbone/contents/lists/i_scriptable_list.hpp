/*
 * Extends a queryable holder with the run-time type of its items, so callers can ask for it
 * without knowing `TItem`.
 */
#pragma once

#include "backbone/contents/i_specified_queryable.hpp"
#include "backbone/contents/runtime_type.hpp"

namespace Tavrin::Kestrel::Backbone::Contents::Lists {

template <class TItem>
class IScriptableList : public virtual ISpecifiedQueryable<TItem> {
public:
    /// The item type, `TItem`.
    virtual RuntimeType ContentType() const = 0;
};

}  // namespace Tavrin::Kestrel::Backbone::Contents::Lists
