/*
 * Keeps one process-wide list of named operations, each pairing a test for fitting objects with a
 * function to run; registration appends to it and lookups scan it.
 */
#include "platform/scene/named_actions.hpp"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_object.hpp"

namespace Platform {
namespace {

struct Action {
    std::string name;
    std::function<bool(const Object&)> accepts;
    NamedActions::Invoker invoke;
};

// Built on first use, so code that registers during static initialisation finds a live list.
std::vector<Action>& Actions() {
    static std::vector<Action> actions;
    return actions;
}

}  // namespace

void NamedActions::Add(std::string name, std::function<bool(const Object&)> accepts, Invoker invoke) {
    Actions().push_back(Action{std::move(name), std::move(accepts), std::move(invoke)});
}

NamedActions::Invoker NamedActions::Find(const Object& target, std::string_view name) {
    const auto& actions = Actions();
    // Newest first: if a base type and then its subclass register "Open", a subclass target gets
    // the second invoker, while a plain base target fails that test and falls through to the
    // first.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        if (it->name == name && it->accepts(target)) return it->invoke;
    return {};
}

bool NamedActions::Has(std::string_view name) {
    for (const auto& action : Actions())
        if (action.name == name) return true;
    return false;
}

std::string NamedActions::NoSuchAction(const Object& target, std::string_view name) {
    std::string kind = dynamic_cast<const SceneObject*>(&target) ? std::string("scene object")
                                                                 : TypeDisplayName(typeid(target));
    return "no action " + QuotedExcerpt(name) + " on a " + kind;
}

}  // namespace Platform
