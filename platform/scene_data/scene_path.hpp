#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// How scene and template files name a scene object or a component:
///
///     "Farm/Slot 1/Box"             the object Box under Slot 1 under the top-level object Farm
///     "Farm/Slot 1/Box:FruitBox"    the first FruitBox component on that object
///     "Farm/Slot 1/Box:Probe[1]"    its second Probe component (counted from 0)
///
/// Names are object names; the component part is a registered component type name, matched
/// exactly (not by base type). Relative paths (template overrides) start at an object: "" is the
/// object itself, ":PlantSlot" a component on it, "Box:FruitBox" a component on its child Box.
struct ScenePath {
    std::vector<std::string> objects;
    std::string component;  // empty when the path names an object
    std::size_t index = 0;  // among the object's components of exactly that type

    /// Throws FieldError, with the reason, when `text` is no path.
    static ScenePath Parse(std::string_view text, bool relative = false);
    std::string Text() const;
    bool NamesComponent() const { return !component.empty(); }

    /// Object names that a path can hold: not empty, without '/' or ':'.
    static bool IsValidName(std::string_view name);
    /// "Name" or "Name[index]" for index > 0.
    static std::string ComponentText(std::string_view typeName, std::size_t index);
};

}  // namespace Platform
