#pragma once

#include <vector>

#include "backbone/contents/identifiers/i_identified.hpp"
#include "backbone/contents/query/query.hpp"

namespace Tavrin::Kestrel::Backbone {

/// A holder of identified items that answers queries: it keeps, in order, the items of the
/// query's item type and lets the query walk them.
class IQueryable {
public:
    virtual ~IQueryable() = default;

    template <class TResponse, class TResultItem>
    TResponse ProcessQuery(const Query::Query<TResponse, TResultItem>& query) const {
        std::vector<TResultItem*> typed;
        for (Identifiers::IIdentified* item : QueryItems())
            if (auto* match = dynamic_cast<TResultItem*>(item)) typed.push_back(match);
        return query.ProcessQuery(typed);
    }

protected:
    IQueryable() = default;
    IQueryable(const IQueryable&) = default;
    IQueryable& operator=(const IQueryable&) = default;

    /// The held items in order, empty entries left out.
    virtual std::vector<Identifiers::IIdentified*> QueryItems() const = 0;
};

}  // namespace Tavrin::Kestrel::Backbone
