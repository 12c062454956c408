/*
 * Turns JSON entries into live scene objects in two passes, collecting problems as text instead of
 * stopping at the first. BuildTop creates the objects, poses and components, and queues each
 * component's entry and each instance override. ReadFields then fills in the queued fields, so it
 * must run after the BuildTop calls: a reference may point at an object that is built later. Each
 * template instance gets its own scope of top-level names, in which the paths written in that
 * template are looked up. The queues point into the JSON and the scopes, so both must stay in
 * place until ReadFields has run.
 */
#include "platform/scene_data/document_builder.hpp"

#include <algorithm>
#include <memory>
#include <typeindex>

#include "platform/assets/asset_database.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/scene_data/scene_path.hpp"
#include "platform/scene_data/template_entry.hpp"
#include "platform/scene_data/template_instances.hpp"

namespace Platform {
namespace {

// The keys a plain entry may hold; BuildPlain reports other keys but still builds the object.
constexpr std::string_view kObjectKeys[] = {"name",  "active",     "position", "rotation",
                                            "scale", "components", "children"};
// An instance entry has no "components" or "children": its content comes from the template, and
// component fields change only through "overrides".
constexpr std::string_view kInstanceKeys[] = {"template", "name",  "active",   "position",
                                              "rotation", "scale", "overrides"};
// These two keys sit among a component's own fields, so ReadComponentFields handles them before it
// looks a key up in the type.
constexpr const char* kTypeKey = "_type";
constexpr const char* kEnabledKey = "_enabled";

// Taking the array by reference lets N be deduced, so the key lists can grow without a separate
// count.
template <std::size_t N>
bool IsOneOf(std::string_view key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// An empty parent adds no slash: "" and "Door" give "Door", while "Room" and "Door" give
// "Room/Door".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string Where(const std::string& file, const std::string& path) {
    return file + ": object '" + path + "'";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// How messages name the object a relative path has reached.
std::string Reached(const std::string& text) {
    return text.empty() ? "the instance root" : Quoted(text);
}

// Ties reference lookups to one scope, so the same path text can reach different objects in two
// instances of one template. It keeps references to the scope and the template lookup and must not
// outlive them; ReadComponentFields makes one on its stack per call.
class ScopeResolver : public ReferenceResolver {
public:
    ScopeResolver(const AssetDatabase* assets, const DocumentBuilder::TemplateLookup& templates,
                  const DocumentBuilder::Scope& scope)
        : _assets(assets), _templates(templates), _scope(scope) {}

    Object* ResolveAsset(const std::string& guid) const override {
        return _assets ? _assets->FindByGuid(guid) : nullptr;
    }
    Object* ResolvePath(const std::string& path) const override {
        // An unknown or ambiguous path throws a FieldError from here instead of giving null, so
        // the message can say which step of the path failed.
        return DocumentBuilder::Resolve(_scope, path);
    }
    Object* ResolveTemplate(const std::string& name) const override {
        const TemplateEntry* entry = _templates ? _templates(name) : nullptr;
        // The result is the template's own built object, not a copy of it; the cast is there
        // because the interface returns a non-const pointer.
        return entry ? const_cast<SceneObject*>(entry->built.Get()) : nullptr;
    }

private:
    const AssetDatabase* _assets;
    const DocumentBuilder::TemplateLookup& _templates;
    const DocumentBuilder::Scope& _scope;
};

// The one live child of `parent` named `name`.
SceneObject& UniqueChild(const SceneObject& parent, const std::string& parentText, const std::string& name,
                         const std::string& text) {
    SceneObject* found = nullptr;
    int count = 0;
    for (Transform* child : parent.GetTransform().Children()) {
        // Destroyed children stay in the parent's list until the frame ends, so they have to be
        // skipped or they would make a name look ambiguous.
        if (child->Owner().IsDestroyed() || child->Owner().Name() != name) continue;
        // The count goes on after the first match, because two live children with one name must be
        // an error rather than a silent choice of the first.
        if (!found) found = &child->Owner();
        ++count;
    }
    if (count == 0)
        throw FieldError({}, "the path " + Quoted(text) + " names nothing: " + Reached(parentText) +
                                 " has no child " + Quoted(name));
    if (count > 1)
        throw FieldError({}, "the path " + Quoted(text) + " is ambiguous: " + Reached(parentText) + " has " +
                                 std::to_string(count) + " children named " + Quoted(name));
    return *found;
}

// Walks the object names of `path` from position `first`, then picks the component if the path
// names one. Resolve passes 1 because it has already matched the top-level name; ResolveBelow
// passes 0. The result is never null, since each failure throws. `startText` serves only the
// messages and grows with each step.
Object* Descend(SceneObject& start, std::string startText, const ScenePath& path, std::size_t first,
                const std::string& text) {
    SceneObject* node = &start;
    for (std::size_t i = first; i < path.objects.size(); ++i) {
        node = &UniqueChild(*node, startText, path.objects[i], text);
        startText = Join(startText, path.objects[i]);
    }
    if (!path.NamesComponent()) return node;
    const TypeInfo* type = TypeRegistry::Instance().Find(path.component);
    if (!type || type->kind != TypeKind::Component)
        throw FieldError({}, "the path " + Quoted(text) + " names nothing: no component type is named " +
                                 Quoted(path.component));
    // The index counts live components of exactly this type; a derived type doesn't match. With
    // components A, B, A and index 1, the first A compares 0 with 1 and is passed over, B is
    // skipped, and the second A compares 1 with 1 and is returned.
    std::size_t seen = 0;
    for (const auto& component : node->Components()) {
        const Component& candidate = *component;
        if (candidate.IsDestroyed() || std::type_index(typeid(candidate)) != type->type) continue;
        if (seen++ == path.index) return component.get();
    }
    throw FieldError({}, "the path " + Quoted(text) + " names nothing: " + Reached(startText) + " has no " +
                             ScenePath::ComponentText(path.component, path.index));
}

}  // namespace

// `assets` may be null and `templates` empty: asset references then resolve to null, and template
// instances are reported as naming no template.
DocumentBuilder::DocumentBuilder(Scene& scene, const AssetDatabase* assets, TemplateLookup templates)
    : _scene(scene), _assets(assets), _templates(std::move(templates)) {}

// Callers and queued records hold on to the returned scope while nested instances add more, so
// `_scopes` must be a container that doesn't move its elements when it grows at the end.
DocumentBuilder::Scope& DocumentBuilder::NewScope(std::string file) {
    _scopes.push_back(Scope{std::move(file), {}});
    return _scopes.back();
}

Object* DocumentBuilder::Resolve(const Scope& scope, const std::string& text) {
    ScenePath path = ScenePath::Parse(text);
    const std::string& first = path.objects.front();
    SceneObject* top = nullptr;
    int count = 0;
    // Matches the name stored with the top-level object, which can differ from the object's
    // current name when an instance renamed it.
    for (const auto& [name, object] : scope.tops) {
        if (name != first || object->IsDestroyed()) continue;
        if (!top) top = object;
        ++count;
    }
    if (count == 0)
        throw FieldError(
            {}, "the path " + Quoted(text) + " names nothing: no top-level object is named " + Quoted(first));
    if (count > 1)
        throw FieldError({}, "the path " + Quoted(text) + " is ambiguous: " + std::to_string(count) +
                                 " top-level objects are named " + Quoted(first));
    return Descend(*top, first, path, 1, text);
}

// The path starts below `start`, whose own name isn't part of it. If it holds no object names, the
// component is looked for on `start` itself.
Object* DocumentBuilder::ResolveBelow(SceneObject& start, const std::string& text) {
    return Descend(start, "", ScenePath::Parse(text, true), 0, text);
}

// `nesting` lists the templates already being built around this entry; it is taken by value, so
// the pushes and pops below don't reach the caller's list. A null result means that no object was
// created for the entry, so there is nothing to roll back.
SceneObject* DocumentBuilder::BuildTop(const Json& entry, Transform* parent, Scope& scope, std::size_t index,
                                       std::vector<std::string> nesting) {
    SceneObject* made = Build(entry, parent, scope, "", index, true, nullptr, nesting);
    if (made) _made.push_back(made);
    return made;
}

SceneObject* DocumentBuilder::Build(const Json& entry, Transform* parent, Scope& scope,
                                    const std::string& parentPath, std::size_t index, bool top,
                                    const std::string* nameOverride, std::vector<std::string>& nesting) {
    if (!entry.is_object()) {
        AddProblem(Where(scope.file, Join(parentPath, "[" + std::to_string(index) + "]")) +
                   ": expected an object, found " + JsonTypeName(entry));
        return nullptr;
    }
    // The mere presence of "template" makes the entry an instance, even when its value turns out
    // to be of the wrong type.
    if (entry.contains("template"))
        return BuildInstance(entry, parent, scope, parentPath, index, top, nameOverride, nesting);
    return BuildPlain(entry, parent, scope, parentPath, index, top, nameOverride, nesting);
}

// A bad name or an unknown key doesn't stop the build. The object is created anyway, so that
// problems in its components and children are found in the same run.
SceneObject* DocumentBuilder::BuildPlain(const Json& entry, Transform* parent, Scope& scope,
                                         const std::string& parentPath, std::size_t index, bool top,
                                         const std::string* nameOverride, std::vector<std::string>& nesting) {
    // Stands in for the name in messages when there is no usable one: the third child of "Room" is
    // shown as "Room/[2]".
    std::string fallback = Join(parentPath, "[" + std::to_string(index) + "]");
    std::string name;
    bool named = false;
    auto nameField = entry.find("name");
    if (nameField == entry.end()) {
        AddProblem(Where(scope.file, fallback) + ": field 'name': missing");
    } else if (!nameField->is_string()) {
        AddProblem(Where(scope.file, fallback) + ": field 'name': expected a text, found " +
                   JsonTypeName(*nameField));
    } else {
        name = nameField->get<std::string>();
        named = ScenePath::IsValidName(name);
        if (!named)
            AddProblem(Where(scope.file, fallback) + ": field 'name': " + Quoted(name) +
                       " can't be a name (it must not be empty nor hold '/' or ':')");
    }
    // An instance's name wins over the one written in the template, but the written name has still
    // been checked above.
    std::string realName = nameOverride ? *nameOverride : name;
    std::string path = named || nameOverride ? Join(parentPath, realName) : fallback;
    std::string where = Where(scope.file, path);
    for (const auto& item : entry.items())
        if (!IsOneOf(item.key(), kObjectKeys))
            AddProblem(where + ": field '" + item.key() + "': no such field");

    SceneObject& object = _scene.CreateObject(realName, parent);
    // Registers the name as written, not the override. If a template's root "Door" is instantiated
    // as "FrontDoor", paths such as "Door/Handle" inside the template still resolve.
    if (top) scope.tops.emplace_back(name, &object);
    ReadPose(entry, object, where);

    if (auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array()) {
            AddProblem(where + ": field 'components': expected an array, found " + JsonTypeName(*components));
        } else {
            // Numbers components per type, starting from those already on the object, so that the
            // index shown in messages agrees with the one Descend counts.
            TypeCounts sameType;
            for (const auto& existing : object.Components())
                if (const Component& other = *existing; !other.IsDestroyed()) ++sameType[typeid(other)];
            for (std::size_t i = 0; i < components->size(); ++i)
                BuildComponent(object, (*components)[i], scope, where, i, sameType);
        }
    }
    if (auto children = entry.find("children"); children != entry.end()) {
        if (!children->is_array()) {
            AddProblem(where + ": field 'children': expected an array, found " + JsonTypeName(*children));
        } else {
            // Children are not top-level, so a path reaches them only through their parents, and a
            // name override stops at the root.
            for (std::size_t i = 0; i < children->size(); ++i)
                Build((*children)[i], &object.GetTransform(), scope, path, i, false, nullptr, nesting);
        }
    }
    return &object;
}

// Builds the template's root entry afresh in a new scope, then applies the instance's own pose and
// queues its overrides. It returns null, creating nothing, when the template name is not text, is
// unknown or would nest in itself.
SceneObject* DocumentBuilder::BuildInstance(const Json& entry, Transform* parent, Scope& scope,
                                            const std::string& parentPath, std::size_t index, bool top,
                                            const std::string* nameOverride,
                                            std::vector<std::string>& nesting) {
    std::string fallback = Join(parentPath, "[" + std::to_string(index) + "]");
    const Json& templateField = *entry.find("template");
    if (!templateField.is_string()) {
        AddProblem(Where(scope.file, fallback) +
                   ": field 'template': expected a template name (text), found " +
                   JsonTypeName(templateField));
        return nullptr;
    }
    std::string templateName = templateField.get<std::string>();

    // An unusable "name" is reported and then ignored, so the object keeps the name from its
    // template.
    std::string rename;
    bool renamed = false;
    if (auto nameField = entry.find("name"); nameField != entry.end()) {
        if (!nameField->is_string()) {
            AddProblem(Where(scope.file, fallback) + ": field 'name': expected a text, found " +
                       JsonTypeName(*nameField));
        } else if (!ScenePath::IsValidName(nameField->get<std::string>())) {
            AddProblem(Where(scope.file, fallback) +
                       ": field 'name': " + Quoted(nameField->get<std::string>()) +
                       " can't be a name (it must not be empty nor hold '/' or ':')");
        } else {
            rename = nameField->get<std::string>();
            renamed = true;
        }
    }
    // If a template's root is itself an instance, the outermost name wins. The pointer may refer
    // to the local `rename`, which is fine because the nested Build finishes before this method
    // returns.
    const std::string* finalName = nameOverride ? nameOverride : (renamed ? &rename : nullptr);

    const TemplateEntry* found = _templates ? _templates(templateName) : nullptr;
    // The path for messages uses the best name known before building: the final name, else the
    // name in the template's root entry, else the index.
    std::string path = fallback;
    if (finalName) {
        path = Join(parentPath, *finalName);
    } else if (found) {
        auto rootName = found->root.find("name");
        if (rootName != found->root.end() && rootName->is_string())
            path = Join(parentPath, rootName->get<std::string>());
    }
    std::string where = Where(scope.file, path);
    if (!found) {
        AddProblem(where + ": field 'template': no template is named " + Quoted(templateName));
        return nullptr;
    }
    // This has to come before the recursion, which would otherwise never end. With `nesting`
    // holding X, A, B and an entry naming A, the search stops at A and the message reads "A -> B
    // -> A", leaving out X.
    if (auto cycle = std::find(nesting.begin(), nesting.end(), templateName); cycle != nesting.end()) {
        std::string chain;
        for (auto it = cycle; it != nesting.end(); ++it)
            chain += *it + " -> ";
        AddProblem(where + ": field 'template': template " + Quoted(templateName) +
                   " nests itself: " + chain + templateName);
        return nullptr;
    }
    for (const auto& item : entry.items())
        if (!IsOneOf(item.key(), kInstanceKeys))
            AddProblem(where + ": field '" + item.key() + "': no such field");

    // Problems inside the template are reported against the template's file, and its paths can't
    // see objects of the file that uses it.
    Scope& inner = NewScope(found->file);
    nesting.push_back(templateName);
    SceneObject* root = Build(found->root, parent, inner, parentPath, index, true, finalName, nesting);
    nesting.pop_back();
    if (!root) return nullptr;
    // The root is already registered in the inner scope under its written name. The outer file
    // knows it by its final name, so it is added here a second time.
    if (top) scope.tops.emplace_back(root->Name(), root);
    // Runs after the template's own pose was read, so keys given on the instance replace those
    // values and absent keys leave them alone.
    ReadPose(entry, *root, where);
    _scene.System<TemplateInstances>().Mark(*root, templateName);

    if (auto overrides = entry.find("overrides"); overrides != entry.end()) {
        if (!overrides->is_object()) {
            AddProblem(where + ": field 'overrides': expected an object, found " + JsonTypeName(*overrides));
        } else {
            for (const auto& item : overrides->items()) {
                if (!item.value().is_object()) {
                    AddProblem(where + ": override '" + item.key() +
                               "': expected an object of fields, found " + JsonTypeName(item.value()));
                    continue;
                }
                // Stores the outer scope, so references in an override resolve in the file that
                // wrote it, not in the template. Nested instances queued theirs during the Build
                // above; the outer ones come later in the list and win where both set the same
                // field.
                _overrides.push_back(PendingOverride{root, item.key(), &item.value(), &scope, where});
            }
        }
    }
    return root;
}

void DocumentBuilder::ReadPose(const Json& entry, SceneObject& object, const std::string& where) {
    // A pose holds no references, so no resolver is needed.
    ReadContext context{nullptr, true};
    Transform& transform = object.GetTransform();
    // `value` is a copy of the current setting and also selects the type to read. `apply` runs
    // only after a successful read, so a bad value is reported and the object keeps what it had.
    auto read = [&](const char* key, auto value, auto apply) {
        auto found = entry.find(key);
        if (found == entry.end()) return;
        try {
            ReadField(*found, value, context, key);
            apply(value);
        } catch (const FieldError& error) {
            AddProblem(where + ": " + error.what());
        }
    };
    read("active", object.ActiveSelf(), [&](bool active) { object.SetActive(active); });
    read("position", transform.LocalPosition(), [&](const glm::vec3& v) { transform.SetLocalPosition(v); });
    read("rotation", transform.LocalRotation(), [&](const glm::quat& q) { transform.SetLocalRotation(q); });
    read("scale", transform.LocalScale(), [&](const glm::vec3& v) { transform.SetLocalScale(v); });
}

// Creates and attaches the component now but leaves its fields to ReadFields. An entry that can't
// be made is reported and skipped, and takes no number in `sameType`.
void DocumentBuilder::BuildComponent(SceneObject& object, const Json& entry, const Scope& scope,
                                     const std::string& where, std::size_t index, TypeCounts& sameType) {
    std::string here = where + ": components[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        AddProblem(here + ": expected an object, found " + JsonTypeName(entry));
        return;
    }
    auto typeField = entry.find(kTypeKey);
    if (typeField == entry.end() || !typeField->is_string()) {
        AddProblem(here + ": field '_type': missing or not a text");
        return;
    }
    std::string typeName = typeField->get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type || type->kind != TypeKind::Component || !type->create) {
        AddProblem(here + ": field '_type': " +
                   (type && type->kind == TypeKind::DataAsset
                        ? Quoted(typeName) + " is a data asset type"
                        : "unknown component type " + Quoted(typeName)));
        return;
    }
    Component* component = nullptr;
    try {
        // The kind check above is what makes this cast valid. After release() the component has no
        // owner until AddComponent takes it, so nothing that can throw may be put in between.
        component = static_cast<Component*>(type->create().release());
    } catch (const std::exception& error) {
        AddProblem(here + ": cannot make a " + typeName + ": " + error.what());
        return;
    }
    object.AddComponent(std::unique_ptr<Component>(component));
    // The index is taken before the increment: the first component of a type is 0, the second 1.
    std::string location =
        where + ": component " + ScenePath::ComponentText(typeName, sameType[type->type]++);
    if (auto enabled = entry.find(kEnabledKey); enabled != entry.end()) {
        if (enabled->is_boolean())
            component->SetEnabled(enabled->get<bool>());
        else
            AddProblem(location + ": field '_enabled': expected true or false, found " +
                       JsonTypeName(*enabled));
    }
    _pending.push_back(PendingComponent{component, type, &entry, &scope, location});
}

// Serves both a component's own entry and an override. Only the keys present are written, so an
// override leaves the other fields at the values read earlier. Each field is caught separately,
// and one bad value doesn't hide problems in the rest.
void DocumentBuilder::ReadComponentFields(Component& component, const TypeInfo& type, const Json& fields,
                                          const Scope& scope, const std::string& where, bool isOverride) {
    ScopeResolver resolver(_assets, _templates, scope);
    ReadContext context{&resolver, true};
    for (const auto& item : fields.items()) {
        const std::string& key = item.key();
        if (key == kTypeKey) {
            if (isOverride) AddProblem(where + ": field '_type': a component's type can't be overridden");
            continue;
        }
        if (key == kEnabledKey) {
            if (!isOverride) continue;  // read with the component
            if (item.value().is_boolean())
                component.SetEnabled(item.value().get<bool>());
            else
                AddProblem(where + ": field '_enabled': expected true or false, found " +
                           JsonTypeName(item.value()));
            continue;
        }
        const FieldInfo* field = type.Field(key);
        if (!field) {
            AddProblem(where + ": field '" + key + "': no such field on " + type.name);
            continue;
        }
        try {
            field->read(component, item.value(), context);
        } catch (const FieldError& error) {
            AddProblem(where + ": " + error.what());
        } catch (const std::exception& error) {
            AddProblem(where + ": field '" + key + "': " + error.what());
        }
    }
}

// Reads the components' own fields first and the overrides second, in queue order, so that an
// override replaces the template's value.
void DocumentBuilder::ReadFields() {
    for (const auto& pending : _pending)
        ReadComponentFields(*pending.component, *pending.type, *pending.entry, *pending.scope,
                            pending.location, false);
    for (const auto& pending : _overrides) {
        std::string where = pending.location + ": override '" + pending.key + "'";
        Component* target = nullptr;
        try {
            Object* found = ResolveBelow(*pending.root, pending.key);
            // A path may legally end at an object, which has no fields to override; the throw
            // sends that case through the same handler as a failed lookup.
            target = dynamic_cast<Component*>(found);
            if (!target) throw FieldError({}, Quoted(pending.key) + " names an object, not a component");
        } catch (const FieldError& error) {
            AddProblem(where + ": " + error.what());
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*target);
        if (type) ReadComponentFields(*target, *type, *pending.fields, *pending.scope, where, true);
    }
    // Values are checked once they are final (overrides read), and only when they all read:
    // a component's rules may look at several fields, and a field that failed to read is unset.
    if (!_problems.empty()) return;
    // Problems noted while building also prevent this check. Because overrides are already in, a
    // field the template leaves unset may be supplied by the instance. With the check off,
    // components reach Validate even with unset fields.
    if (_checkRequired)
        for (const auto& pending : _pending)
            for (const FieldInfo& field : pending.type->fields)
                if (!field.IsSet(*pending.component))
                    AddProblem(pending.location + ": field '" + field.name + "': must be set");
    // A component's own rules may rely on its required fields.
    if (!_problems.empty()) return;
    // Exceptions are caught per component, so one run reports the broken rules of several
    // components.
    for (const auto& pending : _pending) {
        try {
            pending.component->Validate();
        } catch (const FieldError& error) {
            AddProblem(pending.location + ": " + error.what());
        } catch (const std::exception& error) {
            AddProblem(pending.location + ": " + error.what());
        }
    }
}

// Undoes the build by destroying the top-level objects, which takes their subtrees along. The
// queues are cleared because they point at components that are now destroyed. The collected
// problems are kept.
void DocumentBuilder::RollBack() {
    for (SceneObject* object : _made)
        _scene.Destroy(*object);
    _made.clear();
    _pending.clear();
    _overrides.clear();
}

}  // namespace Platform
