#pragma once

#include "backbone/contents/identifiers/i_identified.hpp"
#include "platform/assets/data_asset.hpp"

namespace Tavrin::Kestrel::Backbone {

/// An authored data asset with its stored identifier "_id". Made in code it gets a new random
/// identifier (also the text that references name it by); loaded, it gets the stored one.
class IdentifiedAsset : public Platform::DataAsset, public virtual Identifiers::IIdentified {
public:
    IdentifiedAsset();

    const Identifiers::Id& Id() const override { return _id; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_id", &IdentifiedAsset::_id);
    }

private:
    Identifiers::Id _id;
};

}  // namespace Tavrin::Kestrel::Backbone
