#pragma once

#include "backbone/contents/query/query.hpp"

namespace Tavrin::Kestrel::Backbone::Query::Specific {

/// Every item the holder hands over (they all are of the query's item type).
template <class TResponse, class TItem>
class GenericTypeQuery : public Query<TResponse, TItem> {
public:
    using typename Query<TResponse, TItem>::Test;

    Test Predicate() const override {
        // Built once and shared by every query of this type.
        static const Test test = [](TItem* item) { return item != nullptr; };
        return test;
    }
};

}  // namespace Tavrin::Kestrel::Backbone::Query::Specific
