#include "tests/game/minigames/minigame_scene.hpp"

#include "platform/core/errors.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/test_minigame.hpp"

namespace OrchardlyTest {

namespace {

template <class T>
T& Require(T* found, const char* what) {
    if (!found) throw Platform::NullReferenceException(std::string("The minigame scene has no ") + what);
    return *found;
}

}  // namespace

MinigameScene::MinigameScene(const std::string& scene, const std::string& extraTemplates) {
    RegisterGameTestTypes();
    _assets.LoadFolder(FarmFixture::SourcePath("assets/game"));
    _assets.LoadFolder(FarmFixture::SourcePath("assets/minigames"));
    _templates.LoadFolder(FarmFixture::SourcePath("assets/game/templates"));
    _templates.LoadFolder(FarmFixture::SourcePath("assets/minigames/templates"));
    if (!extraTemplates.empty()) _templates.LoadFolder(FarmFixture::SourcePath(extraTemplates));
    _context = std::make_unique<KestrelTest::SceneContext>(kFrame);
    Platform::Scene& loaded = _context->GetScene();
    Platform::SceneLoader(&_assets, &_templates).LoadFile(loaded, FarmFixture::SourcePath(scene));
    _input = std::make_unique<Platform::InputScript>(loaded, kFrame);
    _cut = &Require(loaded.FindComponent<Internal::Scripts::MiniGames::CutMinigame::CutMinigameManger>(),
                    "cut game");
    _push = &Require(loaded.FindComponent<Internal::Scripts::MiniGames::PushMinigame>(), "push game");
    _cutUi = &Require(loaded.FindComponent<::CutMinigameUi>(), "cut panel");
    _pushUi = &Require(loaded.FindComponent<::PushMinigameUi>(), "push panel");
    _emoji = &Require(loaded.FindComponent<::EmojiManager>(), "emoji manager");
    _camera = &Require(Platform::Camera::Main(loaded), "main camera");
    // Past the first frame: every component has started.
    Step();
}

void MinigameScene::StartCut() {
    _cut->StartGame(nullptr, [this](int fruitCount) { _reports.push_back({fruitCount, Now()}); });
}

void MinigameScene::StartPush() {
    _push->StartGame(nullptr, [this](int fruitCount) { _reports.push_back({fruitCount, Now()}); });
}

int MinigameScene::Plays(const char* first, const char* second) const {
    int emitted = 0;
    for (const char* name : {first, second})
        if (auto* object = _emoji->Owner().GetTransform().Owner().FindChild(name))
            if (auto* effect = object->GetComponent<Platform::ParticleEffect>())
                emitted += effect->EmittedCount();
    return emitted / 26;  // each play bursts 26 particles (Emojis.template.json)
}

int MinigameScene::HappyEmojis() const {
    return Plays("Happy", "Sparkle");
}
int MinigameScene::CryEmojis() const {
    return Plays("Cry", "Tears");
}

}  // namespace OrchardlyTest
