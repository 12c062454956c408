#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backbone/contents/content.hpp"
#include "backbone/stats/components/stats_component.hpp"
#include "backbone/stats/modifier.hpp"
#include "backbone/stats/upgrades/i_specific_stat_upgrades.hpp"
#include "backbone/stats/upgrades/stat_upgrade_level.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

/// A levelled bonus on one stat, made by a `TCreator` (whose identifier it carries). It keeps
/// its level and exactly one modifier on its target stat, built from the level's row; every
/// `SetLevel` swaps that modifier, which so always ends up last in the stat's list.
///
/// Levels outside 0 to `LevelsAmount` are refused before anything changes, so the stored
/// level and the applied modifier always agree.
template <class TValue, class TModel, class TCreator>
class StatUpgrades : public Kestrel::BackBone::Contents::Content<TCreator>,
                     public virtual ISpecificStatUpgrades<TValue> {
public:
    using LevelData = StatUpgradeLevel<TValue>;

    /// The stat this upgrade modifies; null before `Initialize`.
    ::TavrinGames::Kestrel::Stats::Stat<TValue>* TargetStat() const { return _targetStat; }
    /// The modifier applied to the target stat; null before the first `SetLevel`.
    const ::TavrinGames::Kestrel::Stats::Modifier<TValue>* Modifier() const { return _modifier.get(); }
    std::int32_t Level() const override { return _level; }
    Platform::Subscribable<>& LevelChanged() override { return _levelChanged; }

    const ::TavrinGames::Kestrel::Stats::StatModel<TValue>* SpecificStatModel() const override {
        return Creator().Model();
    }
    const ::TavrinGames::Kestrel::Stats::IStatModel* StatModel() const override {
        return SpecificStatModel();
    }
    const std::vector<LevelData>& LevelsData() const { return Creator().LevelsData(); }
    std::int32_t LevelsAmount() const override { return static_cast<std::int32_t>(LevelsData().size()) - 1; }
    bool IsMaxLevel() const override { return _level >= LevelsAmount(); }
    const LevelData& CurrentLevelData() const { return Row(_level); }
    /// At the highest level there is no next row: an argument-out-of-range error.
    const LevelData& NextLevelData() const { return Row(static_cast<std::int64_t>(_level) + 1); }
    TValue CurrentModifierValue() const override { return CurrentLevelData().value; }
    TValue NextModifierValue() const override { return NextLevelData().value; }
    Kestrel::Economics::CurrencyVolume PassPrice() const override { return CurrentLevelData().passPrice; }

    /// Binds the upgrade to the user's stat of its model; a user without one fails with
    /// "Stat not found for model {0}".
    void Initialize(Kestrel::Backbone::Users::Components::StatsComponent& stats) {
        _targetStat = &stats.Find(SpecificStatModel());
    }

    /// In this order: stores the level; raises `LevelChanged` (its subscribers see the new level
    /// while the stat still carries the previous level's modifier); builds the new modifier from
    /// the level's row; removes the previous modifier from the stat and adds the new one. The
    /// same level again still rebuilds and re-applies the modifier. A level outside 0 to
    /// `LevelsAmount` is refused with an argument-out-of-range error, and an upgrade not yet
    /// initialized with an invalid-operation error, both before anything changes. When a
    /// `LevelChanged` subscriber fails, the modifier is still swapped before the error goes on. A
    /// subscriber (of `LevelChanged` or of the stat) that sets the level again wins: its level and
    /// its modifier are what the upgrade ends with.
    void SetLevel(std::int32_t level) override {
        if (level < 0 || level > LevelsAmount())
            throw Platform::ArgumentOutOfRangeException(
                "Level " + std::to_string(level) + " is outside the levels 0 to " +
                std::to_string(LevelsAmount()) + " of upgrades " + this->Id().ToString());
        if (!_targetStat)
            throw Platform::InvalidOperationException("Upgrades " + this->Id().ToString() +
                                                      " are not bound to a stat yet");
        _level = level;
        const std::uint64_t call = ++_setLevelCalls;
        try {
            _levelChanged.Invoke();
        } catch (...) {
            SwapModifier(call);
            throw;
        }
        SwapModifier(call);
    }

    /// `SetLevel(Level + 1)`; at the highest level an invalid-operation error "Max MoveSpeed
    /// level already reached!" (the same text for every stat). It charges nothing.
    void IncreaseLevel() override {
        if (_level >= LevelsAmount())
            throw Platform::InvalidOperationException("Max MoveSpeed level already reached!");
        SetLevel(_level + 1);
    }

protected:
    StatUpgrades() = default;

    ::TavrinGames::Kestrel::Stats::ModifierType ModifierType() const { return Creator().ModifierType(); }
    /// A new modifier: the current row's value, the creator's modifier type and model.
    virtual std::unique_ptr<::TavrinGames::Kestrel::Stats::Modifier<TValue>> CreateModifier() const = 0;

private:
    const TCreator& Creator() const {
        const TCreator* creator = this->SpecificModel();
        if (!creator) throw Platform::NullReferenceException("The upgrades have no creator");
        return *creator;
    }
    const LevelData& Row(std::int64_t index) const {
        const auto& rows = LevelsData();
        if (index < 0 || index >= static_cast<std::int64_t>(rows.size()))
            throw Platform::ArgumentOutOfRangeException();
        return rows[static_cast<std::size_t>(index)];
    }
    /// Puts the modifier of `_level` on the stat, for the `SetLevel` numbered `call`. Each
    /// removal and addition tells the stat's subscribers, who may call `SetLevel` again: `_modifier`
    /// is always what the stat holds when they run, and once a later call has begun, it alone
    /// finishes the swap (so the level and the applied modifier agree in the end).
    void SwapModifier(std::uint64_t call) {
        if (call != _setLevelCalls) return;
        auto next = CreateModifier();
        if (_modifier) {
            std::unique_ptr<::TavrinGames::Kestrel::Stats::Modifier<TValue>> previous = std::move(_modifier);
            _targetStat->RemoveModifier(previous.get());
            if (call != _setLevelCalls) return;
        }
        _modifier = std::move(next);
        _targetStat->AddModifier(_modifier.get());
    }

    ::TavrinGames::Kestrel::Stats::Stat<TValue>* _targetStat = nullptr;
    std::unique_ptr<::TavrinGames::Kestrel::Stats::Modifier<TValue>> _modifier;
    std::int32_t _level = 0;
    std::uint64_t _setLevelCalls = 0;
    Platform::Event<> _levelChanged;
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
