#pragma once

#include <string>

#include "platform/core/object.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/named_actions.hpp"

namespace Platform {

template <class T, class Enable>
struct JsonCodec;

/// Click actions are the engine's named actions (one registry with event responses).
using ClickActions = NamedActions;

/// An authored click binding: call the action named `action` on the component `target`
/// (a path inside the same scene or template; a copied template's binding points into the
/// copy). The action is looked up in `NamedActions` when the binding is read, so a name that
/// fits nothing stops the load with the file, the object and the field.
struct ClickBinding {
    Ref<Component> target;
    std::string action;
    /// The resolved action (not stored); serves copies of the target too.
    NamedActions::Invoker invoke;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("target", &ClickBinding::target);
        f.Add("action", &ClickBinding::action);
    }
};

/// Reads a binding as its record of fields, then resolves its action.
template <>
struct JsonCodec<ClickBinding, void> {
    static Json Write(const ClickBinding& binding, const WriteContext& context);
    static void Read(const Json& json, ClickBinding& binding, const ReadContext& context);
    static void Copy(const ClickBinding& from, ClickBinding& to, const WriteContext& context);
};

}  // namespace Platform
