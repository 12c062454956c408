#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/data_asset.hpp"

namespace Tavrin::Kestrel::Economics {
class Currency;
}
namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users

namespace Orchardly::Game::Progress {

/// The farm's level: a pure function of the wallet's balance of `_experience`. `_thresholds`
/// holds the experience a farm needs to reach level 2, 3, ... (rising); below the first the farm
/// is at level 1, and past the last it stays at the top level. Nothing stores a level.
class FarmLevels : public Platform::DataAsset {
public:
    /// The level that `experience` reaches.
    unsigned LevelOf(std::uint32_t experience) const;
    /// The highest level: one more than the thresholds authored.
    unsigned TopLevel() const { return static_cast<unsigned>(_thresholds.size()) + 1; }
    /// The experience a farm needs for `level` (0 for level 1; the top level's past the top).
    std::uint32_t ExperienceFor(unsigned level) const;

    /// The experience in the user's wallet (0 without a wallet of that currency).
    std::uint32_t ExperienceOf(const Tavrin::Kestrel::Backbone::Users::User& user) const;
    /// The level of the carrier's current profile (1 without one).
    unsigned CurrentLevel() const;
    Tavrin::Kestrel::Backbone::Users::UserCarrier* UserCarrier() const { return _userCarrier; }
    Tavrin::Kestrel::Economics::Currency* Experience() const { return _experience; }
    const std::vector<std::uint32_t>& Thresholds() const { return _thresholds; }

    /// Refuses thresholds that don't rise from above 0, naming the field.
    void Validate() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &FarmLevels::_userCarrier);
        f.Add("_experience", &FarmLevels::_experience).Required();
        f.Add("_thresholds", &FarmLevels::_thresholds);
    }

private:
    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Tavrin::Kestrel::Economics::Currency* _experience = nullptr;
    std::vector<std::uint32_t> _thresholds;
};

}  // namespace Orchardly::Game::Progress
