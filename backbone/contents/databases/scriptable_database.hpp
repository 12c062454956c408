#pragma once

#include "backbone/contents/identified_asset.hpp"

namespace Kestrel::Core::Backbone::Scriptable::Databases {

/// An authored database asset; it has no fields of its own yet.
class ScriptableDatabase : public ::Tavrin::Kestrel::Backbone::IdentifiedAsset {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        IdentifiedAsset::DescribeFields(f);
    }
};

}  // namespace Kestrel::Core::Backbone::Scriptable::Databases
