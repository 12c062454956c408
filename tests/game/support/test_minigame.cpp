/*
 * Plays a minigame without any player: starting it launches a coroutine that waits, reports the
 * fruits and finishes.
 */
#include "tests/game/support/test_minigame.hpp"

#include "game/register_types.hpp"
#include "platform/async/waits.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/game/support/test_station.hpp"

namespace OrchardlyTest {

void TestMinigame::StartGame(Internal::Scripts::UI::TimerInteractionButton* timerInteractionButton,
                             FinishCallback onMinigameFinish) {
    ++starts;
    ResetMinigame();
    _onFinish = std::move(onMinigameFinish);
    // The base gets no callback, because Play() reports through the stored one.
    MinigameBase::StartGame(timerInteractionButton, nullptr);
    Play().Forget();
}

Platform::Task TestMinigame::Play() {
    co_await Platform::Async::Wait(_playSeconds);
    // Taken out of the member before the call, so a callback that starts the game again can store
    // a new one.
    FinishCallback report = std::move(_onFinish);
    if (report) report(_fruitCount);
    FinishGame(_fruitCount);
}

void RegisterGameTestTypes() {
    // Each fixture calls this, but the types are registered once per process.
    static bool done = false;
    if (done) return;
    done = true;
    Orchardly::Game::RegisterGameTypes();
    Platform::RegisterType<TestStation>("TestStation");
    Platform::RegisterType<TestMinigame>("TestMinigame");
}

}  // namespace OrchardlyTest
