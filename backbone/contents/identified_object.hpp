#pragma once

#include "backbone/contents/identifiers/i_identified.hpp"

namespace Tavrin::Kestrel::Backbone {

/// A plain stored object with an identifier of its own, new and random when constructed.
class IdentifiedObject : public virtual Identifiers::IIdentified {
public:
    IdentifiedObject() : _id(Identifiers::Id::Regular()) {}

    const Identifiers::Id& Id() const override { return _id; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_id", &IdentifiedObject::_id);
    }

protected:
    void SetIdentifier(Identifiers::Id id) { _id = std::move(id); }

private:
    Identifiers::Id _id;
};

}  // namespace Tavrin::Kestrel::Backbone
