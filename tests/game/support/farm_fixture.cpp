/*
 * Builds the farm scene on top of the shared scene fixture and caches pointers to the parts that
 * tests reach for. The folders are loaded before the scene, because the scene loader works from
 * the assets and templates they fill.
 */
#include "tests/game/support/farm_fixture.hpp"

namespace OrchardlyTest {

FarmFixture::FarmFixture(const std::string& sceneFile) : GameSceneFixture("farm") {
    LoadFolders({"assets/game", "tests/game/fixtures/assets"},
                {"assets/game/templates", "tests/game/fixtures/templates"});
    LoadScene(sceneFile);
    RequireCamera();
    Platform::Scene& scene = GetScene();
    _joystick = &Require(scene.FindComponent<Platform::Joystick>(), "Joystick");
    _visibility =
        &Require(scene.FindComponent<Internal::Scripts::UI::VisibilityController>(), "VisibilityController");
    _buttonsContainer =
        &Require(scene.Find("Canvas/InteractionButtons"), "InteractionButtons").GetTransform();
    // May stay null, unlike the lookups above: a scene without a station still loads, and only a
    // call to Station() throws.
    _station = scene.FindComponent<TestStation>();
}

TestStation& FarmFixture::Station() const {
    return Require(_station, "Station");
}

}  // namespace OrchardlyTest
