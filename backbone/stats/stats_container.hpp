#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backbone/contents/content.hpp"
#include "backbone/stats/i_stat_base.hpp"
#include "backbone/stats/stat.hpp"
#include "backbone/stats/stats_container_creator.hpp"
#include "platform/core/errors.hpp"

namespace TavrinGames::Kestrel::Stats {

template <class TValue>
class StatModel;

namespace detail {
/// "Stat not found for model <identifier> (<kind>)", or "... model null".
[[noreturn]] void ThrowStatNotFound(const IStatModel* model);
}  // namespace detail

/// The stats that belong together, made from a `StatsContainerCreator` when the model is set:
/// all float stats first, then the signed, then the unsigned ones, each group in the
/// creator's order. The container owns its stats; it saves nothing.
class StatsContainer : public Tavrin::Kestrel::BackBone::Contents::Content<StatsContainerCreator> {
public:
    StatsContainer();
    ~StatsContainer() override;

    /// The stats in list order.
    std::vector<IStatBase*> Stats() const;

    /// The first stat of value type `TValue` named by that very model; none fails with an
    /// invalid-operation error "Stat not found for model {0}" ({0}: the model's identifier and
    /// kind).
    template <class TValue>
    Stat<TValue>& Find(const Stats::StatModel<TValue>* model) const {
        const IStatModel* wanted = model;
        for (const auto& stat : _stats)
            if (auto* typed = dynamic_cast<Stat<TValue>*>(stat.get());
                typed && model && typed->Model() == wanted)
                return *typed;
        detail::ThrowStatNotFound(wanted);
    }

private:
    void MakeStats();

    std::vector<std::unique_ptr<IStatBase>> _stats;
};

}  // namespace TavrinGames::Kestrel::Stats
