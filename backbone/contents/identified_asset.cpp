/*
 * Gives a newly constructed asset one identifier, repeated as its asset guid.
 */
#include "backbone/contents/identified_asset.hpp"

namespace Tavrin::Kestrel::Backbone {

IdentifiedAsset::IdentifiedAsset() : _id(Identifiers::Id::Regular()) {
    SetAssetGuid(_id.ToString());
}

}  // namespace Tavrin::Kestrel::Backbone
