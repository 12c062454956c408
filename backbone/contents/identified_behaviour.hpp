#pragma once

#include "backbone/contents/identifiers/i_identified.hpp"
#include "platform/scene/component.hpp"

namespace Tavrin::Kestrel::Backbone {

/// A scene component with its stored identifier "_id" (new and random when constructed).
class IdentifiedBehaviour : public Platform::Component, public virtual Identifiers::IIdentified {
public:
    IdentifiedBehaviour() : _id(Identifiers::Id::Regular()) {}

    const Identifiers::Id& Id() const override { return _id; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_id", &IdentifiedBehaviour::_id);
    }

private:
    Identifiers::Id _id;
};

}  // namespace Tavrin::Kestrel::Backbone
