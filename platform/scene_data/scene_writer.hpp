#pragma once

#include <string>
#include <vector>

namespace Platform {

class Scene;
class SceneObject;
class TemplateLibrary;

struct SceneWriteOptions {
    /// Spell out every key and field, also those at their defaults (left out by default, as in
    /// hand-written files).
    bool writeDefaults = false;
};

/// Writes scene objects back in the form the loaders read, so that tools can produce scene and
/// template files: what a file loads is written back as the same text (keys in the order
/// assets/README.md gives, values at their defaults left out). An object loaded from a template
/// entry, or copied with `TemplateRef::Instantiate`, is written as that template with the
/// overrides it needs, as long as its objects and components still match the template's;
/// otherwise (and for copies made with `Scene::Instantiate`) it is spelled out. Throws
/// InvalidOperationException, naming the object and the field, for what a file can't hold: a
/// reference to an object outside what is written, a path that would be ambiguous, a component
/// type that isn't registered, an object name with '/' or ':'.
class SceneWriter {
public:
    /// `templates` is where template copies are compared (may be null: copies are spelled out).
    explicit SceneWriter(const TemplateLibrary* templates = nullptr, SceneWriteOptions options = {});

    /// A scene file of every top-level object of the scene.
    std::string WriteScene(const Scene& scene) const;
    /// A scene file of these objects (for instance those `SceneLoader::Load` returned).
    std::string WriteScene(const std::vector<SceneObject*>& tops) const;
    /// A template file of `root` and its subtree, which may sit anywhere in a scene; the file's
    /// paths start at `root`.
    std::string WriteTemplate(const SceneObject& root) const;

private:
    const TemplateLibrary* _templates;
    SceneWriteOptions _options;
};

}  // namespace Platform
