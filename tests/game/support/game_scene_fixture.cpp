/*
 * Fills the asset and template stores from the source tree, loads a scene with them and keeps what
 * derived fixtures offer to tests. The calls go in order: folders, then the scene, then the
 * camera, which is searched for in the loaded scene.
 */
#include "tests/game/support/game_scene_fixture.hpp"

#include <cstdlib>
#include <utility>

#include "platform/scene_data/scene_loader.hpp"
#include "tests/game/support/test_minigame.hpp"

namespace OrchardlyTest {

std::string GameSceneFixture::SourcePath(const std::string& relative) {
    const char* root = std::getenv("KESTREL_SOURCE_DIR");
    return std::string(root ? root : KESTREL_SOURCE_DIR) + "/" + relative;
}

GameSceneFixture::GameSceneFixture(std::string name) : _name(std::move(name)) {
    // Registration comes before any loading, so that scene files can name the game's and the
    // tests' types.
    RegisterGameTestTypes();
}

void GameSceneFixture::LoadFolders(std::initializer_list<const char*> assets,
                                   std::initializer_list<const char*> templates) {
    for (const char* folder : assets)
        _assets.LoadFolder(SourcePath(folder));
    for (const char* folder : templates)
        _templates.LoadFolder(SourcePath(folder));
}

void GameSceneFixture::LoadScene(const std::string& sceneFile, CharacterNeed character) {
    _context = std::make_unique<KestrelTest::SceneContext>(0.02);
    Platform::Scene& scene = _context->GetScene();
    Platform::SceneLoader(&_assets, &_templates).LoadFile(scene, SourcePath(sceneFile));
    // Takes the same 0.02 s step as the context above, so scripted frames and context steps
    // advance time equally.
    _input = std::make_unique<Platform::InputScript>(scene, 0.02);
    _character = scene.FindComponent<Internal::Scripts::Characters::Character>();
    if (character == CharacterNeed::Required) Require(_character, "Character");
}

void GameSceneFixture::RequireCamera() {
    _camera = &Require(Platform::Camera::Main(GetScene()), "main camera");
    _cameraMovement = &Require(_camera->GetComponent<::CameraMovement>(), "CameraMovement");
}

void GameSceneFixture::Unload() {
    // The input was built on the scene, so it goes first. The raw pointers found in the scene are
    // not cleared: nothing may use them after this.
    _input.reset();
    _context.reset();
}

}  // namespace OrchardlyTest
