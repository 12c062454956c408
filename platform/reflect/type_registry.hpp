#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflect/type_kind.hpp"

namespace Platform {

class Object;
using Json = nlohmann::ordered_json;

/// Turns stored references back into objects while fields are read.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// The loaded data asset with this stored identifier, or null.
    virtual Object* ResolveAsset(const std::string& guid) const {
        (void)guid;
        return nullptr;
    }
    /// A scene object or component named by a path inside the scene or template being read.
    virtual Object* ResolvePath(const std::string& path) const {
        (void)path;
        return nullptr;
    }
    /// The original (root scene object) of the loaded template with this name, or null.
    virtual Object* ResolveTemplate(const std::string& name) const {
        (void)name;
        return nullptr;
    }
};

/// Turns references into their stored form while fields are written.
class ReferenceWriter {
public:
    virtual ~ReferenceWriter() = default;
    /// The stored form of a data asset reference, from the asset's own identifier (kept by
    /// default; a writer may refuse an asset without one).
    virtual std::string AssetIdentifier(const std::string& guid) const { return guid; }
    virtual std::string PathOf(const Object& target) const {
        (void)target;
        return {};
    }
    /// While copying, a reference may be re-pointed (into the copy); the default keeps it.
    virtual Object* Remap(Object* target) const { return target; }
};

struct ReadContext {
    const ReferenceResolver* resolver = nullptr;
    /// Keys that name no field: refused (authored data) or ignored (saved records).
    bool rejectUnknownFields = false;
};

struct WriteContext {
    const ReferenceWriter* writer = nullptr;
};

/// One authored or stored field, declared next to its type.
struct FieldInfo {
    std::string name;
    std::function<void(Object& target, const Json& value, const ReadContext& context)> read;
    std::function<void(const Object& source, Json& value, const WriteContext& context)> write;
    /// Copies the field from one object to another of the same type, re-pointing references.
    std::function<void(const Object& source, Object& target, const WriteContext& context)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::DataAsset;
    std::function<std::unique_ptr<Object>()> create;
    std::vector<FieldInfo> fields;

    const FieldInfo* Field(std::string_view fieldName) const;
};

/// Every type that authored data can name, keyed by name and by C++ type.
/// Types are added by `RegisterType<T>` (platform/reflect/fields.hpp).
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    void Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindFor(const Object& object) const;

private:
    std::map<std::string, TypeInfo, std::less<>> _byName;
    std::map<std::type_index, std::string> _byType;
};

}  // namespace Platform
