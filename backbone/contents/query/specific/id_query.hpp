#pragma once

#include <vector>

#include "backbone/contents/identifiers/i_identified.hpp"
#include "backbone/contents/query/query.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Query::Specific {

/// Items whose identifier equals `TargetId`. A target without a text fails with "Id is not set"
/// before any item is visited.
template <class TResponse, class TItem>
class IdQuery : public Query<TResponse, TItem> {
public:
    using typename Query<TResponse, TItem>::Test;

    IdQuery() = default;
    explicit IdQuery(Identifiers::Id id) : _targetId(std::move(id)) {}

    const Identifiers::Id& TargetId() const { return _targetId; }
    void SetTargetId(Identifiers::Id id) { _targetId = std::move(id); }

    Test Predicate() const override {
        return [target = _targetId](TItem* item) { return item && item->Id() == target; };
    }
    TResponse ProcessQuery(const std::vector<TItem*>& items) const override {
        if (!_targetId.Guid()) throw Platform::NullReferenceException("Id is not set");
        return Query<TResponse, TItem>::ProcessQuery(items);
    }

private:
    Identifiers::Id _targetId;
};

}  // namespace Tavrin::Kestrel::Backbone::Query::Specific
