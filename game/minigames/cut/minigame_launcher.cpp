/*
 * Starts the referenced minigame and records its report as a log line, a running count and the
 * last fruit number.
 */
#include "game/minigames/cut/minigame_launcher.hpp"

#include <string>

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"

namespace Internal::Scripts::MiniGames {

void MinigameLauncher::Launch() {
    MinigameBase* minigame = _minigame.Get();
    if (!minigame)
        throw Platform::NullReferenceException("MinigameLauncher on '" + Owner().Name() +
                                               "': field '_minigame' is not set");
    // A launch during a running game is ignored, so that game keeps its callback.
    if (minigame->IsPlaying()) return;
    Platform::Ref<MinigameLauncher> self(this);
    // Copied into the callback, so the log line needs neither the minigame nor the launcher to
    // exist by then.
    const std::string name = minigame->Owner().Name();
    minigame->StartGame(nullptr, [self, name](int fruitCount) {
        Platform::Log::Info("Minigame '" + name + "' reported " + std::to_string(fruitCount));
        if (MinigameLauncher* launcher = self.Get()) {
            ++launcher->_reports;
            launcher->_lastFruitCount = fruitCount;
        }
    });
}

}  // namespace Internal::Scripts::MiniGames
