/*
 * Converts between path text and ScenePath. Parse cuts the text at its first ':', reads the
 * component type and index from the right part and the object names from the left; Text joins them
 * again. Only the syntax is checked here, not whether the named object exists.
 */
#include "platform/scene_data/scene_path.hpp"

#include <cstdlib>

#include "platform/scene_data/field_codecs.hpp"

namespace Platform {
namespace {

[[noreturn]] void Bad(std::string_view text, const std::string& why) {
    throw FieldError({}, "\"" + std::string(text) + "\" is not a path: " + why);
}

}  // namespace

bool ScenePath::IsValidName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find(':') == std::string_view::npos;
}

std::string ScenePath::ComponentText(std::string_view typeName, std::size_t index) {
    std::string text(typeName);
    // Index 0 is left out, so "Box:Probe[0]" parses but comes back from Text as "Box:Probe".
    if (index > 0) text += "[" + std::to_string(index) + "]";
    return text;
}

ScenePath ScenePath::Parse(std::string_view text, bool relative) {
    ScenePath path;
    std::string_view objects = text;
    std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        objects = text.substr(0, colon);
        std::string_view component = text.substr(colon + 1);
        std::size_t open = component.find('[');
        std::string_view type = component.substr(0, open);
        if (type.empty()) Bad(text, "no component type after ':'");
        if (type.find_first_of(":/]") != std::string_view::npos) Bad(text, "bad component type");
        path.component = std::string(type);
        if (open != std::string_view::npos) {
            std::string_view digits = component.substr(open + 1);
            // For "Probe[12]" `digits` is "12]" here. Fewer than two characters means the number
            // or the bracket is missing.
            if (digits.size() < 2 || digits.back() != ']') Bad(text, "the index must be written [n]");
            digits.remove_suffix(1);
            // Nine digits give at most 999999999, which fits a 32-bit unsigned long, so strtoul
            // can't overflow.
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
                Bad(text, "the index must be written [n]");
            path.index = static_cast<std::size_t>(std::strtoul(std::string(digits).c_str(), nullptr, 10));
        }
    }
    if (objects.empty()) {
        if (!relative) Bad(text, "it names no object");
        return path;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t slash = objects.find('/', start);
        // "Farm/Slot 1" yields "Farm" (start 0, slash 4), then "Slot 1" from 5 to the end. A
        // leading, doubled or trailing '/' yields an empty name and is refused.
        std::string_view name =
            objects.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (name.empty()) Bad(text, "empty name");
        path.objects.emplace_back(name);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path;
}

std::string ScenePath::Text() const {
    std::string text;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i > 0) text += '/';
        text += objects[i];
    }
    if (!component.empty()) text += ":" + ComponentText(component, index);
    return text;
}

}  // namespace Platform
