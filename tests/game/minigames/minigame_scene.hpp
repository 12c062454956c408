#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/minigames/cut/cut_minigame_manger.hpp"
#include "game/minigames/push/push_minigame.hpp"
#include "game/ui/emoji/emoji_manager.hpp"
#include "platform/render/camera.hpp"
#include "tests/game/support/game_scene_fixture.hpp"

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
class MinigameScene : public GameSceneFixture {
public:
    static constexpr double kFrame = 0.02;

    explicit MinigameScene(const std::string& scene = "tests/game/fixtures/minigames.scene.json",
                           const std::string& extraTemplates = "");
    /// Fails the test on any logged error, unless errors were expected.
    ~MinigameScene() override;
    MinigameScene(const MinigameScene&) = delete;
    MinigameScene& operator=(const MinigameScene&) = delete;
    /// The test checks the errors it expects itself.
    void ExpectErrors() { _errorsExpected = true; }

    double Now() { return GetScene().GetTime().TimeSinceStart(); }
    void Step(int frames = 1) { Context().Step(frames); }
    void RunFor(double seconds) { Context().RunFor(seconds); }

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

    bool TapCut() { return Input().TapButton("Canvas/CutMinigamePanel/Touch"); }
    bool TapPush() { return Input().TapButton("Canvas/PushMinigamePanel/Touch"); }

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
