/*
 * Makes an empty container; its stats appear when the container's model is set, not here.
 */
#include "backbone/stats/stats_container_creator.hpp"

#include "backbone/stats/stats_container.hpp"

namespace TavrinGames::Kestrel::Stats {

std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> StatsContainerCreator::CreateConcreteInstance()
    const {
    return std::make_unique<StatsContainer>();
}

}  // namespace TavrinGames::Kestrel::Stats
