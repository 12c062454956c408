/*
 * Lets otherwise unrelated objects be found by identifier through one interface.
 */
#pragma once

#include "backbone/contents/identifiers/id.hpp"

namespace Tavrin::Kestrel::Backbone::Identifiers {

/// Anything that carries an identifier.
class IIdentified {
public:
    virtual ~IIdentified() = default;
    virtual const Identifiers::Id& Id() const = 0;

protected:
    // Protected, so copying through a base reference can't slice an object.
    IIdentified() = default;
    IIdentified(const IIdentified&) = default;
    IIdentified& operator=(const IIdentified&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::Identifiers
