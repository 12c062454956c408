/*
 * Builds the whole game in a test process from the asset folders and takes it down again. The data
 * folder override is global, so it is set before the scenes load and cleared only after the scene
 * is gone.
 */
#include "tests/game/support/shipped_game.hpp"

#include <filesystem>

#include "game/register_types.hpp"
#include "game/ui/interactables/interactable_base.hpp"
#include "game/ui/interaction_button.hpp"
#include "platform/core/files.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/screen.hpp"
#include "tests/game/support/game_scene_fixture.hpp"

namespace OrchardlyTest {

ShippedGame::ShippedGame(const std::string& dataFolder, double frameSeconds, glm::ivec2 screen)
    : _context(std::make_unique<KestrelTest::SceneContext>(frameSeconds)) {
    // Both sides must be positive: {0, 0} or {1080, 0} leaves the size untouched.
    if (screen.x > 0 && screen.y > 0) Platform::Screen::Of(Scene()).SetSize(screen.x, screen.y);
    Platform::PersistentData::SetOverride(dataFolder);
    Orchardly::Game::RegisterGameTypes();
    const std::string assets = GameSceneFixture::SourcePath("assets");
    _assets.LoadFolder(assets);
    for (const auto& entry : std::filesystem::directory_iterator(assets))
        if (entry.is_directory() && entry.path().filename() != "showcase")
            _templates.LoadFolder(entry.path().string());
    // As the program does it: the profile first, then the farm.
    Platform::SceneLoader loader(&_assets, &_templates);
    loader.LoadFile(Scene(), assets + "/profile/profile.scene.json");
    loader.LoadFile(Scene(), assets + "/scenes/farm.scene.json");
}

// Matches a button by the identity of its item's owner, so two stations with the same name are not
// confused. Inactive or disabled buttons are passed over.
Platform::Button* ButtonOver(Platform::Scene& scene, const Platform::SceneObject& station) {
    for (Platform::SceneObject* root : scene.RootObjects())
        for (auto* button : root->GetComponentsInChildren<Internal::Scripts::UI::InteractionButton>())
            if (button->Item && &button->Item->Owner() == &station && button->Button &&
                button->Button->IsActiveAndEnabled())
                return button->Button.Get();
    return nullptr;
}

ShippedGame::~ShippedGame() {
    // Members would otherwise be destroyed after this body, when the override is already cleared;
    // resetting first keeps the saves of the teardown in the test's folder.
    _context.reset();
    Platform::PersistentData::SetOverride("");
}

}  // namespace OrchardlyTest
