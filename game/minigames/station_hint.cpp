/*
 * Fades one localized line in and out, with a flag recording the latest request.
 */
#include "game/minigames/station_hint.hpp"

#include "game/minigames/timings.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/ui_tweens.hpp"

namespace Internal::Scripts::MiniGames {

void StationHint::OnStart() {
    // A `Show` made before this runs keeps its fade; otherwise the line starts invisible.
    if (!_showing) {
        _group->SetAlpha(0.0f);
        _group->SetBlocksInput(false);
    }
}

void StationHint::Show(const std::string& key, std::vector<std::string> arguments) {
    _showing = true;
    _label->SetKey(key, std::move(arguments));
    // Stops the earlier fade first, so two don't pull the alpha in different directions.
    Platform::Tweens::Kill(*_group);
    Platform::Tweens::Fade(*_group, 1.0f, Timings::kFadeSeconds);
}

void StationHint::Hide() {
    _showing = false;
    Platform::Tweens::Kill(*_group);
    Platform::Tweens::Fade(*_group, 0.0f, Timings::kFadeSeconds);
}

const std::string& StationHint::Key() const {
    return _label->Key();
}

}  // namespace Internal::Scripts::MiniGames
