#pragma once

#include <cstddef>
#include <vector>

#include "backbone/contents/query/i_query.hpp"

namespace Tavrin::Kestrel::Backbone::Query {

/// The walk shared by every query: a new response; the items in order, each tested with
/// `Predicate` and handed to the response when it matches, stopping as soon as the response
/// is filled; then `OnQueryComplete`.
template <class TResponse, class TItem>
class Query : public IQuery<TResponse, TItem> {
public:
    using typename IQuery<TResponse, TItem>::Test;

    Test Predicate() const override = 0;

    TResponse ProcessQuery(const std::vector<TItem*>& items) const override {
        TResponse response{};
        for (std::size_t position = 0; position < items.size(); ++position) {
            TItem* item = items[position];
            if (Predicate()(item)) response.HandleItem(item);
            if (response.IsFilled()) break;
        }
        response.OnQueryComplete();
        return response;
    }

protected:
    Query() = default;
};

}  // namespace Tavrin::Kestrel::Backbone::Query
