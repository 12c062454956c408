#pragma once

// Internal to the scene data loaders: turns parsed scene and template entries into scene
// objects in two passes (every object and component first, then every field, so that paths may
// name objects further down the file), collecting every problem instead of stopping at the first.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/json/json.hpp"

namespace Platform {

class AssetDatabase;
class Component;
class Object;
class Scene;
class SceneObject;
class Transform;
struct ScenePath;
struct TemplateEntry;
struct TypeInfo;

class DocumentBuilder {
public:
    using TemplateLookup = std::function<const TemplateEntry*(std::string_view name)>;

    /// The names a document's paths start from: its top-level objects.
    struct Scope {
        std::string file;
        std::vector<std::pair<std::string, SceneObject*>> tops;  // name in the document, object
    };

    DocumentBuilder(Scene& scene, const AssetDatabase* assets, TemplateLookup templates);

    Scope& NewScope(std::string file);
    /// Builds one top-level entry of a document (and its subtree) under `parent`; null when
    /// nothing could be made. `nesting` holds the templates being expanded (for cycles).
    SceneObject* BuildTop(const Json& entry, Transform* parent, Scope& scope, std::size_t index,
                          std::vector<std::string> nesting = {});
    /// Second pass: every component's fields, then the template overrides, inner ones first.
    void ReadFields();

    /// Whether `ReadFields` checks the fields declared required. A scene's objects are whole
    /// once its overrides are read; a template's originals may leave a field to their copies.
    void SetCheckRequired(bool check) { _checkRequired = check; }

    const std::vector<std::string>& Problems() const { return _problems; }
    void AddProblem(std::string problem) { _problems.push_back(std::move(problem)); }
    /// Destroys everything built (no moment has run on it).
    void RollBack();

    /// Resolves `path` among the scope's top-level objects; throws FieldError when it names
    /// nothing or is ambiguous.
    static Object* Resolve(const Scope& scope, const std::string& path);
    /// Resolves a relative path below `start`.
    static Object* ResolveBelow(SceneObject& start, const std::string& path);

private:
    struct PendingComponent {
        Component* component;
        const TypeInfo* type;
        const Json* entry;
        const Scope* scope;
        std::string location;
    };
    struct PendingOverride {
        SceneObject* root;
        std::string key;
        const Json* fields;
        const Scope* scope;  // the document holding the instance entry
        std::string location;
    };

    SceneObject* Build(const Json& entry, Transform* parent, Scope& scope, const std::string& parentPath,
                       std::size_t index, bool top, const std::string* nameOverride,
                       std::vector<std::string>& nesting);
    SceneObject* BuildPlain(const Json& entry, Transform* parent, Scope& scope, const std::string& parentPath,
                            std::size_t index, bool top, const std::string* nameOverride,
                            std::vector<std::string>& nesting);
    SceneObject* BuildInstance(const Json& entry, Transform* parent, Scope& scope,
                               const std::string& parentPath, std::size_t index, bool top,
                               const std::string* nameOverride, std::vector<std::string>& nesting);
    /// How many components of each type an object has, so that the n-th one's path index
    /// ("Box:FruitBox[3]") costs no walk over those before it.
    using TypeCounts = std::unordered_map<std::type_index, std::size_t>;
    void BuildComponent(SceneObject& object, const Json& entry, const Scope& scope, const std::string& where,
                        std::size_t index, TypeCounts& sameType);
    void ReadPose(const Json& entry, SceneObject& object, const std::string& where);
    void ReadComponentFields(Component& component, const TypeInfo& type, const Json& fields,
                             const Scope& scope, const std::string& where, bool isOverride);

    Scene& _scene;
    const AssetDatabase* _assets;
    TemplateLookup _templates;
    std::deque<Scope> _scopes;
    std::vector<PendingComponent> _pending;
    std::vector<PendingOverride> _overrides;
    std::vector<SceneObject*> _made;
    std::vector<std::string> _problems;
    bool _checkRequired = false;
};

}  // namespace Platform
