#pragma once

#include "game/minigames/minigame_base.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace OrchardlyTest {

/// Stands in for a plant in the staged minigame scene: its "Launch" click action starts the
/// minigame, and the report goes to the info log as "Minigame '<name>' reported N". A test
/// component: the game doesn't ship it.
class MinigameLauncher : public Platform::Component {
public:
    void Launch();

    int Reports() const { return _reports; }
    int LastFruitCount() const { return _lastFruitCount; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_minigame", &MinigameLauncher::_minigame);
    }

private:
    Platform::Ref<Internal::Scripts::MiniGames::MinigameBase> _minigame;
    int _reports = 0;
    int _lastFruitCount = -1;
};

/// Registers "MinigameLauncher" and its "Launch" click action (once).
void RegisterMinigameLauncher();

}  // namespace OrchardlyTest
