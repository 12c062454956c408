#pragma once

#include <functional>
#include <vector>

namespace Tavrin::Kestrel::Backbone::Query {

/// Decides which items match; a holder hands it its items of type `TItem`, in order.
/// `TResponse` is a default-constructible `IResponse<TItem>`.
template <class TResponse, class TItem>
class IQuery {
public:
    using Test = std::function<bool(TItem* item)>;

    virtual ~IQuery() = default;
    virtual Test Predicate() const = 0;
    virtual TResponse ProcessQuery(const std::vector<TItem*>& items) const = 0;

protected:
    IQuery() = default;
    IQuery(const IQuery&) = default;
    IQuery& operator=(const IQuery&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::Query
