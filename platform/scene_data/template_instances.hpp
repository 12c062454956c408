#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/scene/scene.hpp"

namespace Platform {

/// Which objects of a scene are copies of a template (loaded from a template entry, or made by
/// `TemplateRef::Instantiate`), so that writing the scene back can name the template instead of
/// spelling the copy out. Added to a scene on first use.
class TemplateInstances : public SceneSystem {
public:
    void Mark(const SceneObject& root, std::string templateName);
    /// The template `object` is a copy of, when it is the root of such a copy; null otherwise.
    const std::string* TemplateOf(const SceneObject& object) const;

private:
    struct Entry {
        std::weak_ptr<Lifetime> lifetime;  // tells a destroyed object from a new one at its address
        std::string name;
    };
    void Prune();

    std::unordered_map<const SceneObject*, Entry> _entries;
    std::size_t _pruneAt = 64;
};

}  // namespace Platform
