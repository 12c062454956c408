/*
 * Keeps one matching item and counts as filled from then on, which makes the walk in `Query` stop
 * at the first match.
 */
#pragma once

#include "backbone/contents/query/response.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Query::Specific {

/// Exactly one result: the first match. None fails with "No result for query".
template <class TItem>
class ItemResponse : public Response<TItem> {
public:
    TItem* Result() const { return _result; }
    bool ResultWasSet() const { return _resultWasSet; }

    void HandleItem(TItem* item) override {
        if (_resultWasSet) throw Platform::OperationCanceledException("Result was already set");
        _result = item;
        _resultWasSet = true;
    }
    bool IsFilled() const override { return _resultWasSet; }
    void OnQueryComplete() override {
        if (!_resultWasSet) throw Platform::NullReferenceException("No result for query");
    }

private:
    TItem* _result = nullptr;
    // Separate from the pointer so that a null item accepted by a caller's predicate still counts
    // as a result.
    bool _resultWasSet = false;
};

}  // namespace Tavrin::Kestrel::Backbone::Query::Specific
