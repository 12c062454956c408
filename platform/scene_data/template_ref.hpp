#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/errors.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/template_instances.hpp"

namespace Platform {

/// A field that names a template (a "*.template.json" of the template library) by its name.
/// `T` is a component type that the template's root object carries: `Get()` is that component
/// of the original, and `Instantiate` returns the matching component of the copy. With
/// `SceneObject` (the default) the reference is to the template's root object itself.
/// The original is never started; each copy is independent, its references re-pointed into it.
template <class T = SceneObject>
class TemplateRef {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "a template is referenced as a scene object or as a component on its root");

public:
    TemplateRef() = default;
    TemplateRef(std::string name, const SceneObject* root) : _name(std::move(name)), _root(root) {}

    /// The template's name; empty when the field names none.
    const std::string& Name() const { return _name; }
    /// True while the named template is loaded.
    explicit operator bool() const { return _root.Get() != nullptr; }
    /// The template's original root object, or null.
    const SceneObject* Root() const { return _root.Get(); }
    /// The `T` of the original (the root object itself for `SceneObject`), or null.
    const T* Get() const {
        const SceneObject* root = Root();
        if (!root) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return root;
        else
            return root->GetComponent<T>();
    }
    const T& operator*() const { return Checked(); }
    const T* operator->() const { return &Checked(); }

    /// Copies the template under `parent` (at its authored local pose); creation moments run once
    /// the whole copy is built. Throws NullReferenceException when no template is loaded.
    T& Instantiate(Scene& scene, Transform* parent = nullptr) const {
        const SceneObject& root = *CheckedRoot();
        SceneObject& copy = scene.Instantiate(root, parent);
        return Finish(scene, root, copy);
    }
    /// Copies the template at a world pose.
    T& Instantiate(Scene& scene, const glm::vec3& position, const glm::quat& rotation,
                   Transform* parent = nullptr) const {
        const SceneObject& root = *CheckedRoot();
        SceneObject& copy = scene.Instantiate(root, position, rotation, parent);
        return Finish(scene, root, copy);
    }

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) {
        return a._name == b._name && a.Root() == b.Root();
    }

private:
    const SceneObject* CheckedRoot() const {
        const SceneObject* root = Root();
        if (!root) throw NullReferenceException();
        return root;
    }
    const T& Checked() const {
        const T* value = Get();
        if (!value) throw NullReferenceException();
        return *value;
    }
    T& Finish(Scene& scene, const SceneObject& root, SceneObject& copy) const {
        scene.System<TemplateInstances>().Mark(copy, _name);
        if constexpr (std::is_same_v<T, SceneObject>) {
            return copy;
        } else {
            // The copy holds the original's live components in the same order.
            std::size_t index = 0;
            for (const auto& component : root.Components()) {
                if (component->IsDestroyed()) continue;
                if (dynamic_cast<const T*>(component.get())) {
                    auto* match = dynamic_cast<T*>(copy.Components().at(index).get());
                    if (!match || match->IsDestroyed()) break;
                    return *match;
                }
                ++index;
            }
            throw NullReferenceException();
        }
    }

    std::string _name;
    Ref<const SceneObject> _root;
};

}  // namespace Platform
