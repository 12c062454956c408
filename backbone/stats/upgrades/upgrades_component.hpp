#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backbone/contents/i_state.hpp"
#include "backbone/stats/upgrades/i_specific_stat_upgrades.hpp"
#include "backbone/stats/upgrades/i_stat_upgrades.hpp"
#include "backbone/stats/upgrades/upgrades_component_creator.hpp"
#include "backbone/users/components/user_component.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {
class MainContentList;
}

namespace Tavrin::Orchardly::Users::Upgrades {

/// The profile's stat upgrades. When the user is assigned it finds the user's `StatsComponent`
/// (whose creator must come earlier in the user creator's list) and builds every upgrade,
/// signed integer ones first, then float, then unsigned, each group in its creator's order:
/// created, bound to its stat and set to level 0. It saves the levels:
/// {"levels": [{"level": n, "creatorId": {"_guid": ...}}, ...]}, in the order of `StatUpgrades`.
class UpgradesComponent
    : public Kestrel::Backbone::Users::Components::UserComponent<UpgradesComponentCreator> {
public:
    class UpgradesState
        : public Kestrel::Backbone::IState<UpgradesComponent,
                                           Kestrel::BackBone::Contents::Lists::MainContentList> {
    public:
        class UpgradeLevel {
        public:
            std::int32_t level = 0;
            Kestrel::Backbone::Identifiers::Id creatorId;

            template <class Fields>
            static void DescribeFields(Fields& f) {
                f.Add("level", &UpgradeLevel::level);
                f.Add("creatorId", &UpgradeLevel::creatorId);
            }
        };

        std::vector<UpgradeLevel> levels;

        /// Every upgrade's level and identifier, in order.
        void Copy(const UpgradesComponent& item) override;
        /// For each item in order, the first upgrade with its identifier takes its level; items
        /// that name no upgrade are skipped (and gone from the next save). A level beyond the
        /// upgrade's table (shortened since the save) is clamped to its highest level, a
        /// negative one to 0, with an info-log line.
        UpgradesComponent& Paste(
            UpgradesComponent& item,
            Kestrel::BackBone::Contents::Lists::MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("levels", &UpgradesState::levels);
        }
    };

    UpgradesComponent();
    ~UpgradesComponent() override;

    /// The upgrades in their built order.
    std::vector<IStatUpgrades*> StatUpgrades() const;

    /// The first upgrade of value type `TValue` with that identifier; none fails with an
    /// invalid-operation error "Upgrades for Id#<guid> not found".
    template <class TValue>
    ISpecificStatUpgrades<TValue>& Find(const Kestrel::Backbone::Identifiers::Id& id) const {
        for (const auto& upgrades : _statUpgrades)
            if (auto* typed = dynamic_cast<ISpecificStatUpgrades<TValue>*>(upgrades.get());
                typed && typed->Id() == id)
                return *typed;
        throw Platform::InvalidOperationException("Upgrades for Id#" + id.ToString() + " not found");
    }

    /// The first upgrade of value type `TValue` whose model is that very asset; none fails with
    /// an invalid-operation error "Upgrades for given stat model not found".
    template <class TValue>
    ISpecificStatUpgrades<TValue>& Find(const ::TavrinGames::Kestrel::Stats::StatModel<TValue>* model) const {
        for (const auto& upgrades : _statUpgrades)
            if (auto* typed = dynamic_cast<ISpecificStatUpgrades<TValue>*>(upgrades.get());
                typed && model && typed->SpecificStatModel() == model)
                return *typed;
        throw Platform::InvalidOperationException("Upgrades for given stat model not found");
    }

    /// The base's (empty) payload and one text, the serialized `UpgradesState`.
    Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    /// Takes that text back; a text that isn't such a record fails before any level changes.
    void SetPayload(Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
                    Kestrel::BackBone::Contents::Lists::MainContentList& provider) override;

private:
    void BuildUpgrades();

    std::vector<std::unique_ptr<IStatUpgrades>> _statUpgrades;
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
