/*
 * Runs the shared query walk with a test supplied by the caller, either at construction or later
 * through `SetPredicate`.
 */
#pragma once

#include <vector>

#include "backbone/contents/query/query.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Query::Specific {

/// Items for which a caller's test holds. No test fails with "Predicate is not set".
template <class TResponse, class TItem>
class PredicateQuery : public Query<TResponse, TItem> {
public:
    using typename Query<TResponse, TItem>::Test;

    PredicateQuery() = default;
    explicit PredicateQuery(Test predicate) : _predicate(std::move(predicate)) {}

    void SetPredicate(Test predicate) { _predicate = std::move(predicate); }

    // Returns a copy, and the walk asks for it once per item, so state changed inside the test
    // does not carry over between items.
    Test Predicate() const override { return _predicate; }
    TResponse ProcessQuery(const std::vector<TItem*>& items) const override {
        // Checked before the walk, so a missing test fails even for an empty list.
        if (!_predicate) throw Platform::NullReferenceException("Predicate is not set");
        return Query<TResponse, TItem>::ProcessQuery(items);
    }

private:
    Test _predicate;
};

}  // namespace Tavrin::Kestrel::Backbone::Query::Specific
