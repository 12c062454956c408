/*
 * Lets a query finish without error by default; a response that requires a match overrides
 * `OnQueryComplete`, as `ItemResponse` does.
 */
#pragma once

#include "backbone/contents/query/i_response.hpp"

namespace Tavrin::Kestrel::Backbone::Query {

template <class TItem>
class Response : public IResponse<TItem> {
public:
    void HandleItem(TItem* item) override = 0;
    bool IsFilled() const override = 0;
    void OnQueryComplete() override {}

protected:
    Response() = default;
};

}  // namespace Tavrin::Kestrel::Backbone::Query
