/*
 * Stores type descriptions under their names, with a second map from C++ type to name, so a lookup
 * by type takes two steps and ends in the name map. Returned pointers refer to the registry's own
 * entries.
 */
#include "platform/reflect/type_registry.hpp"

#include "platform/core/object.hpp"

namespace Platform {

const FieldInfo* TypeInfo::Field(std::string_view fieldName) const {
    for (const auto& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info) {
    _byType.insert_or_assign(info.type, info.name);
    // Copied first because `info`, and its name with it, is moved into the map next.
    std::string name = info.name;
    _byName.insert_or_assign(std::move(name), std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : Find(found->second);
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const {
    return Find(std::type_index(typeid(object)));
}

}  // namespace Platform
