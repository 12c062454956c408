#pragma once

#include <list>

#include "backbone/contents/query/response.hpp"

namespace Tavrin::Kestrel::Backbone::Query::Specific {

/// Every match, in the holder's order; never filled, never an error.
template <class TItem>
class ItemsCollectionResponse : public Response<TItem> {
public:
    const std::list<TItem*>& Result() const { return resultCache; }

    void HandleItem(TItem* item) override { resultCache.push_back(item); }
    bool IsFilled() const override { return false; }

private:
    std::list<TItem*> resultCache;
};

}  // namespace Tavrin::Kestrel::Backbone::Query::Specific
