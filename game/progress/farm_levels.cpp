/*
 * Works the level out from the wallet's experience and the rising thresholds each time it is
 * asked.
 */
#include "game/progress/farm_levels.hpp"

#include <string>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Progress {

using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;

// Counts the thresholds reached: with 50 and 120, 49 gives level 1, 50 gives level 2 and 120 gives
// level 3. Stopping at the first one not reached relies on the rising order.
unsigned FarmLevels::LevelOf(std::uint32_t experience) const {
    unsigned level = 1;
    for (std::uint32_t threshold : _thresholds) {
        if (experience < threshold) break;
        ++level;
    }
    return level;
}

std::uint32_t FarmLevels::ExperienceFor(unsigned level) const {
    if (level <= 1 || _thresholds.empty()) return 0;
    // Level 2 sits at index 0; the check above keeps levels 0 and 1 from wrapping round. A level
    // past the top gets the last threshold.
    const std::size_t index = level - 2;
    return index < _thresholds.size() ? _thresholds[index] : _thresholds.back();
}

std::uint32_t FarmLevels::ExperienceOf(const Tavrin::Kestrel::Backbone::Users::User& user) const {
    if (!_experience) return 0;
    // The first wallet found decides, even if it lacks the currency.
    for (const auto& component : user.Components())
        if (auto* wallet = dynamic_cast<const EconomicComponent*>(component.get()))
            return wallet->Contains(_experience) ? (*wallet)[_experience] : 0;
    return 0;
}

unsigned FarmLevels::CurrentLevel() const {
    const auto& user = _userCarrier ? _userCarrier->Current() : nullptr;
    return user ? LevelOf(ExperienceOf(*user)) : 1;
}

void FarmLevels::Validate() {
    // Starting from 0 makes the first threshold positive; equal neighbours are refused too.
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < _thresholds.size(); ++i) {
        if (_thresholds[i] <= previous)
            throw Platform::AuthoringError(
                "_thresholds",
                "entry " + std::to_string(i) + " must be above the one before it (and above 0)");
        previous = _thresholds[i];
    }
}

}  // namespace Orchardly::Game::Progress
