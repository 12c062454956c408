#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Platform {

class Scene;
class SceneObject;
struct TemplateEntry;

/// The loaded templates: scene object trees that code copies at run time. A template file
/// ("Name.template.json") holds {"root": <object entry>}; its name is the file name without
/// ".template.json". Each template is built once, as its original, into the library's own scene
/// under an inactive holder: the original's components are made and their fields filled, but no
/// moment ever runs on them. Game code copies an original with `TemplateRef::Instantiate` (or
/// `Scene::Instantiate(*ref.Root(), ...)`); the copy is independent and its references to its
/// own objects are re-pointed into it.
///
/// Loading is all or nothing, like data assets: on any problem nothing of the batch is kept and
/// a SceneLoadError lists every problem, naming the file, the object path and the field.
class TemplateLibrary {
public:
    /// `assets` resolves data asset identifiers in the templates' fields (may be null).
    explicit TemplateLibrary(const AssetDatabase* assets = nullptr);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    /// Loads every "*.template.json" below `folder`, in path order.
    void LoadFolder(const std::string& folder);
    /// Loads one batch; templates may nest and name each other in any order, and may use the
    /// templates loaded before.
    void LoadDocuments(const std::vector<AssetDatabase::Document>& documents);

    /// The original root object of the named template, or null.
    const SceneObject* Find(std::string_view name) const;
    /// A reference to the named template. Throws KeyNotFoundException when none is loaded,
    /// InvalidCastException when its root has no `T`.
    template <class T = SceneObject>
    TemplateRef<T> Get(std::string_view name) const {
        const SceneObject* root = Find(name);
        if (!root) throw KeyNotFoundException("No template is named \"" + std::string(name) + "\"");
        TemplateRef<T> result{std::string(name), root};
        if (!result.Get())
            throw InvalidCastException("Template \"" + std::string(name) +
                                       "\" has no such component on its root");
        return result;
    }
    std::vector<std::string> Names() const;

    /// The loaded template's data (for the scene loader and writer).
    const TemplateEntry* FindEntry(std::string_view name) const;

    /// Template file names end with this; the rest of the file's name is the template's name.
    static constexpr const char* kSuffix = ".template.json";

    /// Finds the loaded templates' originals by name (`ResolveTemplate`), for the data assets'
    /// template fields.
    const ReferenceResolver& Resolver() const;

private:
    class NameResolver;

    const AssetDatabase* _assets;
    std::unique_ptr<NameResolver> _names;
    std::unique_ptr<Scene> _scene;
    SceneObject* _holder = nullptr;
    std::map<std::string, std::unique_ptr<TemplateEntry>, std::less<>> _entries;
};

}  // namespace Platform
