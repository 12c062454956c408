#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/scene.hpp"

namespace Platform {

class TweenCore;

/// Plays a scene's tweens on its game time, after the components' `OnUpdate`. Tweens advance
/// in the order they were started; completion callbacks, and sequences awaiting a completed
/// tween, run at that moment. A tween created during the frame first moves in the next one
/// (from the start time it was created at, so chained tweens keep exact timing).
class TweenSystem : public SceneSystem {
public:
    /// The scene's tween system, added on first use.
    static TweenSystem& Of(Scene& scene) { return scene.System<TweenSystem>(); }

    explicit TweenSystem(Scene& scene) : _scene(&scene) {}
    /// Kills the tweens still playing (sequences awaiting them are cancelled).
    ~TweenSystem() override;

    void Update(Scene& scene) override;

    /// The scene's game time.
    double Now() const;
    void Add(std::shared_ptr<TweenCore> tween);
    /// Kills (or completes) every tween animating `target`, and every sequence with a member
    /// animating it; returns how many top-level tweens and sequences it ended.
    int Kill(const void* target, bool complete);
    /// Top-level tweens and sequences still playing.
    std::size_t PlayingCount() const;

private:
    Scene* _scene = nullptr;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace Platform
