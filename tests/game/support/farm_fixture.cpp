#include "tests/game/support/farm_fixture.hpp"

#include <cstdlib>

#include "platform/core/errors.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "tests/game/support/test_minigame.hpp"

namespace OrchardlyTest {

std::string FarmFixture::SourcePath(const std::string& relative) {
    const char* root = std::getenv("KESTREL_SOURCE_DIR");
    return std::string(root ? root : KESTREL_SOURCE_DIR) + "/" + relative;
}

namespace {

template <class T>
T& Require(T* found, const char* what) {
    if (!found) throw Platform::NullReferenceException(std::string("The farm fixture has no ") + what);
    return *found;
}

}  // namespace

FarmFixture::FarmFixture(const std::string& sceneFile) {
    RegisterGameTestTypes();
    _assets.LoadFolder(SourcePath("assets/game"));
    _assets.LoadFolder(SourcePath("tests/game/fixtures/assets"));
    _templates.LoadFolder(SourcePath("assets/game/templates"));
    _templates.LoadFolder(SourcePath("tests/game/fixtures/templates"));
    _context = std::make_unique<KestrelTest::SceneContext>(0.02);
    Platform::Scene& scene = _context->GetScene();
    Platform::SceneLoader(&_assets, &_templates).LoadFile(scene, SourcePath(sceneFile));
    _input = std::make_unique<Platform::InputScript>(scene, 0.02);
    _character = &Require(scene.FindComponent<Internal::Scripts::Characters::Character>(), "Character");
    _camera = &Require(Platform::Camera::Main(scene), "main camera");
    _cameraMovement = &Require(_camera->GetComponent<::CameraMovement>(), "CameraMovement");
    _joystick = &Require(scene.FindComponent<Platform::Joystick>(), "Joystick");
    _visibility =
        &Require(scene.FindComponent<Internal::Scripts::UI::VisibilityController>(), "VisibilityController");
    _buttonsContainer =
        &Require(scene.Find("Canvas/InteractionButtons"), "InteractionButtons").GetTransform();
    _station = scene.FindComponent<TestStation>();
}

TestStation& FarmFixture::Station() const {
    return Require(_station, "Station");
}

}  // namespace OrchardlyTest
