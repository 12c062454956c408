/*
 * Walks the scene from its roots to learn whether a minigame is being played, and calls the page's
 * JavaScript only when that answer changes.
 */
#include "app/web/minigame_watch.hpp"

#include <emscripten/emscripten.h>

#include "game/features/pot/pot_minigame.hpp"
#include "game/minigames/minigame_base.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace Orchardly::Web {
namespace {

EM_JS(void, TellMinigame, (int playing), {
    if (Module.onMinigame) Module.onMinigame(playing ? true : false);
});

}  // namespace

bool MinigamePlaying(Platform::Scene& scene) {
    for (Platform::SceneObject* root : scene.RootObjects()) {
        for (auto* minigame : root->GetComponentsInChildren<Internal::Scripts::MiniGames::MinigameBase>())
            if (minigame->IsPlaying()) return true;
        // The pot is asked the other way round: one that is found and not finished counts as being
        // played.
        for (auto* pot : root->GetComponentsInChildren<Internal::Scripts::Features::Pot::PotMinigame>())
            if (!pot->IsFinished()) return true;
    }
    return false;
}

void MinigameWatch::AfterFrame(Platform::Scene& scene) {
    // The first call looks at once, then every fifteenth after it; shorter changes in between can
    // go untold.
    if (_frames++ % kEvery != 0) return;
    const bool playing = MinigamePlaying(scene);
    if (playing == _playing) return;
    _playing = playing;
    TellMinigame(playing ? 1 : 0);
}

}  // namespace Orchardly::Web
