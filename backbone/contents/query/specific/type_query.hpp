#pragma once

#include <vector>

#include "backbone/contents/query/query.hpp"
#include "backbone/contents/runtime_type.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Query::Specific {

/// Items of `TargetType`: that type, a class derived from it, or an implementer of it.
/// No target fails with "Type is not set" before any item is visited.
template <class TResponse, class TItem>
class TypeQuery : public Query<TResponse, TItem> {
public:
    using typename Query<TResponse, TItem>::Test;

    TypeQuery() = default;
    explicit TypeQuery(RuntimeType type) : _targetType(std::move(type)) {}

    const RuntimeType& TargetType() const { return _targetType; }
    void SetTargetType(RuntimeType type) { _targetType = std::move(type); }

    Test Predicate() const override {
        return [target = _targetType](TItem* item) { return target.IsInstanceOfType(item); };
    }
    TResponse ProcessQuery(const std::vector<TItem*>& items) const override {
        if (!_targetType) throw Platform::NullReferenceException("Type is not set");
        return Query<TResponse, TItem>::ProcessQuery(items);
    }

private:
    RuntimeType _targetType;
};

}  // namespace Tavrin::Kestrel::Backbone::Query::Specific
