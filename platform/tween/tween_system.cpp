#include "platform/tween/tween_system.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/tween/tween_core.hpp"

namespace Platform {

TweenSystem::~TweenSystem() {
    std::vector<std::shared_ptr<TweenCore>> tweens = std::move(_tweens);
    for (auto& tween : tweens)
        tween->Kill();
}

double TweenSystem::Now() const {
    return _scene ? _scene->GetTime().TimeSinceStart() : 0.0;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    _tweens.push_back(std::move(tween));
}

void TweenSystem::Update(Scene& scene) {
    const double now = scene.GetTime().TimeSinceStart();
    // Tweens started meanwhile are appended and wait for the next frame; the pointers stay
    // valid since nothing is removed before the pass ends.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = _tweens[i].get();
        if (tween->Status() != TweenStatus::Playing || tween->IsNested()) continue;
        try {
            tween->Seek(now - tween->StartTime());
        } catch (const std::exception& error) {
            Log::Exception(error);  // a getter or setter that throws ends its tween
            tween->Kill();
        }
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) {
        return tween->Status() != TweenStatus::Playing || tween->IsNested();
    });
}

int TweenSystem::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    const std::size_t size = _tweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        TweenCore* tween = _tweens[i].get();
        if (tween->Status() != TweenStatus::Playing || tween->IsNested()) continue;
        // A sequence can't play on without one of its members: it goes as a whole.
        if (tween->Target() != target && !tween->ContainsTarget(target)) continue;
        if (complete)
            tween->Complete();
        else
            tween->Kill();
        ++count;
    }
    return count;
}

std::size_t TweenSystem::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->Status() == TweenStatus::Playing && !tween->IsNested();
    }));
}

}  // namespace Platform
