#pragma once
// The stored form of a polymorphic refining method: an object naming its implementation in
// "_type", then that implementation's fields:
//
//     {"_type": "CommonRefining", "_targetCreator": "<RefinerCreator guid>", "_refinedView": "SlicedOrange"}
//     {"_type": "NoRefining"}

#include <memory>

#include "game/items/fruit/refining_method/i_refining_method.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {

template <>
struct JsonCodec<std::shared_ptr<Internal::Scripts::Fruit::RefiningMethod::IRefiningMethod>, void> {
    using Method = Internal::Scripts::Fruit::RefiningMethod::IRefiningMethod;
    static Json Write(const std::shared_ptr<Method>& value, const WriteContext& context);
    static void Read(const Json& json, std::shared_ptr<Method>& value, const ReadContext& context);
};

}  // namespace Platform
