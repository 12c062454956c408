/*
 * Holds the lists from which a container makes its stats, filled through the field description or
 * replaced whole by the setters. The container reads them when its model is set, so a later change
 * here doesn't reach stats already made.
 */
#pragma once

#include <memory>
#include <vector>

#include "backbone/contents/creator.hpp"
#include "backbone/stats/stat_creation_data.hpp"

namespace TavrinGames::Kestrel::Stats {

/// Lists, per value type, the stats a container makes: {"_floatStats": [...], "_intStats":
/// [...], "_uintStats": [...]}, each entry {"_initialValue": n, "model": identifier}.
class StatsContainerCreator : public Tavrin::Kestrel::BackBone::Contents::Creator {
public:
    // The reference is to the creator's own list, so a later call of the matching setter changes
    // what it shows.
    const std::vector<FloatStatCreationData>& FloatStats() const { return _floatStats; }
    const std::vector<IntStatCreationData>& IntStats() const { return _intStats; }
    const std::vector<UintStatCreationData>& UintStats() const { return _uintStats; }

    /// For creators made in code.
    void SetFloatStats(std::vector<FloatStatCreationData> stats) { _floatStats = std::move(stats); }
    // Taken by value and moved in, so a caller that passes a temporary or a moved vector avoids
    // copying the entries.
    void SetIntStats(std::vector<IntStatCreationData> stats) { _intStats = std::move(stats); }
    void SetUintStats(std::vector<UintStatCreationData> stats) { _uintStats = std::move(stats); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
        // These keys are the stored form: renaming one would stop existing data from matching its
        // list.
        f.Add("_floatStats", &StatsContainerCreator::_floatStats);
        f.Add("_intStats", &StatsContainerCreator::_intStats);
        f.Add("_uintStats", &StatsContainerCreator::_uintStats);
    }

protected:
    std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    // Separate lists, because each entry type is bound to its own stat and model kinds. An empty
    // list simply adds no stats.
    std::vector<FloatStatCreationData> _floatStats;
    std::vector<IntStatCreationData> _intStats;
    std::vector<UintStatCreationData> _uintStats;
};

}  // namespace TavrinGames::Kestrel::Stats
