#pragma once

#include "game/minigames/minigame_base.hpp"
#include "platform/async/task.hpp"

namespace OrchardlyTest {

/// A minigame that plays for `_playSeconds`, then reports `_fruitCount` fruits: the callback
/// first, then the base finish, as every minigame does.
class TestMinigame : public Internal::Scripts::MiniGames::MinigameBase {
public:
    void StartGame(Internal::Scripts::UI::TimerInteractionButton* timerInteractionButton,
                   FinishCallback onMinigameFinish) override;
    void ResetMinigame() override { ++resets; }

    void SetFruitCount(int count) { _fruitCount = count; }
    void SetPlaySeconds(float seconds) { _playSeconds = seconds; }

    int starts = 0;
    int resets = 0;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        MinigameBase::DescribeFields(f);
        f.Add("_fruitCount", &TestMinigame::_fruitCount);
        f.Add("_playSeconds", &TestMinigame::_playSeconds);
    }

private:
    Platform::Task Play();

    int _fruitCount = 1;
    float _playSeconds = 1.0f;
    FinishCallback _onFinish;
};

/// Registers the game's types and the test ones ("TestStation", "TestMinigame").
void RegisterGameTestTypes();

}  // namespace OrchardlyTest
