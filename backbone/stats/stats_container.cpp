/*
 * Fills a container when its model is set, turning each creator entry into an initialized stat and
 * appending it to one list. `Find` later walks that list by value type and model address.
 */
#include "backbone/stats/stats_container.hpp"

#include "backbone/stats/stat_model.hpp"
#include "platform/reflect/fields.hpp"

namespace TavrinGames::Kestrel::Stats {

namespace detail {

void ThrowStatNotFound(const IStatModel* model) {
    std::string text = "null";
    if (model) {
        // Through a dereferenced polymorphic object `typeid` yields the model's actual kind;
        // applied to the pointer it would name only the pointer type.
        const IStatModel& named = *model;
        text = model->Id().ToString() + " (" + Platform::TypeDisplayName(typeid(named)) + ")";
    }
    throw Platform::InvalidOperationException("Stat not found for model " + text);
}

}  // namespace detail

StatsContainer::StatsContainer() {
    ModelSet().Subscribe([this] { MakeStats(); });
}

StatsContainer::~StatsContainer() = default;

std::vector<IStatBase*> StatsContainer::Stats() const {
    // The vector is the caller's own copy, but its pointers are borrowed and last only as long as
    // the container's stats.
    std::vector<IStatBase*> stats;
    stats.reserve(_stats.size());
    for (const auto& stat : _stats)
        stats.push_back(stat.get());
    return stats;
}

void StatsContainer::MakeStats() {
    const StatsContainerCreator* creator = SpecificModel();
    // Two entries in a group with the same model both become stats, and `Find` returns the earlier
    // one. An entry that throws ends the filling, with the stats made before it still in the list.
    for (const auto& data : creator->FloatStats())
        _stats.push_back(data.Create());
    for (const auto& data : creator->IntStats())
        _stats.push_back(data.Create());
    for (const auto& data : creator->UintStats())
        _stats.push_back(data.Create());
}

}  // namespace TavrinGames::Kestrel::Stats
