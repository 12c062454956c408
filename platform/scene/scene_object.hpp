#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/transform.hpp"

namespace Platform {

class Scene;

/// A node of the scene graph with its components. Owned by its scene.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Its name after its parents' names, from the root: "Canvas/Panel/Label" (for messages).
    std::string HierarchyPath() const;
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    /// True from the moment its destruction begins (before its components' `OnDestroy`).
    bool IsDestroying() const { return _destroying || IsDestroyed(); }
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    /// Activating runs pending creation and enable moments; deactivating disables the subtree.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        AddComponent(std::unique_ptr<Component>(std::move(component)));
        return result;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    /// The first live component of type T, in the order they were added.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = Match<T>(*component)) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components)
            if (auto* match = Match<T>(*component)) result.push_back(match);
        return result;
    }
    /// Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* match = GetComponent<T>()) return match;
        for (Transform* child : _transform.Children())
            if (auto* match = child->Owner().GetComponentInChildren<T>(includeInactive)) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &_transform; node; node = node->Parent())
            if (auto* match = node->Owner().GetComponent<T>()) return match;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// The components and children not destroyed (destroyed ones wait in the lists until the
    /// frame ends), in order: what a copy or a written file holds.
    std::vector<const Component*> LiveComponents() const;
    std::vector<const SceneObject*> LiveChildren() const;
    /// The child with this name, or null; a path "a/b" walks down.
    SceneObject* FindChild(const std::string& path) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T>
    static T* Match(Component& component) {
        if (component.IsDestroyed()) return nullptr;
        return dynamic_cast<T*>(&component);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* match : GetComponents<T>())
            result.push_back(match);
        for (Transform* child : _transform.Children())
            child->Owner().CollectInChildren<T>(result, includeInactive);
    }
    /// Called after the parent changed: runs the moments an activity change needs.
    void OnHierarchyChanged(bool wasActive);

    Scene* _scene;
    std::string _name;
    Transform _transform;
    bool _activeSelf = true;
    bool _destroying = false;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Platform
