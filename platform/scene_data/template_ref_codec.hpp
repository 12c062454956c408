/*
 * Converts template references to and from JSON: writing needs only the stored name, while reading
 * looks the name up through the context's resolver and accepts it only when the template's root
 * carries the wanted type.
 */
#pragma once

// The stored form of a template reference: the template's name, or null for none.

#include <string>
#include <typeinfo>

#include "platform/reflect/fields.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Platform {

template <class T>
struct JsonCodec<TemplateRef<T>> {
    static Json Write(const TemplateRef<T>& value, const WriteContext&) {
        if (value.Name().empty()) return nullptr;
        return value.Name();
    }
    static void Read(const Json& json, TemplateRef<T>& value, const ReadContext& context) {
        // Cleared first, so an early return or a thrown error leaves an empty reference and not
        // the previous one.
        value = TemplateRef<T>();
        std::string name;
        if (!ReadReferenceText(json, "a template name (text) or null", name)) return;
        // Without a resolver, every name ends in the "no template" error below.
        Object* found = context.resolver ? context.resolver->ResolveTemplate(name) : nullptr;
        auto* root = dynamic_cast<const SceneObject*>(found);
        if (!root) throw FieldError({}, "no template is named \"" + name + "\"");
        TemplateRef<T> result(name, root);
        if (!result.Get())
            throw FieldError(
                {}, "template \"" + name + "\" has no " + TypeDisplayName(typeid(T)) + " on its root");
        value = std::move(result);
    }
};

}  // namespace Platform
