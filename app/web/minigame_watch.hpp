#pragma once

namespace Platform {
class Scene;
}

namespace Orchardly::Web {

/// Whether a harvest game or the pot's is being played.
bool MinigamePlaying(Platform::Scene& scene);

/// Tells the page (`Module.onMinigame`, app/web/shell.html) when a minigame or the pot starts
/// and stops being played: the page keeps the screen on meanwhile. It looks a few times a
/// second, which is soon enough for the screen and spares a scene walk per frame.
class MinigameWatch {
public:
    static constexpr long kEvery = 15;  // frames

    /// After each frame of `scene`.
    void AfterFrame(Platform::Scene& scene);
    /// What the page was last told.
    bool Playing() const { return _playing; }

private:
    long _frames = 0;
    bool _playing = false;
};

}  // namespace Orchardly::Web
