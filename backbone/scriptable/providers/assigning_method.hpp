#pragma once

#include <cstdint>

#include "platform/reflect/type_registry.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// The moment at which an assigner writes its item into its provider (stored as a number).
enum class AssigningMethod : std::int32_t {
    AtCreation = 0,     ///< on creation (the default)
    AtEnable = 1,       ///< each time it is enabled
    AtFirstFrame = 2,   ///< once, before its first frame
    EveryFrame = 3,     ///< every frame
    AtDisable = 4,      ///< each time it is disabled
    AtDestruction = 5,  ///< on destruction
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers

namespace Platform {

template <class T, class Enable>
struct JsonCodec;

/// Stored as its number; a number that names no moment is refused, since such an assigner
/// would never write.
template <>
struct JsonCodec<Tavrin::Kestrel::Backbone::Scriptable::Providers::AssigningMethod, void> {
    using Method = Tavrin::Kestrel::Backbone::Scriptable::Providers::AssigningMethod;
    static Json Write(Method value, const WriteContext& context);
    static void Read(const Json& json, Method& value, const ReadContext& context);
};

}  // namespace Platform
