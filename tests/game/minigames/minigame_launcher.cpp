/*
 * Starts the referenced minigame when the "Launch" click action fires, unless it is already
 * playing, and records each count the game reports. Registration makes the component and its
 * action known by name, and repeated calls do nothing.
 */
#include "tests/game/minigames/minigame_launcher.hpp"

#include <string>

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/ui/click_action.hpp"

namespace OrchardlyTest {

void MinigameLauncher::Launch() {
    Internal::Scripts::MiniGames::MinigameBase* minigame = _minigame.Get();
    if (!minigame)
        throw Platform::NullReferenceException("MinigameLauncher on '" + Owner().Name() +
                                               "': field '_minigame' is not set");
    if (minigame->IsPlaying()) return;
    // The callback holds a reference and a copied name rather than the launcher itself, so a
    // report arriving after the launcher is gone is still logged and only its counters are
    // skipped.
    Platform::Ref<MinigameLauncher> self(this);
    const std::string name = minigame->Owner().Name();
    minigame->StartGame(nullptr, [self, name](int fruitCount) {
        Platform::Log::Info("Minigame '" + name + "' reported " + std::to_string(fruitCount));
        if (MinigameLauncher* launcher = self.Get()) {
            ++launcher->_reports;
            launcher->_lastFruitCount = fruitCount;
        }
    });
}

void RegisterMinigameLauncher() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterType<MinigameLauncher>("MinigameLauncher");
    Platform::ClickActions::Register<MinigameLauncher>("Launch", &MinigameLauncher::Launch);
}

}  // namespace OrchardlyTest
