/*
 * Turns the authored creators into live upgrades when a user is assigned, then saves and restores
 * their levels. Restoring looks up upgrades that already exist and creates none, so the user must
 * be assigned before a payload is set. Both building and restoring go through `SetLevel`, which
 * keeps each stat's modifier in step with the level.
 */
#include "backbone/stats/upgrades/upgrades_component.hpp"

#include <utility>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "backbone/stats/components/stats_component.hpp"
#include "backbone/stats/upgrades/float_stat_upgrades.hpp"
#include "backbone/stats/upgrades/int_stat_upgrades.hpp"
#include "backbone/stats/upgrades/uint_stat_upgrades.hpp"
#include "backbone/users/user.hpp"
#include "platform/core/log.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

using Kestrel::BackBone::Contents::Lists::MainContentList;
using Kestrel::Backbone::Users::Components::StatsComponent;
using ::Kestrel::Core::Backbone::Serializer;

namespace {

// Shared by the three value types. Upgrades are appended to `built` one by one, so those finished
// before a failure stay in it.
template <class TUpgrades, class TCreator>
void Build(const std::vector<TCreator*>& creators, StatsComponent& stats, const std::string& owner,
           std::vector<std::unique_ptr<IStatUpgrades>>& built) {
    for (std::size_t i = 0; i < creators.size(); ++i) {
        TCreator* creator = creators[i];
        if (!creator)
            throw Platform::NullReferenceException("Upgrades component creator \"" + owner +
                                                   "\" lists no upgrades creator at position " +
                                                   std::to_string(i));
        std::unique_ptr<TUpgrades> upgrades = creator->template Create<TUpgrades>();
        upgrades->Initialize(stats);
        // Level already reads 0 here, but no modifier is on the stat until this call. It needs a
        // bound stat, hence `Initialize` first, and it throws for an empty level table.
        upgrades->SetLevel(0);
        built.push_back(std::move(upgrades));
    }
}

}  // namespace

UpgradesComponent::UpgradesComponent() {
    // Building waits for this event because the stats are reached through the user.
    UserAssigned().Subscribe([this] { BuildUpgrades(); });
}

UpgradesComponent::~UpgradesComponent() = default;

void UpgradesComponent::BuildUpgrades() {
    auto& stats = User()->GetComponent<StatsComponent>();
    // The model must be set before the user is assigned, since it is dereferenced here.
    const UpgradesComponentCreator& creator = *SpecificModel();
    const std::string owner = creator.Id().ToString();
    // The order of these calls fixes the order of `StatUpgrades`, of the saved levels and of the
    // modifiers added to the stats.
    Build<IntStatUpgrades>(creator.IntStatUpgradesCreators(), stats, owner, _statUpgrades);
    Build<FloatStatUpgrades>(creator.FloatStatUpgradesCreators(), stats, owner, _statUpgrades);
    Build<UintStatUpgrades>(creator.UintStatUpgradesCreators(), stats, owner, _statUpgrades);
}

// The pointers are borrowed: the component keeps ownership, so they must not be deleted or outlive
// it.
std::vector<IStatUpgrades*> UpgradesComponent::StatUpgrades() const {
    std::vector<IStatUpgrades*> upgrades;
    upgrades.reserve(_statUpgrades.size());
    for (const auto& item : _statUpgrades)
        upgrades.push_back(item.get());
    return upgrades;
}

Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string> UpgradesComponent::GetPayload() const {
    // The base adds no entry, so the state queued next is the first one `SetPayload` takes out.
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<UpgradesState>(payload, *this);
    return payload;
}

void UpgradesComponent::SetPayload(
    Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
    MainContentList& provider) {
    auto state = ::Kestrel::Core::Backbone::DequeueState<UpgradesState>(payload);
    state.Paste(*this, provider);
}

void UpgradesComponent::UpgradesState::Copy(const UpgradesComponent& item) {
    // Clearing first lets one state object be filled again without keeping old rows.
    levels.clear();
    levels.reserve(item._statUpgrades.size());
    for (const auto& upgrades : item._statUpgrades) {
        UpgradeLevel saved;
        saved.level = upgrades->Level();
        saved.creatorId = upgrades->Id();
        levels.push_back(std::move(saved));
    }
}

UpgradesComponent& UpgradesComponent::UpgradesState::Paste(UpgradesComponent& item, MainContentList&) const {
    // Matching by identifier rather than position lets saved levels survive a reordering of the
    // creators. Upgrades absent from the save keep the level they have.
    for (const auto& saved : levels) {
        IStatUpgrades* match = nullptr;
        for (const auto& upgrades : item._statUpgrades)
            if (upgrades->Id() == saved.creatorId) {
                match = upgrades.get();
                break;
            }
        if (!match) continue;
        std::int32_t level = saved.level;
        const std::int32_t highest = match->LevelsAmount();
        // With three rows the highest level is 2, so a saved 5 becomes 2 and a saved -1 becomes 0.
        // Without this, `SetLevel` would throw and the remaining items would not be restored.
        if (level > highest || level < 0) {
            std::int32_t clamped = level < 0 ? 0 : highest;
            Platform::Log::Info("The saved level " + std::to_string(level) + " of upgrades " +
                                saved.creatorId.ToString() + " is outside their levels 0 to " +
                                std::to_string(highest) + ": restored as level " + std::to_string(clamped));
            level = clamped;
        }
        // Runs even when the level is unchanged, so `LevelChanged` is raised and the modifier
        // moves to the end of its stat's list.
        match->SetLevel(level);
    }
    return item;
}

}  // namespace Tavrin::Orchardly::Users::Upgrades
