/*
 * Finds the authored data and loads it into one scene. Types are registered first, then assets,
 * templates and scenes are loaded in that order, because each stage may name what came before. The
 * scene uses the assets and templates for as long as it lives, so it is the first to be destroyed.
 */
#include "app/window/game_session.hpp"

#include <cstdlib>
#include <filesystem>

#include "app/showcase/register_showcase_types.hpp"
#include "backbone/register_types.hpp"
#include "game/register_types.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene_data/scene_loader.hpp"

namespace Orchardly {
namespace fs = std::filesystem;

namespace {

// A folder that can't be examined counts as holding none, without an exception.
bool HoldsScenes(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder / "scenes", error);
}

}  // namespace

void GameSession::RegisterTypes() {
    Orchardly::Game::RegisterGameTypes();
    Showcase::RegisterShowcaseTypes();
}

std::string GameSession::ScenePath(const std::string& assetsFolder, const std::string& scene) {
    // The suffix is 11 characters long, so something must stand before it. "farm" becomes
    // scenes/farm.scene.json below the assets, while "farm.scene.json" and "levels/farm" are taken
    // as paths unchanged.
    if (scene.find('/') != std::string::npos || (scene.size() > 11 && scene.ends_with(".scene.json")))
        return scene;
    return (fs::path(assetsFolder) / "scenes" / (scene + ".scene.json")).string();
}

std::string GameSession::FindAssetsFolder(const std::string& given, const std::string& programPath) {
    // Neither this folder nor the one from the environment is checked for scenes; a wrong one
    // shows when the session finds no scene file in it.
    if (!given.empty()) return given;
    if (const char* fromEnvironment = std::getenv("ORCHARDLY_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code error;
    // Symbolic links are resolved, so a program started through a link searches around its real
    // place.
    fs::path program = fs::weakly_canonical(fs::path(programPath), error);
    if (error) program = fs::path(programPath);
    // For /opt/orchardly/bin/orchardly this looks in /opt/orchardly/bin, then /opt/orchardly, /opt
    // and /, trying both layouts in each.
    for (fs::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (HoldsScenes(folder / "assets")) return (folder / "assets").string();
        if (HoldsScenes(folder / "share" / "orchardly" / "assets"))
            return (folder / "share" / "orchardly" / "assets").string();
        // The root is its own parent, so without this the walk would never end.
        if (folder == folder.root_path()) break;
    }
#ifdef ORCHARDLY_SOURCE_ASSETS
    if (HoldsScenes(ORCHARDLY_SOURCE_ASSETS)) return ORCHARDLY_SOURCE_ASSETS;
#endif
    return {};
}

std::string GameSession::ProfileScenePath(const std::string& assetsFolder) {
    return (fs::path(assetsFolder) / "profile" / "profile.scene.json").string();
}

GameSession::GameSession(std::string assetsFolder, const std::string& scene, bool withProfile)
    : _assetsFolder(std::move(assetsFolder)),
      _templates(&_assets),
      _scene(std::make_unique<Platform::Scene>()) {
    RegisterTypes();
    std::string path = ScenePath(_assetsFolder, scene);
    std::error_code error;
    // Checked before the folders are loaded, so a mistyped scene name fails quickly.
    if (!fs::is_regular_file(path, error))
        throw Platform::ArgumentException("No scene '" + scene + "' in " + _assetsFolder);
    _assets.LoadFolder(_assetsFolder);
    _templates.LoadFolder(_assetsFolder);
    if (withProfile && !fs::is_regular_file(ProfileScenePath(_assetsFolder), error))
        throw Platform::ArgumentException("No profile scene '" + ProfileScenePath(_assetsFolder) + "'");
    Platform::SceneLoader loader(&_assets, &_templates);
    // The profile first: the game's components find the user when they start.
    if (withProfile) loader.LoadFile(*_scene, ProfileScenePath(_assetsFolder));
    loader.LoadFile(*_scene, path);
}

// Not run when the constructor throws; the members then go in reverse order, which also puts the
// scene first.
GameSession::~GameSession() {
    // The scene's components may point into the templates and assets: it goes first.
    _scene->Teardown();
    _scene.reset();
}

}  // namespace Orchardly
