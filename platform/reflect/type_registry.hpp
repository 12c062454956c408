#pragma once

#include <cstddef>
#include <cstring>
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

/// The member a declared field stands for, kept as plain bytes so that one function per
/// (type, field type) serves every field of that type. A pointer to a data member is an offset
/// in the ABI of both our compilers (g++ and emscripten's clang).
class FieldMember {
public:
    FieldMember() = default;
    template <class C, class M>
    explicit FieldMember(M C::*member) {
        static_assert(sizeof(member) == sizeof(_bytes), "a pointer to a data member is one offset");
        std::memcpy(_bytes, &member, sizeof(member));
    }
    template <class C, class M>
    M C::*As() const {
        M C::*member = nullptr;
        std::memcpy(&member, _bytes, sizeof(member));
        return member;
    }

private:
    alignas(std::ptrdiff_t) unsigned char _bytes[sizeof(std::ptrdiff_t)] = {};
};

/// One of a declared field's functions, applied to its member: a plain function pointer, not a
/// `std::function`, since each of the hundreds of fields would make a class of its own (code,
/// and a long type name) in the program.
template <class... Args>
class FieldFunction {
public:
    using Thunk = void (*)(FieldMember member, Args... args);
    FieldFunction() = default;
    FieldFunction(Thunk thunk, FieldMember member) : _thunk(thunk), _member(member) {}
    void operator()(Args... args) const { _thunk(_member, args...); }
    explicit operator bool() const { return _thunk != nullptr; }

private:
    Thunk _thunk = nullptr;
    FieldMember _member;
};

/// Reads a field's stored value; a `FieldError` names the field (as `ReadField` does).
class FieldReader {
public:
    using Thunk = void (*)(FieldMember member, Object& target, const Json& value, const ReadContext& context);
    FieldReader() = default;
    FieldReader(Thunk thunk, FieldMember member, std::string name)
        : _thunk(thunk), _member(member), _name(std::move(name)) {}
    void operator()(Object& target, const Json& value, const ReadContext& context) const;
    explicit operator bool() const { return _thunk != nullptr; }

private:
    Thunk _thunk = nullptr;
    FieldMember _member;
    std::string _name;
};

/// One authored or stored field, declared next to its type.
struct FieldInfo {
    std::string name;
    FieldReader read;
    FieldFunction<const Object& /*source*/, Json& /*value*/, const WriteContext& /*context*/> write;
    /// Copies the field from one object to another of the same type, re-pointing references.
    FieldFunction<const Object& /*source*/, Object& /*target*/, const WriteContext& /*context*/> copy;
    /// For a field declared required: whether it is set on an object (null otherwise).
    bool (*isSet)(FieldMember member, const Object& source) = nullptr;
    FieldMember member;

    bool Required() const { return isSet != nullptr; }
    bool IsSet(const Object& source) const { return !isSet || isSet(member, source); }
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::DataAsset;
    std::unique_ptr<Object> (*create)() = nullptr;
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
