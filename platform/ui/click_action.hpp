#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

/// An authored click binding: call the action named `action` on the component `target`
/// (a path inside the same scene or template; a copied template's binding points into the
/// copy). Actions are named methods registered with `ClickActions::Register`.
struct ClickBinding {
    Ref<Component> target;
    std::string action;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("target", &ClickBinding::target);
        f.Add("action", &ClickBinding::action);
    }
};

/// The methods authored click bindings can call, by name: a layer registers them next to
/// its types (in its register_types.cpp):
///
///     ClickActions::Register<InteractionButton>("HandleClick", &InteractionButton::HandleClick);
///
/// An action registered for a type also serves its subclasses.
class ClickActions {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Entries().push_back({std::move(name), [method](Component& target) {
                                 auto* typed = dynamic_cast<T*>(&target);
                                 if (!typed) return false;
                                 (typed->*method)();
                                 return true;
                             }});
    }
    /// Runs the action on `target`; false when no action of that name fits its type.
    static bool Invoke(Component& target, std::string_view name);
    static bool Has(std::string_view name);

private:
    struct Entry {
        std::string name;
        std::function<bool(Component&)> run;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace Platform
