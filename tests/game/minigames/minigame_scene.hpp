#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/minigames/cut/cut_minigame_manger.hpp"
#include "game/minigames/push/push_minigame.hpp"
#include "game/ui/emoji/emoji_manager.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/input/input_script.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/support/scene_context.hpp"

namespace OrchardlyTest {

/// A report of a minigame to its plant: the count and the game time it came at.
struct Report {
    int fruitCount = -1;
    double time = 0.0;
};

/// The staged minigame scene (tests/game/fixtures/minigames.scene.json by default) with the
/// shipped minigame assets: the cut game (3 apple stages, win zone 180 of a 1000 px bar with a
/// 60 px marker), the push game (3 orange stages), both panels, the emojis under the main
/// camera. Frames are 0.02 s; taps go through the panels' "Touch" buttons.
class MinigameScene {
public:
    static constexpr double kFrame = 0.02;

    explicit MinigameScene(const std::string& scene = "tests/game/fixtures/minigames.scene.json",
                           const std::string& extraTemplates = "");
    /// Fails the test on any logged error, unless errors were expected.
    ~MinigameScene();
    MinigameScene(const MinigameScene&) = delete;
    MinigameScene& operator=(const MinigameScene&) = delete;
    /// The test checks the errors it expects itself.
    void ExpectErrors() { _errorsExpected = true; }

    Platform::Scene& GetScene() { return _context->GetScene(); }
    Platform::LogCapture& Logs() { return _context->Logs(); }
    Platform::InputScript& Input() { return *_input; }
    double Now() { return GetScene().GetTime().TimeSinceStart(); }
    void Step(int frames = 1) { _context->Step(frames); }
    void RunFor(double seconds) { _context->RunFor(seconds); }

    Internal::Scripts::MiniGames::CutMinigame::CutMinigameManger& Cut() const { return *_cut; }
    Internal::Scripts::MiniGames::PushMinigame& Push() const { return *_push; }
    ::CutMinigameUi& CutUi() const { return *_cutUi; }
    ::PushMinigameUi& PushUi() const { return *_pushUi; }
    ::EmojiManager& Emoji() const { return *_emoji; }
    Platform::Transform& CameraNode() const { return _camera->GetTransform(); }

    /// Starts a game with a callback that records every report.
    void StartCut();
    void StartPush();
    const std::vector<Report>& Reports() const { return _reports; }

    bool TapCut() { return _input->TapButton("Canvas/CutMinigamePanel/Touch"); }
    bool TapPush() { return _input->TapButton("Canvas/PushMinigamePanel/Touch"); }

    /// Times each kind of emoji has played so far (each play bursts its effect once).
    int HappyEmojis() const;
    int CryEmojis() const;

    /// Steps until `condition` holds (checked after each frame), at most `maxSeconds`; whether it held.
    template <class F>
    bool StepUntil(F condition, double maxSeconds = 30.0) {
        const double end = Now() + maxSeconds;
        while (!condition()) {
            if (Now() >= end) return false;
            Step();
        }
        return true;
    }

private:
    class EmojiCounter;

    Platform::AssetDatabase _assets;
    Platform::TemplateLibrary _templates{&_assets};
    std::unique_ptr<KestrelTest::SceneContext> _context;
    std::unique_ptr<Platform::InputScript> _input;
    Internal::Scripts::MiniGames::CutMinigame::CutMinigameManger* _cut = nullptr;
    Internal::Scripts::MiniGames::PushMinigame* _push = nullptr;
    ::CutMinigameUi* _cutUi = nullptr;
    ::PushMinigameUi* _pushUi = nullptr;
    ::EmojiManager* _emoji = nullptr;
    Platform::Camera* _camera = nullptr;
    EmojiCounter* _emojis = nullptr;
    std::vector<Report> _reports;
    bool _errorsExpected = false;
};

}  // namespace OrchardlyTest
