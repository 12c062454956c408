/*
 * Loads the minigame scene, looks up the parts the tests drive, and steps one frame so that a test
 * begins with started components. Games started here append their reports to one list, stamped
 * with game time, while a scene system counts emoji plays by watching particle effects. On
 * destruction, logged errors become test failures unless the test said it expects them.
 */
#include "tests/game/minigames/minigame_scene.hpp"

#include <gtest/gtest.h>

#include "platform/core/errors.hpp"
#include "platform/particles/particle_effect.hpp"
#include "tests/game/minigames/minigame_launcher.hpp"

namespace OrchardlyTest {

namespace {

template <class T>
T& Found(T* found, const char* what) {
    if (!found) throw Platform::NullReferenceException(std::string("The minigame scene has no ") + what);
    return *found;
}

}  // namespace

/// Counts the emoji plays: each play starts its effect emitting (for 0.2 s), seen every frame.
class MinigameScene::EmojiCounter : public Platform::SceneSystem {
public:
    explicit EmojiCounter(const ::EmojiManager& manager) {
        const Platform::SceneObject& root = manager.Owner();
        // Two effects feed each count through a pointer into this object, so the counter must stay
        // where it was built.
        for (const char* name : {"Happy", "Sparkle"})
            _effects.push_back({Effect(root, name), &happy});
        for (const char* name : {"Cry", "Tears"})
            _effects.push_back({Effect(root, name), &cry});
    }
    void Update(Platform::Scene&) override {
        for (Watched& watched : _effects) {
            const bool emitting = watched.effect->IsEmitting();
            // Only the change from idle to emitting counts. A 0.2 s burst spans about ten frames
            // of 0.02 s yet adds one, and a replay that begins before the effect has been seen
            // idle adds nothing.
            if (emitting && !watched.wasEmitting) ++*watched.count;
            watched.wasEmitting = emitting;
        }
    }
    int happy = 0;
    int cry = 0;

private:
    struct Watched {
        Platform::ParticleEffect* effect;
        int* count;
        bool wasEmitting = false;
    };
    static Platform::ParticleEffect* Effect(const Platform::SceneObject& root, const char* name) {
        return &Found(Found(root.FindChild(name), name).GetComponent<Platform::ParticleEffect>(), name);
    }
    std::vector<Watched> _effects;
};

MinigameScene::MinigameScene(const std::string& scene, const std::string& extraTemplates)
    : GameSceneFixture("minigame scene") {
    // This comes before the scene loads, because the scene's launchers are looked up by their
    // registered type name.
    RegisterMinigameLauncher();  // the scene's stand-in plants
    LoadFolders({"assets/game", "assets/localization", "assets/audio", "assets/minigames"},
                {"assets/game/templates", "assets/minigames/templates"});
    if (!extraTemplates.empty()) LoadFolders({}, {extraTemplates.c_str()});
    LoadScene(scene, CharacterNeed::None);
    Platform::Scene& loaded = GetScene();
    _cut = &Require(loaded.FindComponent<Internal::Scripts::MiniGames::CutMinigame::CutMinigameManger>(),
                    "cut game");
    _push = &Require(loaded.FindComponent<Internal::Scripts::MiniGames::PushMinigame>(), "push game");
    _cutUi = &Require(loaded.FindComponent<::CutMinigameUi>(), "cut panel");
    _pushUi = &Require(loaded.FindComponent<::PushMinigameUi>(), "push panel");
    _emoji = &Require(loaded.FindComponent<::EmojiManager>(), "emoji manager");
    _camera = &Require(Platform::Camera::Main(loaded), "main camera");
    // Added before the first step, so plays are counted from that frame on.
    _emojis = &loaded.AddSystem<EmojiCounter>(*_emoji);
    // Past the first frame: every component has started.
    Step();
}

MinigameScene::~MinigameScene() {
    if (_errorsExpected) return;
    // ADD_FAILURE doesn't stop the loop, so every logged error is listed.
    for (const std::string& error : Logs().Errors())
        ADD_FAILURE() << "logged: " << error;
}

void MinigameScene::StartCut() {
    // The callback captures the fixture, so it must not run after the fixture is gone. Reports are
    // never cleared: a second game's report lands at index 1.
    _cut->StartGame(nullptr, [this](int fruitCount) { _reports.push_back({fruitCount, Now()}); });
}

void MinigameScene::StartPush() {
    _push->StartGame(nullptr, [this](int fruitCount) { _reports.push_back({fruitCount, Now()}); });
}

// Defined here because EmojiCounter is only declared in the header.
int MinigameScene::HappyEmojis() const {
    return _emojis->happy;
}
int MinigameScene::CryEmojis() const {
    return _emojis->cry;
}

}  // namespace OrchardlyTest
