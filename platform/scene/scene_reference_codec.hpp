#pragma once

// The stored form of references to scene objects, components and nodes: a path inside the
// scene or template being read, or null for none.

#include <string>
#include <typeinfo>

#include "platform/core/object.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

/// A scene object or component is referenced by its path in the scene or template, or null.
template <class T>
struct JsonCodec<Ref<T>> {
    static Json Write(const Ref<T>& value, const WriteContext& context) {
        if (!value || !context.writer) return nullptr;
        return context.writer->PathOf(*value.Get());
    }
    static void Read(const Json& json, Ref<T>& value, const ReadContext& context) {
        value = nullptr;
        std::string path;
        if (!ReadReferenceText(json, "a path (text) or null", path)) return;
        Object* found = context.resolver ? context.resolver->ResolvePath(path) : nullptr;
        if (!found) throw FieldError({}, "the path \"" + path + "\" names nothing");
        T* typed = dynamic_cast<T*>(found);
        if (!typed)
            throw FieldError({}, "\"" + path + "\" is a " + TypeDisplayName(typeid(*found)) + ", not a " +
                                     TypeDisplayName(typeid(T)));
        value = Ref<T>(typed);
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const WriteContext& context) {
        Object* target = from.Get();
        if (target && context.writer) target = context.writer->Remap(target);
        to = Ref<T>(dynamic_cast<T*>(target));
    }
};

/// A node is referenced by the path of its scene object; a path naming a component stands for
/// the node of the component's object.
template <>
struct JsonCodec<Ref<Transform>> {
    static Json Write(const Ref<Transform>& value, const WriteContext& context);
    static void Read(const Json& json, Ref<Transform>& value, const ReadContext& context);
    static void Copy(const Ref<Transform>& from, Ref<Transform>& to, const WriteContext& context);
};

}  // namespace Platform
