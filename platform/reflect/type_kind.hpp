#pragma once

namespace Platform {

/// What a registered type is: data assets and components say so through their base's
/// `kTypeKind`.
enum class TypeKind { DataAsset, Component };

}  // namespace Platform
