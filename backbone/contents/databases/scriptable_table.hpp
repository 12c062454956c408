/*
 * Holds an authored list of keys, filled through the field description and read through a const
 * accessor.
 */
#pragma once

#include <vector>

#include "backbone/contents/databases/scriptable_key.hpp"
#include "backbone/contents/identified_asset.hpp"

namespace Kestrel::Core::Backbone::Scriptable::Databases {

/// An authored table naming the keys it provides.
class ScriptableTable : public ::Tavrin::Kestrel::Backbone::IdentifiedAsset {
public:
    const std::vector<ScriptableKey*>& ProvidedKeys() const { return _providedKeys; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        // The base goes first, adding the stored identifier to the described fields.
        IdentifiedAsset::DescribeFields(f);
        f.Add("_providedKeys", &ScriptableTable::_providedKeys);
    }

private:
    // Plain pointers: destroying the table leaves the keys alive.
    std::vector<ScriptableKey*> _providedKeys;
};

}  // namespace Kestrel::Core::Backbone::Scriptable::Databases
