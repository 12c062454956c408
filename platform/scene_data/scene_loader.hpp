#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AssetDatabase;
class Scene;
class SceneObject;
class TemplateLibrary;

/// Builds authored scene files ("*.scene.json") into a scene. A scene file holds
/// {"objects": [<entry>, ...]}, its top-level objects; see assets/README.md for the entries.
///
/// The whole file is built inside one `Scene::BuildScope`: every object and component is made
/// and every field filled before any moment runs. Then, in file order (depth first, components
/// in their listed order), `OnCreate` runs for every component of an active object, then
/// `OnEnable` for every enabled one; `OnStart` runs at the scene's next frame. Components of
/// inactive objects wait until their object becomes active.
///
/// On any problem nothing of the file is kept or started, and a SceneLoadError lists every
/// problem, each naming the file, the object path and the field.
class SceneLoader {
public:
    /// `assets` resolves data asset identifiers and `templates` template names (either may be
    /// null when the files use none); both must outlive the loaded objects' use of them.
    explicit SceneLoader(const AssetDatabase* assets = nullptr, const TemplateLibrary* templates = nullptr);

    /// Builds the file's objects into `scene` (beside any it holds); returns the top-level ones.
    std::vector<SceneObject*> LoadFile(Scene& scene, const std::string& path) const;
    /// The same for a text; `file` names it in messages.
    std::vector<SceneObject*> Load(Scene& scene, const std::string& file, std::string_view text) const;

    static constexpr const char* kSuffix = ".scene.json";

private:
    const AssetDatabase* _assets;
    const TemplateLibrary* _templates;
};

}  // namespace Platform
