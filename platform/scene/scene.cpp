/*
 * Runs the life of scene objects and their components: creation, the moments of a frame,
 * destruction and copying. Changes of activity end in `Create`, `Enable` and `Disable`, whose
 * flags keep a moment from running twice. Components added while a `BuildScope` is open are
 * queued, and get their first moments together when the outermost scope closes. Destroying runs
 * the last moments and marks things as destroyed; `Reclaim` frees the memory later, at the end of
 * a frame or between teardown rounds, so pointers held by a running loop stay valid until then.
 */
#include "platform/scene/scene.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/reflect/type_registry.hpp"

namespace Platform {

// ---- Component ----------------------------------------------------------------------------

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}
Scene& Component::GetScene() const {
    return _owner->GetScene();
}

// Worked out from the flags on each call, so it can be true before `OnEnable` has run;
// `_enabledState` records whether it ran.
bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || IsDestroyed()) return;
    _enabled = enabled;
    Scene& scene = GetScene();
    // For an inactive object or a component still waiting in a build, storing the flag is enough:
    // `Activate` or `FlushPending` reads it later.
    if (!_owner->ActiveInHierarchy() || scene._buildDepth > 0) return;
    if (enabled) {
        // Usually created already, but a sibling's `OnCreate` can enable this component before
        // `Activate` reaches it, and `OnCreate` must still come before `OnEnable`.
        if (!_created) scene.Create(*this);
        scene.Enable(*this);
    } else {
        scene.Disable(*this);
    }
}

void Component::SendTriggerEnter(Collider& other) {
    if (!IsActiveAndEnabled()) return;
    try {
        OnTriggerEnter(other);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void Component::SendTriggerExit(Collider& other) {
    // Unlike an enter, an exit also reaches a disabled or inactive component, so what an enter
    // began can still be ended.
    if (IsDestroyed()) return;
    try {
        OnTriggerExit(other);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

// ---- SceneObject --------------------------------------------------------------------------

SceneObject::SceneObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

// Puts each ancestor's name in front: "C" under "B" under "A" gives "A/B/C", the form
// `Scene::Find` takes.
std::string SceneObject::HierarchyPath() const {
    std::string path = _name;
    for (const Transform* node = _transform.Parent(); node; node = node->Parent())
        path = node->Owner().Name() + "/" + path;
    return path;
}

// Walks up to the root on every call, with nothing cached; one inactive or destroyed ancestor is
// enough for false.
bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* node = &_transform; node; node = node->Parent())
        if (!node->Owner()._activeSelf || node->Owner().IsDestroyed()) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    // Taken before the flag changes, since `OnHierarchyChanged` compares before and after: under
    // an inactive parent both are false and no moment runs.
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    OnHierarchyChanged(wasActive);
}

void SceneObject::OnHierarchyChanged(bool wasActive) {
    bool isActive = ActiveInHierarchy();
    if (wasActive == isActive || _scene->_buildDepth > 0) return;
    if (isActive)
        _scene->Activate(*this);
    else
        _scene->Deactivate(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set and the component stored before `Register`, which may run `OnCreate` and
    // `OnEnable` at once, and those can ask for the owner and its components.
    added._owner = this;
    _components.push_back(std::move(component));
    _scene->Register(added);
    return added;
}

std::vector<const Component*> SceneObject::LiveComponents() const {
    std::vector<const Component*> live;
    for (const auto& component : _components)
        if (!component->IsDestroyed()) live.push_back(component.get());
    return live;
}

std::vector<const SceneObject*> SceneObject::LiveChildren() const {
    std::vector<const SceneObject*> live;
    for (const Transform* child : _transform.Children())
        if (!child->Owner().IsDestroyed()) live.push_back(&child->Owner());
    return live;
}

// Goes down one name per slash: "Arm/Hand" takes the first live child "Arm", then looks for "Hand"
// under it. A second "Arm" is not tried, and a part with no match gives null. An empty path looks
// for a child whose name is empty.
SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const SceneObject* next = nullptr;
        for (Transform* child : node->_transform.Children()) {
            if (!child->Owner().IsDestroyed() && child->Owner().Name() == part) {
                next = &child->Owner();
                break;
            }
        }
        node = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<SceneObject*>(node);
}

// ---- Scene --------------------------------------------------------------------------------

Scene::Scene() = default;

// Goes through `Teardown` instead of just freeing the members, so that `OnDisable` and `OnDestroy`
// still run.
Scene::~Scene() {
    if (!_tornDown) Teardown();
}

// Runs one moment and logs a `std::exception` it throws, so a failing component doesn't keep the
// others in the caller's loop from their turn. Exceptions of other types pass through.
template <class F>
void Scene::Call(Component& component, F&& moment) {
    try {
        moment();
    } catch (const std::exception& error) {
        (void)component;
        Log::Exception(error);
    }
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    // A child of a dying object would outlive it with a dangling parent.
    if (parent && parent->Owner().IsDestroying())
        throw InvalidOperationException("Cannot create '" + name + "' under '" + parent->Owner().Name() +
                                        "', which is destroyed");
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    // The scene's flat list owns the object; the tree is made of plain pointers between
    // transforms, which must be linked in both directions.
    _objects.push_back(std::move(object));
    if (parent) {
        created._transform._parent = parent;
        parent->_children.push_back(&created._transform);
    }
    return created;
}

// Lists the component at once, but its moments may wait: in a build until `FlushPending`, under an
// inactive object until `Activate`. Otherwise `OnCreate`, and `OnEnable` if it is enabled, run
// before `AddComponent` returns.
void Scene::Register(Component& component) {
    _components.push_back(&component);
    if (_buildDepth > 0) {
        _pending.push_back(&component);
        return;
    }
    if (!component._owner->ActiveInHierarchy()) return;
    Create(component);
    // Asked after `Create`, because `OnCreate` may have disabled or destroyed the component.
    if (component._enabled && !component.IsDestroyed()) Enable(component);
}

void Scene::Create(Component& component) {
    if (component._created || component.IsDestroyed()) return;
    // Set before the call, so that a handler leading back here can't run `OnCreate` again; it also
    // stays set when the handler throws.
    component._created = true;
    Call(component, [&] { component.OnCreate(); });
}

void Scene::Enable(Component& component) {
    // An earlier handler may have switched the object off since the caller looked, so the whole
    // state is checked again.
    if (component._enabledState || component.IsDestroyed() || !component.IsActiveAndEnabled()) return;
    component._enabledState = true;
    Call(component, [&] { component.OnEnable(); });
}

void Scene::Disable(Component& component) {
    // Only a component whose `OnEnable` ran gets `OnDisable`, whatever its `_enabled` flag says
    // now.
    if (!component._enabledState) return;
    component._enabledState = false;
    Call(component, [&] { component.OnDisable(); });
}

void Scene::Activate(SceneObject& object) {
    // Creation moments for the whole newly active subtree first would change the order the
    // components see each other in; like an object added at once, each is created and enabled.
    if (!object._activeSelf || object.IsDestroyed()) return;
    // By index, with the size read on each turn, because a handler may add components here and
    // move the vector's storage. Those added on the way are visited too, and their flags stop a
    // second `OnCreate` or `OnEnable`.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component.IsDestroyed()) continue;
        if (!component._created) Create(component);
        if (component._enabled) Enable(component);
    }
    auto children = object._transform.Children();
    for (Transform* child : children)
        Activate(child->Owner());
}

void Scene::Deactivate(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i)
        Disable(*object._components[i]);
    auto children = object._transform.Children();
    for (Transform* child : children)
        if (child->Owner()._activeSelf) Deactivate(child->Owner());  // else its subtree already was
}

void Scene::EndComponent(Component& component) {
    if (component._destroying) return;
    // Set before any handler runs, so one that destroys this component again returns at once.
    component._destroying = true;
    Disable(component);
    // `OnDisable` and `OnDestroy` run before `EndLifetime`, so handlers still work with a live
    // component; the systems are told after it.
    if (component._created) Call(component, [&] { component.OnDestroy(); });
    component.EndLifetime();
    for (auto& system : _systems)
        system->ComponentDestroyed(component);
    _needsReclaim = true;
}

// Ends the subtree depth first: for A with a child B, B's components end before A's. It leaves the
// link to the parent alone, which `Destroy` cuts for the object it was given.
void Scene::EndObject(SceneObject& object) {
    if (object._destroying) return;
    object._destroying = true;
    // Children first, as they were attached; then this object's components.
    auto children = object._transform.Children();
    for (Transform* child : children)
        EndObject(child->Owner());
    for (std::size_t i = 0; i < object._components.size(); ++i)
        EndComponent(*object._components[i]);
    // Comes after the components, whose `OnDestroy` may still use their owner.
    object.EndLifetime();
    _needsReclaim = true;
}

void Scene::Destroy(SceneObject& object) {
    if (object._destroying) return;
    // Systems hear of it before this call ends any of the subtree, and for the given object alone,
    // not for each descendant.
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->ObjectDestroying(object);
    if (object._destroying) return;  // a system's handler may have destroyed it already
    EndObject(object);
    // Without this a surviving parent would keep a pointer to the object after `Reclaim` frees it.
    object._transform.DetachFromParent();
}

void Scene::Destroy(Component& component) {
    EndComponent(component);
}

void Scene::RunStarts() {
    // Counted once, so a component added by an `OnStart` waits for the next frame. A disabled one
    // keeps its start until a frame finds it enabled.
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (component._started || !component._enabledState || component.IsDestroyed()) continue;
        component._started = true;
        Call(component, [&] { component.OnStart(); });
    }
}

// Runs starts, then no, one or several fixed steps, then updates and late updates; the systems
// follow the components in each of these stages but the starts.
void Scene::Frame(double deltaSeconds) {
    // Written as a negation so that NaN, which fails every comparison, becomes 0 as negative
    // values do.
    if (!(deltaSeconds > 0)) deltaSeconds = 0;
    // Kept before scaling: 0.02 s at a time scale of 0.5 gives a `_frameDeltaTime` of 0.02 and a
    // `_deltaTime` of 0.01.
    _time._frameDeltaTime = deltaSeconds;
    deltaSeconds *= _time._timeScale;
    _time._deltaTime = deltaSeconds;
    ++_time._frameCount;
    RunStarts();

    _time._fixedAccumulator += deltaSeconds;
    // A tiny tolerance keeps 0.02 s frames at exactly one step despite rounding.
    const double step = _time._fixedDeltaTime;
    // What is left over carries into the next frame. With a 0.02 s step, a 0.05 s frame runs two
    // steps and leaves 0.01; a 0.03 s frame after it makes 0.04 and runs two more.
    while (_time._fixedAccumulator + 1e-9 >= step) {
        _time._fixedAccumulator -= step;
        _time._fixedTime += step;
        _time._inFixedStep = true;
        std::size_t count = _components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *_components[i];
            // A component added during this frame has not started yet, so it gets no step or
            // update before its `OnStart` in the next one.
            if (component._enabledState && component._started && !component.IsDestroyed())
                Call(component, [&] { component.OnFixedUpdate(); });
        }
        for (std::size_t i = 0; i < _systems.size(); ++i)
            _systems[i]->FixedStep(*this);
        _time._inFixedStep = false;
    }
    // The tolerance can leave a sliver below zero: 0.0199999995 counts as a whole 0.02 step and
    // leaves -0.0000000005.
    if (_time._fixedAccumulator < 0) _time._fixedAccumulator = 0;

    // Moved on after the fixed steps, during which `_time._time` still holds the previous frame's
    // value.
    _time._time += deltaSeconds;
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (component._enabledState && component._started && !component.IsDestroyed())
            Call(component, [&] { component.OnUpdate(); });
    }
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->Update(*this);

    count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (component._enabledState && component._started && !component.IsDestroyed())
            Call(component, [&] { component.OnLateUpdate(); });
    }
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->LateUpdate(*this);
    // Last, when no loop of this frame still walks the lists it shrinks.
    Reclaim();
}

void Scene::ApplicationPause(bool paused) {
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        // Disabled components are told as well, as long as they were created and their object is
        // active.
        if (component._created && !component.IsDestroyed() && component._owner->ActiveInHierarchy())
            Call(component, [&] { component.OnApplicationPause(paused); });
    }
}

void Scene::ApplicationQuit() {
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (component._created && !component.IsDestroyed() && component._owner->ActiveInHierarchy())
            Call(component, [&] { component.OnApplicationQuit(); });
    }
}

// The limit of eight rounds ends it even if handlers spawn a new root every time. `_tornDown`
// keeps the destructor from repeating an explicit call.
void Scene::Teardown() {
    // Destroying may create objects (a teardown handler that spawns); repeat until empty.
    for (int round = 0; round < 8; ++round) {
        auto roots = RootObjects();
        if (roots.empty()) break;
        // A root destroyed by an earlier root's handler is still in memory, as `Reclaim` waits for
        // the loop, and `Destroy` returns at once for it.
        for (SceneObject* root : roots)
            Destroy(*root);
        Reclaim();
    }
    _pending.clear();
    _tornDown = true;
}

void Scene::Reclaim() {
    if (!_needsReclaim) return;
    _needsReclaim = false;
    // The lists of plain pointers are cleaned before anything is freed, since `IsDestroyed` reads
    // the component itself.
    std::erase_if(_components, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(_pending, [](Component* c) { return c->IsDestroyed(); });
    for (auto& object : _objects) {
        // A destroyed object takes its components with it when it is erased below.
        if (object->IsDestroyed()) continue;
        std::erase_if(object->_components,
                      [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
    }
    std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects)
        if (!object->IsDestroyed() && !object->_transform.Parent()) roots.push_back(object.get());
    return roots;
}

// Root names may repeat: for "A/B" each live root "A" is tried until one has a child "B". Below
// the root, `FindChild` follows only the first match at each level.
SceneObject* Scene::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (SceneObject* root : RootObjects()) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Scene::BuildScope::BuildScope(Scene& scene) : _scene(scene) {
    ++_scene._buildDepth;
}

Scene::BuildScope::~BuildScope() {
    // Scopes nest by count; closing an inner one flushes nothing.
    if (--_scene._buildDepth == 0) _scene.FlushPending();
}

void Scene::FlushPending() {
    // Moved out first, so a handler that opens a build of its own fills a fresh list and flushes
    // just that.
    std::vector<Component*> pending = std::move(_pending);
    _pending.clear();
    // Two passes give each waiting component on an active object its `OnCreate` before the first
    // `OnEnable` of the batch. Those under inactive objects are left for `Activate`.
    for (Component* component : pending)
        if (!component->IsDestroyed() && component->_owner->ActiveInHierarchy()) Create(*component);
    for (Component* component : pending)
        if (!component->IsDestroyed() && component->_created && component->_enabled) Enable(*component);
}

// ---- Copying ------------------------------------------------------------------------------

namespace {

class CopyRemapper : public ReferenceWriter {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* target) const override {
        auto found = map.find(target);
        // A reference to something inside the copied subtree is turned to its copy; one to
        // anything else, or null, isn't in the map and stays as it is.
        return found == map.end() ? target : found->second;
    }
};

// The copy holds only the original's live components and children; these pair them up in order.
void MapSubtree(const SceneObject& original, SceneObject& copy, CopyRemapper& remapper) {
    remapper.map[&original] = &copy;
    auto components = original.LiveComponents();
    for (std::size_t i = 0; i < components.size(); ++i)
        remapper.map[components[i]] = copy.Components()[i].get();
    auto children = original.LiveChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        MapSubtree(*children[i], copy.GetTransform().GetChild(i).Owner(), remapper);
}

void CopyFields(const SceneObject& original, SceneObject& copy, const CopyRemapper& remapper) {
    WriteContext context{&remapper};
    auto components = original.LiveComponents();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& from = *components[i];
        // `CopySubtree` has already refused types that are not registered, so the lookup finds one
        // here.
        const TypeInfo* type = TypeRegistry::Instance().FindFor(from);
        for (const auto& field : type->fields)
            field.copy(from, *copy.Components()[i], context);
    }
    auto children = original.LiveChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        CopyFields(*children[i], copy.GetTransform().GetChild(i).Owner(), remapper);
}

}  // namespace

// Builds the tree with newly made components and copies only names, flags and local poses;
// `CopyFields` fills in the rest once the whole tree exists.
SceneObject& Scene::CopySubtree(const SceneObject& original, Transform* parent) {
    SceneObject& copy = CreateObject(original.Name(), parent);
    copy._activeSelf = original._activeSelf;
    copy._transform._localPosition = original._transform._localPosition;
    copy._transform._localRotation = original._transform._localRotation;
    copy._transform._localScale = original._transform._localScale;
    for (const auto& component : original._components) {
        if (component->IsDestroyed()) continue;
        const Component& source = *component;
        const TypeInfo* type = TypeRegistry::Instance().FindFor(source);
        if (!type || !type->create)
            throw InvalidOperationException("Cannot copy '" + original.Name() + "': component type " +
                                            typeid(source).name() + " is not registered");
        std::unique_ptr<Object> made = type->create();
        auto* madeComponent = static_cast<Component*>(made.release());
        // Set directly, because `SetEnabled` reaches the scene through the owner, which is null
        // until `AddComponent`.
        madeComponent->_enabled = component->_enabled;
        copy.AddComponent(std::unique_ptr<Component>(madeComponent));
    }
    for (Transform* child : original._transform.Children())
        if (!child->Owner().IsDestroyed()) CopySubtree(child->Owner(), &copy._transform);
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    // Checked before anything is built, so a refused parent leaves no copy behind in the scene.
    if (parent && parent->Owner().IsDestroying())
        throw InvalidOperationException("Cannot copy '" + original.Name() + "' under '" +
                                        parent->Owner().Name() + "', which is destroyed");
    // Holds back the new components' moments until their fields are copied. A handler running
    // earlier would see default values, and could add components that upset the pairing by index.
    BuildScope build(*this);
    // Built apart and attached last, so that copying an object under itself copies it once.
    SceneObject& copy = CopySubtree(original, nullptr);
    CopyRemapper remapper;
    // The map must cover the whole subtree before any field is copied, since a field of the first
    // component may refer to the last child.
    MapSubtree(original, copy, remapper);
    CopyFields(original, copy, remapper);
    if (parent) {
        copy._transform._parent = parent;
        parent->_children.push_back(&copy._transform);
    }
    // Otherwise the copied local pose counts from the new parent: local (1, 0, 0) under an
    // unrotated, unscaled parent at (5, 0, 0) ends up at (6, 0, 0).
    if (worldPositionStays) {
        copy._transform.SetPosition(original.GetTransform().Position());
        copy._transform.SetRotation(original.GetTransform().Rotation());
    }
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    SceneObject* result = nullptr;
    {
        // Makes the scope inside the other `Instantiate` a nested one, so `OnCreate` runs only
        // when this block closes, with position and rotation already set.
        BuildScope build(*this);
        result = &Instantiate(original, parent, false);
        result->_transform.SetPosition(position);
        result->_transform.SetRotation(rotation);
    }
    // The object is still in memory even if one of its handlers destroyed it during the flush, as
    // only `Reclaim` frees it.
    return *result;
}

}  // namespace Platform
