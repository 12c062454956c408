#pragma once

namespace Tavrin::Kestrel::Backbone::Query {

/// Collects what a query matched; decides when it has enough and whether none is an error.
template <class TItem>
class IResponse {
public:
    virtual ~IResponse() = default;
    virtual bool IsFilled() const = 0;
    virtual void HandleItem(TItem* item) = 0;
    virtual void OnQueryComplete() = 0;

protected:
    IResponse() = default;
    IResponse(const IResponse&) = default;
    IResponse& operator=(const IResponse&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::Query
