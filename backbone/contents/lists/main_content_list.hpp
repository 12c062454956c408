#pragma once

#include "backbone/contents/identified_asset.hpp"
#include "backbone/contents/lists/identified_scriptable_list.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {

/// The main content table: every identified asset that stored state may name. Loading a
/// profile turns stored identifiers back into assets through it.
class MainContentList
    : public Backbone::Contents::Lists::IdentifiedScriptableList<Backbone::IdentifiedAsset> {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        IdentifiedScriptableList::DescribeFields(f);
    }
};

}  // namespace Tavrin::Kestrel::BackBone::Contents::Lists
