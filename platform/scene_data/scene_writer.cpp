/*
 * Writes live objects as scene or template text: DocumentWriter turns the hierarchy into Json,
 * then Format lays it out. An object recorded as a template copy is first compared with the
 * template's built original and, if the changes can be expressed, written as a short instance
 * entry with overrides; otherwise it is spelled out. PathWriter names reference targets from the
 * top objects being written, so a target outside them can't be stored. CounterpartWriter serves
 * only the comparison, where references inside the copy must read like the template's own.
 */
#include "platform/scene_data/scene_writer.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/scene_data/scene_path.hpp"
#include "platform/scene_data/template_entry.hpp"
#include "platform/scene_data/template_instances.hpp"
#include "platform/scene_data/template_library.hpp"

namespace Platform {
namespace {

// The object counts itself, so 1 means unique. An object without a parent passes here; ObjectPath
// checks the names of top-level objects separately.
bool UniqueAmongSiblings(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    if (!parent) return true;
    int count = 0;
    for (const SceneObject* sibling : parent->Owner().LiveChildren())
        if (sibling->Name() == object.Name()) ++count;
    return count <= 1;
}

// Which of the object's components of the same exact type this one is.
std::size_t SameTypeIndex(const Component& component) {
    // With the components Probe, FruitBox, Probe, the last one gets 1. Exact types are compared,
    // as paths do, so a component of a derived type doesn't shift the count.
    std::size_t index = 0;
    for (const Component* other : component.Owner().LiveComponents()) {
        if (other == &component) break;
        if (typeid(*other) == typeid(component)) ++index;
    }
    return index;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Paths among the objects being written.
class PathWriter : public ReferenceWriter {
public:
    explicit PathWriter(std::vector<const SceneObject*> tops) : _tops(std::move(tops)) {}

    std::string AssetIdentifier(const std::string& guid) const override {
        if (guid.empty()) throw InvalidOperationException("the referenced asset has no identifier");
        return guid;
    }

    // A component's path is its owner's path plus its registered type name: the second Probe on
    // Farm/Box gives "Farm/Box:Probe[1]". Throws when the type is unregistered or when the owner
    // has no unambiguous path.
    std::string PathOf(const Object& target) const override {
        if (auto* object = dynamic_cast<const SceneObject*>(&target)) return ObjectPath(*object);
        if (auto* component = dynamic_cast<const Component*>(&target)) {
            const TypeInfo* type = TypeRegistry::Instance().FindFor(*component);
            if (!type)
                throw InvalidOperationException("the referenced component's type " +
                                                TypeDisplayName(typeid(*component)) + " is not registered");
            return ObjectPath(component->Owner()) + ":" +
                   ScenePath::ComponentText(type->name, SameTypeIndex(*component));
        }
        throw InvalidOperationException(
            "a reference to something that is neither a scene object nor a component");
    }

    // Climbs from the object to the nearest ancestor in `_tops`, collecting the steps leaf first,
    // then appends them in reverse. For Box under Slot 1 under the top Farm, `chain` is Box, Slot
    // 1 and the path grows from "Farm" to "Farm/Slot 1" to "Farm/Slot 1/Box". An object that is
    // itself a top leaves `chain` empty.
    std::string ObjectPath(const SceneObject& object) const {
        std::vector<const SceneObject*> chain;
        const SceneObject* node = &object;
        while (node && std::find(_tops.begin(), _tops.end(), node) == _tops.end()) {
            chain.push_back(node);
            const Transform* parent = node->GetTransform().Parent();
            node = parent ? &parent->Owner() : nullptr;
        }
        if (!node)
            throw InvalidOperationException(Quoted(object.Name()) + " is outside the objects being written");
        std::string path = node->Name();
        // Tops are compared with each other and not with their siblings in the scene, because a
        // path's first name is looked up among the document's top-level objects. Two tops of one
        // name can still be written as long as no reference leads to or below them.
        auto sameName = std::count_if(_tops.begin(), _tops.end(),
                                      [&](const SceneObject* top) { return top->Name() == node->Name(); });
        if (sameName > 1)
            throw InvalidOperationException("a path to " + Quoted(object.Name()) +
                                            " would be ambiguous: " + std::to_string(sameName) +
                                            " top-level objects are named " + Quoted(node->Name()));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!UniqueAmongSiblings(**it))
                throw InvalidOperationException("a path to " + Quoted(object.Name()) +
                                                " would be ambiguous: " + Quoted(path) +
                                                " has several children named " + Quoted((*it)->Name()));
            path += "/" + (*it)->Name();
        }
        return path;
    }

private:
    std::vector<const SceneObject*> _tops;
};

// Writes references from a template copy as the template would name the matching objects, so
// that field values compare equal to the original's when they point at the same places.
class CounterpartWriter : public ReferenceWriter {
public:
    CounterpartWriter(const std::unordered_map<const Object*, const Object*>& counterparts,
                      const PathWriter& original)
        : _counterparts(counterparts), _original(original) {}
    // A target inside the copy gets the path of its counterpart in the template. A target outside
    // gets a marker that equals no template path, so the field counts as changed and Instance then
    // writes its real path as an override.
    std::string PathOf(const Object& target) const override {
        auto found = _counterparts.find(&target);
        // No path of the template can start with a control character.
        if (found == _counterparts.end()) return "\x01outside";
        return _original.PathOf(*found->second);
    }

private:
    // Both are held by reference, so the map and the writer must outlive this object. Instance
    // declares them before it for that reason.
    const std::unordered_map<const Object*, const Object*>& _counterparts;
    const PathWriter& _original;
};

// The comparison is exact, without tolerance. A tiny drift in a child's position is enough for
// Matches to fail and the whole copy to be spelled out; a rotation stored with all signs flipped
// also counts as different.
bool SamePose(const SceneObject& a, const SceneObject& b) {
    const Transform& x = a.GetTransform();
    const Transform& y = b.GetTransform();
    return x.LocalPosition() == y.LocalPosition() && x.LocalRotation() == y.LocalRotation() &&
           x.LocalScale() == y.LocalScale();
}

// The copy still has the template's objects and components (names, order, types; below the
// root also activity and pose), so that overrides can say what differs.
bool Matches(const SceneObject& copy, const SceneObject& original, bool isRoot,
             std::unordered_map<const Object*, const Object*>& counterparts) {
    // The root is exempt because an instance entry has its own keys for name, activity and pose.
    // Below the root, overrides hold only component fields and the enabled flag, so such a change
    // could not be stored.
    if (!isRoot && (copy.Name() != original.Name() || copy.ActiveSelf() != original.ActiveSelf() ||
                    !SamePose(copy, original)))
        return false;
    auto mine = copy.LiveComponents();
    auto theirs = original.LiveComponents();
    if (mine.size() != theirs.size()) return false;
    // Components are paired by position, so the same set in another order is no match. The enabled
    // flag is not compared here, since an override can hold it.
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const Component& a = *mine[i];
        const Component& b = *theirs[i];
        if (typeid(a) != typeid(b)) return false;
        // Filled during the walk, so after a false result the map is only partly complete and must
        // not be used.
        counterparts[mine[i]] = theirs[i];
    }
    counterparts[&copy] = &original;
    auto myChildren = copy.LiveChildren();
    auto theirChildren = original.LiveChildren();
    if (myChildren.size() != theirChildren.size()) return false;
    for (std::size_t i = 0; i < myChildren.size(); ++i)
        if (!Matches(*myChildren[i], *theirChildren[i], false, counterparts)) return false;
    return true;
}

// The defaults form the identity pose; the quaternion constructor takes w first, hence the leading
// 1.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
// Plain leaves out pose keys equal to these values unless writeDefaults is set.
const Pose kIdentityPose{};

// Builds the entries of one document. Entry chooses between Instance and Plain, and Plain goes
// back through Entry for the children, so a template copy deep inside an ordinary object can still
// be written as an instance.
class DocumentWriter {
public:
    DocumentWriter(const TemplateLibrary* templates, const SceneWriteOptions& options,
                   std::vector<const SceneObject*> tops)
        : _templates(templates), _options(options), _paths(std::move(tops)) {}

    // Ends in Plain when there is no library, when the scene has no TemplateInstances, when the
    // object is not recorded as a copy, or when Instance reports that overrides can't describe it.
    Json Entry(const SceneObject& object, const std::string& path) {
        const TemplateInstances* instances = object.GetScene().GetSystem<TemplateInstances>();
        if (_templates && instances) {
            if (const std::string* name = instances->TemplateOf(object)) {
                Json out;
                if (Instance(object, *name, path, out)) return out;
            }
        }
        return Plain(object, path);
    }

    // Spells out the object itself even if it is a template copy. Without writeDefaults, an active
    // object with an identity pose, no components and no children shrinks to its name.
    Json Plain(const SceneObject& object, const std::string& path) {
        CheckName(object, path);
        const bool all = _options.writeDefaults;
        const Transform& transform = object.GetTransform();
        Json out = Json::object();
        out["name"] = object.Name();
        if (all || !object.ActiveSelf()) out["active"] = object.ActiveSelf();
        WritePose(out, transform, all ? nullptr : &kIdentityPose);
        Json components = Json::array();
        for (const Component* component : object.LiveComponents())
            components.push_back(ComponentEntry(*component, path));
        if (all || !components.empty()) out["components"] = std::move(components);
        Json children = Json::array();
        for (const SceneObject* child : object.LiveChildren())
            children.push_back(Entry(*child, path + "/" + child->Name()));
        if (all || !children.empty()) out["children"] = std::move(children);
        return out;
    }

private:
    struct Difference {
        // A relative path from the copy's root, such as ":PlantSlot" or "Box:FruitBox".
        std::string key;
        // The component on the copy, not the template's, because the override values are read from
        // it.
        const Component* component;
        // True when the enabled flag differs from the template's; it is not the flag's own value.
        bool enabled;
        // These point into the type's `fields`, so that list must not change while the differences
        // are in use.
        std::vector<const FieldInfo*> fields;
    };

    static void CheckName(const SceneObject& object, const std::string& path) {
        if (!ScenePath::IsValidName(object.Name()))
            throw InvalidOperationException("Cannot write object '" + path + "': the name " +
                                            Quoted(object.Name()) +
                                            " can't be stored (it must not be empty nor hold '/' or ':')");
    }

    // Writes the pose keys that differ from `base` (all of them without one).
    static void WritePose(Json& out, const Transform& transform, const Pose* base) {
        // A pose holds no references, so the context needs no reference writer.
        WriteContext none;
        if (!base || transform.LocalPosition() != base->position)
            out["position"] = JsonCodec<glm::vec3>::Write(transform.LocalPosition(), none);
        if (!base || transform.LocalRotation() != base->rotation)
            out["rotation"] = JsonCodec<glm::quat>::Write(transform.LocalRotation(), none);
        if (!base || transform.LocalScale() != base->scale)
            out["scale"] = JsonCodec<glm::vec3>::Write(transform.LocalScale(), none);
    }

    const TypeInfo& TypeOf(const Component& component, const std::string& path) const {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(component);
        if (!type)
            throw InvalidOperationException("Cannot write object '" + path + "': component type " +
                                            TypeDisplayName(typeid(component)) + " is not registered");
        return *type;
    }

    static std::string Where(const std::string& path, const TypeInfo& type, const Component& component) {
        return "Cannot write object '" + path + "': component " +
               ScenePath::ComponentText(type.name, SameTypeIndex(component));
    }

    Json FieldValue(const Component& component, const FieldInfo& field, const ReferenceWriter& writer,
                    const std::string& where) const {
        Json value;
        WriteContext context{&writer};
        // Errors from the reference writer don't say which field was being written. The prefix
        // adds that, as in "Cannot write object 'Farm/Box': component Probe[1]: field 'target':
        // ...".
        try {
            field.write(component, value, context);
        } catch (const std::exception& error) {
            throw InvalidOperationException(where + ": field '" + field.name + "': " + error.what());
        }
        return value;
    }

    // Gives a freshly created object of the type to compare fields with, made on first use and
    // kept for the rest of the document. The map owns it. A type without `create` gets a null
    // entry, which is remembered too.
    const Object* Defaults(const TypeInfo& type) {
        auto found = _defaults.find(&type);
        if (found != _defaults.end()) return found->second.get();
        std::unique_ptr<Object> made = type.create ? type.create() : nullptr;
        return _defaults.emplace(&type, std::move(made)).first->second.get();
    }

    Json ComponentEntry(const Component& component, const std::string& path) {
        const TypeInfo& type = TypeOf(component, path);
        std::string where = Where(path, type, component);
        const bool all = _options.writeDefaults;
        Json out = Json::object();
        out["_type"] = type.name;
        if (all || !component.Enabled()) out["_enabled"] = component.Enabled();
        // Null either because writeDefaults asks for full output or because the type can't be
        // created. In both cases the loop below has nothing to compare with and writes each field.
        const Object* defaults = all ? nullptr : Defaults(type);
        for (const auto& field : type.fields) {
            Json value = FieldValue(component, field, _paths, where);
            if (defaults) {
                // Values are compared in their stored form, so a field is dropped when it would be
                // written just as the default object's is.
                Json base;
                WriteContext context{&_paths};
                field.write(*defaults, base, context);
                if (base == value) continue;
            }
            out[field.name] = std::move(value);
        }
        return out;
    }

    // Collects what the copy changed; false when some change can't be said as an override.
    bool Differences(const SceneObject& copy, const SceneObject& original, const std::string& relative,
                     bool addressable, const ReferenceWriter& mine, const ReferenceWriter& theirs,
                     std::vector<Difference>& out) const {
        // Both trees are walked with the same indexes, which is valid only because Matches has
        // already found equal counts and types. `addressable` turns false below an object that
        // shares its name with a sibling, since no relative path could single it out.
        auto myComponents = copy.LiveComponents();
        auto theirComponents = original.LiveComponents();
        for (std::size_t i = 0; i < myComponents.size(); ++i) {
            const Component& component = *myComponents[i];
            const TypeInfo* type = TypeRegistry::Instance().FindFor(component);
            // Not an error here: the caller falls back to Plain, whose TypeOf then reports the
            // type together with the object's path.
            if (!type) return false;
            Difference difference{
                relative + ":" + ScenePath::ComponentText(type->name, SameTypeIndex(component)),
                &component,
                component.Enabled() != theirComponents[i]->Enabled(),
                {}};
            for (const auto& field : type->fields) {
                Json a, b;
                WriteContext myContext{&mine}, theirContext{&theirs};
                // Each side names targets through its own writer. If the copy's field points at
                // the copy's Box and the template's at the template's Box, both give the same path
                // and the field is unchanged.
                field.write(component, a, myContext);
                field.write(*theirComponents[i], b, theirContext);
                if (a != b) difference.fields.push_back(&field);
            }
            // This comes before the `addressable` test, so children with equal names do no harm as
            // long as nothing on them changed.
            if (!difference.enabled && difference.fields.empty()) continue;
            if (!addressable) return false;
            out.push_back(std::move(difference));
        }
        auto myChildren = copy.LiveChildren();
        auto theirChildren = original.LiveChildren();
        for (std::size_t i = 0; i < myChildren.size(); ++i) {
            const SceneObject& child = *myChildren[i];
            // Keeps the path free of a leading '/': a child of the root gives "Box", a child of
            // that "Box/Lid".
            std::string below = relative.empty() ? child.Name() : relative + "/" + child.Name();
            if (!Differences(child, *theirChildren[i], below, addressable && UniqueAmongSiblings(child), mine,
                             theirs, out))
                return false;
        }
        return true;
    }

    // Tries to write the copy as a reference to its template plus what differs. The false returns
    // come before `out` is touched, so the caller can go on with Plain. writeDefaults has no
    // effect here: only differences are written.
    bool Instance(const SceneObject& object, const std::string& name, const std::string& path, Json& out) {
        const TemplateEntry* entry = _templates->FindEntry(name);
        const SceneObject* original = entry ? entry->built.Get() : nullptr;
        if (!original) return false;
        std::unordered_map<const Object*, const Object*> counterparts;
        if (!Matches(object, *original, true, counterparts)) return false;
        // The template's root is the only top, so a reference from the template to something
        // outside it throws during the comparison and the copy is spelled out.
        PathWriter theirs({original});
        CounterpartWriter mine(counterparts, theirs);
        std::vector<Difference> differences;
        try {
            if (!Differences(object, *original, "", true, mine, theirs, differences)) return false;
        } catch (const std::exception&) {
            return false;  // something the template can't name: spell the copy out instead
        }

        // From here on the entry is certain to be an instance, and an error is passed to the
        // caller instead of leading to Plain.
        CheckName(object, path);
        out = Json::object();
        out["template"] = name;
        if (object.Name() != original->Name()) out["name"] = object.Name();
        if (object.ActiveSelf() != original->ActiveSelf()) out["active"] = object.ActiveSelf();
        const Transform& base = original->GetTransform();
        // The base is the template root's pose, not the identity. If the template sits at height 1
        // and the copy at the origin, the copy's position must be written although it is zero.
        Pose pose{base.LocalPosition(), base.LocalRotation(), base.LocalScale()};
        WritePose(out, object.GetTransform(), &pose);
        if (!differences.empty()) {
            Json overrides = Json::object();
            for (const auto& difference : differences) {
                const Component& component = *difference.component;
                std::string where = Where(path, TypeOf(component, path), component);
                Json fields = Json::object();
                if (difference.enabled) fields["_enabled"] = component.Enabled();
                // The values are written again with `_paths`, because the file needs paths from
                // the document's own tops, while those used in the comparison start at the
                // template's root.
                for (const FieldInfo* field : difference.fields)
                    fields[field->name] = FieldValue(component, *field, _paths, where);
                overrides[difference.key] = std::move(fields);
            }
            out["overrides"] = std::move(overrides);
        }
        return true;
    }

    const TemplateLibrary* _templates;
    SceneWriteOptions _options;
    PathWriter _paths;
    // Keyed by the address of the TypeInfo, so a type must keep its address while the writer
    // lives.
    std::map<const TypeInfo*, std::unique_ptr<Object>> _defaults;
};

// A scalar has depth 0, an empty or flat container 1, and {"a": [1, 2]} has 2.
int Depth(const Json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    for (const auto& item : value)
        deepest = std::max(deepest, Depth(item));
    return deepest + 1;
}

std::string OneLine(const Json& value) {
    if (!value.is_structured()) return DumpJson(value);
    const bool object = value.is_object();
    std::string line = object ? "{" : "[";
    bool first = true;
    for (const auto& item : value.items()) {
        if (!first) line += ", ";
        first = false;
        // Array items have keys here as well, their indexes, which is why the key is written only
        // for objects. DumpJson quotes and escapes it.
        if (object) line += DumpJson(Json(item.key())) + ": ";
        line += OneLine(item.value());
    }
    return line + (object ? "}" : "]");
}

// Two-space indentation. A container that nests at most two levels (a component entry, a
// vector, a list of those) stays on one line when that line fits in kWidth columns, so that
// object hierarchies always read as indented trees. `column` is where the value starts.
constexpr std::size_t kWidth = 100;

// Appends the value at the current end of `out`; the caller has already written the indentation
// and key. `indent` places the closing bracket and, plus two, the items.
void Format(const Json& value, std::size_t indent, std::size_t column, std::string& out) {
    // For an item without a key at indent 8, `column` is 9 with the comma counted, so a line of up
    // to 91 characters stays whole. A longer container is broken up and its items get the same
    // choice; a scalar is written whole at any width.
    if (!value.is_structured() || value.empty() || Depth(value) <= 2) {
        std::string line = OneLine(value);
        if (!value.is_structured() || column + line.size() <= kWidth) {
            out += line;
            return;
        }
    }
    const bool object = value.is_object();
    std::string inner(indent + 2, ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (const auto& item : value.items()) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        std::string key = object ? DumpJson(Json(item.key())) + ": " : "";
        out += key;
        // The comma that may follow counts against the width too.
        Format(item.value(), indent + 2, indent + 2 + key.size() + 1, out);
    }
    out += "\n" + std::string(indent, ' ') + (object ? "}" : "]");
}

// A scene without objects nests only two levels, so it comes out as the single line {"objects":
// []}.
std::string Text(const Json& document) {
    std::string out;
    Format(document, 0, 0, out);
    out += "\n";
    return out;
}

}  // namespace

SceneWriter::SceneWriter(const TemplateLibrary* templates, SceneWriteOptions options)
    : _templates(templates), _options(options) {}

std::string SceneWriter::WriteScene(const Scene& scene) const {
    return WriteScene(scene.RootObjects());
}

// The pointers must not be null, as each is dereferenced. The given objects become the document's
// top level even if they have parents in the scene, and a reference to something outside them
// makes the write throw.
std::string SceneWriter::WriteScene(const std::vector<SceneObject*>& tops) const {
    std::vector<const SceneObject*> written(tops.begin(), tops.end());
    DocumentWriter writer(_templates, _options, written);
    Json objects = Json::array();
    for (const SceneObject* top : written)
        objects.push_back(writer.Entry(*top, top->Name()));
    Json document = Json::object();
    document["objects"] = std::move(objects);
    return Text(document);
}

std::string SceneWriter::WriteTemplate(const SceneObject& root) const {
    DocumentWriter writer(_templates, _options, {&root});
    Json document = Json::object();
    // Plain and not Entry: if the root is itself a template copy, Entry could reduce the template
    // to an instance entry, even one of itself. Copies below the root may still be written as
    // instances.
    document["root"] = writer.Plain(root, root.Name());
    return Text(document);
}

}  // namespace Platform
