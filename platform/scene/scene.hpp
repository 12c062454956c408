#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/scene_object.hpp"
#include "platform/scene/time.hpp"

namespace Platform {

class Scene;

/// An engine service that runs inside the frame loop (physics, tweens, async sequences).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// After the components' `OnFixedUpdate`, once per physics step.
    virtual void FixedStep(Scene& scene) { (void)scene; }
    /// After the components' `OnUpdate`.
    virtual void Update(Scene& scene) { (void)scene; }
    /// After the components' `OnLateUpdate`.
    virtual void LateUpdate(Scene& scene) { (void)scene; }
    /// A component is being destroyed (its lifetime has already ended).
    virtual void ComponentDestroyed(Component& component) { (void)component; }
    /// An object is about to be destroyed: it, its subtree and their components are still alive.
    virtual void ObjectDestroying(SceneObject& object) { (void)object; }
};

/// Owns scene objects and runs the frame loop. Headless and deterministic: every frame is
/// driven by `Frame(seconds)`. Order inside a frame: pending `OnStart`s; physics steps
/// (components' `OnFixedUpdate`, then the systems' `FixedStep`) for each whole fixed step of
/// accumulated time; `OnUpdate`s, systems' `Update`; `OnLateUpdate`s, systems' `LateUpdate`;
/// then destroyed objects are reclaimed. Components run in the order they were added.
/// A failure thrown from a lifecycle moment ends that moment and goes to the error log.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Copies `original` and its subtree; every component is copied through its registered
    /// fields. Creation moments run once the whole copy is built.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                             bool worldPositionStays = false);
    SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);
    /// Ends the object's subtree at once (`OnDisable`, `OnDestroy`); memory is reclaimed at
    /// the end of the frame. Destroying twice does nothing.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    void Frame(double deltaSeconds);
    /// Application moments: pause (true) and resume (false), quit, scene teardown.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    /// Destroys every object; the scene is empty afterwards.
    void Teardown();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *system;
        _systems.push_back(std::move(system));
        return result;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& system : _systems)
            if (auto* match = dynamic_cast<T*>(system.get())) return match;
        return nullptr;
    }
    /// The system of type T, added on first use (made from the scene when it takes one): the
    /// one way to reach a scene's system. `T::Of(scene)` shortcuts say the same.
    template <class T>
    T& System() {
        if (auto* existing = GetSystem<T>()) return *existing;
        if constexpr (std::is_constructible_v<T, Scene&>)
            return AddSystem<T>(*this);
        else
            return AddSystem<T>();
    }

    std::vector<SceneObject*> RootObjects() const;
    /// A root object by name, or a path "root/child/grandchild"; null when none.
    SceneObject* Find(const std::string& path) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (SceneObject* root : RootObjects())
            if (auto* match = root->GetComponentInChildren<T>(includeInactive)) return match;
        return nullptr;
    }

    /// While alive, added components wait: when the outermost scope ends, `OnCreate` runs for
    /// every waiting component, then `OnEnable`, in the order they were added.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& _scene;
    };

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void Create(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void EndComponent(Component& component);
    void EndObject(SceneObject& object);
    void RunStarts();
    void Reclaim();
    void FlushPending();
    SceneObject& CopySubtree(const SceneObject& original, Transform* parent);
    template <class F>
    void Call(Component& component, F&& moment);

    Time _time;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _components;
    std::vector<Component*> _pending;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    int _buildDepth = 0;
    bool _needsReclaim = false;
    bool _tornDown = false;
};

}  // namespace Platform
