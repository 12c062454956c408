#pragma once

#include "platform/core/object.hpp"
#include "platform/reflect/type_kind.hpp"

namespace Platform {

class Collider;
class Scene;
class SceneObject;
class Transform;

/// A behaviour attached to a scene object. The scene calls its lifecycle moments:
/// `OnCreate` once, when its object is first active (or at once, for an active object);
/// `OnEnable` / `OnDisable` whenever it becomes active-and-enabled or stops being so;
/// `OnStart` once, before its first frame; then every frame `OnUpdate` and `OnLateUpdate`,
/// `OnFixedUpdate` every physics step; `OnDestroy` when it (or its object) is destroyed,
/// if `OnCreate` ran.
class Component : public Object {
public:
    static constexpr TypeKind kTypeKind = TypeKind::Component;

    ~Component() override = default;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool WasCreated() const { return _created; }

    /// Engine services (physics) deliver trigger moments through these; a failure is logged.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);

    /// Checks the authored fields once every field of the file is read, before any moment runs
    /// (the scene and template loaders call it; a copy of a loaded template isn't checked
    /// again). Throws `AuthoringError` naming the field, which stops the load; the loader adds
    /// the file, the object and the component. Values set in code are left to the setters.
    virtual void Validate() {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enabledState = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroying = false;
};

}  // namespace Platform

// SceneObject completes the component templates above.
#include "platform/scene/scene_object.hpp"
