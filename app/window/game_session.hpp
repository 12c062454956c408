#pragma once

#include <memory>
#include <string>

#include "platform/assets/asset_database.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/template_library.hpp"

namespace Orchardly {

/// The loaded game: every data asset and every template below the assets folder, and one
/// scene. Loading is all or nothing; a failure is the loaders'
/// error (`AssetLoadError`, `SceneLoadError`) or an argument error "No scene '<name>' in
/// <folder>".
class GameSession {
public:
    /// `scene` is a name ("showcase" for assets/scenes/showcase.scene.json) or a path to a
    /// scene file. With `withProfile` the player's profile joins the scene (the user manager
    /// of profile/profile.scene.json, which restores "main.save" from the persistent data
    /// folder at start and saves it when the application pauses or quits).
    GameSession(std::string assetsFolder, const std::string& scene, bool withProfile = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Platform::Scene& GetScene() { return *_scene; }
    const std::string& AssetsFolder() const { return _assetsFolder; }
    const Platform::TemplateLibrary& Templates() const { return _templates; }

    /// Registers every type authored data may name (engine, framework, showcase).
    static void RegisterTypes();
    /// The file a scene name stands for.
    /// The profile's authored scene below an assets folder.
    static std::string ProfileScenePath(const std::string& assetsFolder);
    static std::string ScenePath(const std::string& assetsFolder, const std::string& scene);
    /// Where the authored data is: `given` if not empty; else $ORCHARDLY_ASSETS; else an
    /// "assets" folder next to the program or above it, or installed beside it
    /// (../share/orchardly/assets); else the source tree's. Empty when none holds "scenes".
    static std::string FindAssetsFolder(const std::string& given, const std::string& programPath);

private:
    std::string _assetsFolder;
    Platform::AssetDatabase _assets;
    Platform::TemplateLibrary _templates;
    std::unique_ptr<Platform::Scene> _scene;
};

}  // namespace Orchardly
