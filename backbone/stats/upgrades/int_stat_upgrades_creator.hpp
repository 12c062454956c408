/*
 * Ties the generic level table to signed 32-bit values and to the upgrade class built from it.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "backbone/stats/int_stat_model.hpp"
#include "backbone/stats/upgrades/stat_upgrades_creator.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

class IntStatUpgradesCreator
    : public StatUpgradesCreator<std::int32_t, ::TavrinGames::Kestrel::Stats::IntStatModel> {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        // Adds no field, so the record has the same shape for each value type.
        StatUpgradesCreator::DescribeFields(f);
    }

protected:
    std::unique_ptr<Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override;
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
