#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/object.hpp"

namespace Platform {

/// The one registry of operations that authored data calls by name: a button's click bindings
/// (`_onClick`) and the responses of scriptable events. Each layer registers no-argument member
/// functions of components, scene objects or data assets once, next to its types (in its
/// register_types.cpp):
///
///     NamedActions::Register<InteractionButton>("HandleClick", &InteractionButton::HandleClick);
///
/// A name registered for a type also serves its subclasses; the latest registration that fits
/// a target wins, so a subclass may give a name its own meaning. Authored names are resolved
/// when their scene, template or asset loads: a name that fits nothing stops the load.
class NamedActions {
public:
    using Invoker = std::function<void(Object&)>;

    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(
            std::move(name), [](const Object& target) { return dynamic_cast<const T*>(&target) != nullptr; },
            [method](Object& target) { (static_cast<T&>(target).*method)(); });
    }
    /// The action of this name that `target` offers, or an empty invoker when it offers none.
    /// The invoker serves `target` and any object of its type (a copy of it).
    static Invoker Find(const Object& target, std::string_view name);
    /// True when some type has an action of this name.
    static bool Has(std::string_view name);
    /// The message of a failed lookup: no action "name" on a <kind of target> (a long name
    /// cut after its first characters, `QuotedExcerpt`).
    static std::string NoSuchAction(const Object& target, std::string_view name);

private:
    static void Add(std::string name, std::function<bool(const Object&)> accepts, Invoker invoke);
};

}  // namespace Platform
