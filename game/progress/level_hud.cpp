/*
 * Shows the level, its bar and a goal line that doubles as the level-up notice. A wallet
 * transaction only marks the display dirty, and the next late update recomputes it, so several
 * transactions in a frame cost one refresh. The notice and the goal share one object and label:
 * while the notice's time runs, the goal step is skipped, and afterwards it takes the line back.
 */
#include "game/progress/level_hud.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/users/components/specific/tutorial/tutorial_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/progress/farm_levels.hpp"
#include "game/progress/unlock_table.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Orchardly::Game::Progress {

using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;
using Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial::TutorialComponent;

void LevelHud::OnStart() {
    // The profile is bound once, here; a later change of the carrier's current profile isn't
    // followed.
    _user = _userCarrier ? _userCarrier->Current() : nullptr;
    if (_user)
        for (const auto& component : _user->Components())
            if (auto* wallet = dynamic_cast<EconomicComponent*>(component.get())) {
                _walletChanged = wallet->TransactionProcessed().Connect([this] { _dirty = true; });
                break;
            }
    // Level 0 means none shown yet, which keeps the refresh below from announcing the level the
    // profile already holds.
    _level = 0;
    Refresh();
}

// A profile without a tutorial component counts as finished; no profile at all counts as
// unfinished, which keeps the goal hidden.
bool LevelHud::TutorialFinished() const {
    if (!_user) return false;
    for (const auto& component : _user->Components())
        if (auto* tutorial = dynamic_cast<const TutorialComponent*>(component.get()))
            return tutorial->IsFinished().Value();
    return true;
}

void LevelHud::Refresh() {
    _dirty = false;
    if (!_levels) return;
    const std::uint32_t experience = _user ? _levels->ExperienceOf(*_user) : 0;
    const unsigned level = _levels->LevelOf(experience);
    // A jump over several levels gives one notice: going from 2 to 4 passes both ends on, so the
    // unlocks are looked up for the whole step. A fall in level is shown without a notice.
    if (_level != 0 && level > _level) ShowNotice(_level, level);
    _level = level;
    const std::uint32_t from = _levels->ExperienceFor(level);
    const std::uint32_t to = _levels->ExperienceFor(level + 1);
    // With thresholds 50 and 120, 85 experience is level 2 and fills (85 - 50) / (120 - 50) = 0.5.
    // At the top level both ends are the last threshold, so the bar is set full instead of
    // dividing by zero.
    _progress = level >= _levels->TopLevel() || to <= from
                    ? 1.0f
                    : static_cast<float>(experience - from) / static_cast<float>(to - from);
    if (auto* label = _levelLabel.Get()) label->SetKey(kLevelKey, {std::to_string(level)});
    if (auto* fill = _fill.Get()) fill->SetSizeDelta({_fillWidth * _progress, fill->SizeDelta().y});
}

void LevelHud::ShowNotice(unsigned from, unsigned to) {
    ++_notices;
    // A level reached while a notice is up replaces its text and starts the time again.
    _noticeLeft = _noticeSeconds;
    std::string names;
    if (_unlocks)
        for (const auto* asset : _unlocks->UnlockedBetween(from, to))
            names += (names.empty() ? "" : ", ") +
                     Platform::StringTable::Lookup(_unlocks->NameKeyOf(asset->AssetGuid()));
    if (auto* label = _goalLabel.Get()) {
        if (names.empty())
            label->SetKey(kLevelUpPlainKey, {std::to_string(to)});
        else
            label->SetKey(kLevelUpKey, {std::to_string(to), names});
    }
    if (auto* goal = _goal.Get()) goal->SetActive(true);
    // Recorded so that `ShowGoal` sees a difference and hides the line again if the tutorial is
    // still unfinished when the notice ends.
    _goalShown = true;
}

void LevelHud::ShowGoal() {
    auto* goal = _goal.Get();
    if (!goal || !_levels) return;
    // Switched only when the answer changes: whatever else shows or hides it stays so meanwhile.
    const bool shown = TutorialFinished();
    if (_goalShown != shown) {
        goal->SetActive(shown);
        _goalShown = shown;
    }
    if (!shown) return;
    auto* label = _goalLabel.Get();
    if (!label) return;
    const UnlockRow* next = _unlocks ? _unlocks->NextRow(_level) : nullptr;
    const Platform::DataAsset* asset = nullptr;
    // Only the first non-null asset of the row is named; a row without one falls through to the
    // next-level text.
    if (next)
        for (const auto* candidate : next->assets)
            if (candidate) {
                asset = candidate;
                break;
            }
    if (!asset) {
        // Nothing left to unlock: the next level, else the top reached.
        if (_level >= _levels->TopLevel()) {
            if (label->Key() != kTopKey) label->SetKey(kTopKey);
        } else if (label->Key() != kNextLevelKey || label->Arguments().empty() ||
                   label->Arguments()[0] != std::to_string(_level + 1)) {
            label->SetKey(kNextLevelKey, {std::to_string(_level + 1)});
        }
        return;
    }
    // `_unlocks` can't be null here, since `asset` was found through it.
    std::vector<std::string> arguments{Platform::StringTable::Lookup(_unlocks->NameKeyOf(asset->AssetGuid())),
                                       std::to_string(next->level)};
    // Runs every frame, so the label is set only when its key or arguments differ.
    if (label->Key() != kNextKey || label->Arguments() != arguments)
        label->SetKey(kNextKey, std::move(arguments));
}

void LevelHud::OnLateUpdate() {
    // Refreshing first lets a new notice claim the line before the goal is considered.
    if (_dirty) Refresh();
    if (_noticeLeft > 0.0) {
        _noticeLeft = std::max(0.0, _noticeLeft - GetScene().GetTime().FrameDeltaTime());
        // In the frame the time reaches 0 the code goes on, so the goal replaces the notice
        // without a gap.
        if (_noticeLeft > 0.0) return;
    }
    ShowGoal();
}

void LevelHud::OnDestroy() {
    // The handler captures `this`, so it is disconnected before the component goes away.
    _walletChanged.Reset();
    _user.reset();
}

}  // namespace Orchardly::Game::Progress
