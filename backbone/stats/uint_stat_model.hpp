/*
 * Fixes the shared stat model to unsigned 32-bit values and adds no stored fields of its own.
 */
#pragma once

#include <cstdint>

#include "backbone/stats/stat_model.hpp"

namespace TavrinGames::Kestrel::Stats {

class UintStatModel : public StatModel<std::uint32_t> {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        StatModel::DescribeFields(f);
    }
};

}  // namespace TavrinGames::Kestrel::Stats
