#pragma once

// Internal to the scene data loaders: one loaded template.

#include <string>

#include "platform/core/object.hpp"
#include "platform/json/json.hpp"

namespace Platform {

class SceneObject;

struct TemplateEntry {
    std::string name;
    std::string file;
    Json root;                     // the document's "root" object entry, as authored
    Ref<const SceneObject> built;  // the original, under the library's inactive holder
};

}  // namespace Platform
