/*
 * Stores a pointer to a data asset as its identifier text and turns that text back into a pointer
 * through the resolver in the read context. Without a writer, the asset's own identifier is
 * written; without a resolver, a non-null reference fails to read.
 */
#pragma once

// The stored form of a data asset reference: its identifier text, or null for none.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/assets/data_asset.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {

template <class T>
requires std::is_base_of_v<DataAsset, T>
struct JsonCodec<T*> {
    static Json Write(const T* value, const WriteContext& context) {
        if (!value) return nullptr;
        return context.writer ? context.writer->AssetIdentifier(value->AssetGuid()) : value->AssetGuid();
    }
    static void Read(const Json& json, T*& value, const ReadContext& context) {
        value = nullptr;
        std::string guid;
        if (!ReadReferenceText(json, "an asset identifier (text) or null", guid)) return;
        Object* found = context.resolver ? context.resolver->ResolveAsset(guid) : nullptr;
        if (!found) throw FieldError({}, "no asset has the identifier \"" + guid + "\"");
        value = dynamic_cast<T*>(found);
        // The identifier exists but names an asset that is not a T. The failed cast has left
        // `value` null, so no wrongly typed pointer remains.
        if (!value)
            throw FieldError({}, "asset \"" + guid + "\" is a " + TypeDisplayName(typeid(*found)) +
                                     ", not a " + TypeDisplayName(typeid(T)));
    }
};

}  // namespace Platform
