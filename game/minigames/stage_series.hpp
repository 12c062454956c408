#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/core/object.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace Internal::Scripts::MiniGames {

/// The root of one game's stage series: plays its stages first to last, each given the data
/// every stage of the game shares, and reports the number won, once. A stage reports through
/// the callback `StartStage` is given; only the stage in progress moves the series on. A fresh
/// copy of the authored series is made for every game.
///
/// The last `_bonusStages` stages (with their `_bonusParts`, one per bonus stage) are played only
/// as far as the game grants them (`GrantBonusStages`); the others are switched off, so the
/// rig shows no fruit that can't be won.
///
/// `StageT` has `StageData` and `StartStage(const StageData&, std::function<void(bool win)>)`.
template <class StageT>
class StageSeries : public Platform::Component {
public:
    using Stage = StageT;
    using StageData = typename StageT::StageData;
    using FinishGameCallback = std::function<void(int fruitCount)>;

    /// Stores both, counts from 0 and starts the first stage.
    void Initialize(const StageData& stageData, FinishGameCallback finishGame) {
        _stageData = stageData;
        _finishGame = std::move(finishGame);
        _currentFruitCount = 0;
        StartNextStage(false);
    }

    /// A stage's report (and the start): counts a win, then starts the next stage, or reports
    /// the count once the last stage is done.
    void StartNextStage(bool win) {
        if (_finished) return;
        if (_currentIndex > 0) {
            OnStageReported(win);
            if (win) ++_currentFruitCount;
        }
        BeforeStage();
        if (_currentIndex < PlayedStages()) {
            Stage* stage = _stages[static_cast<std::size_t>(_currentIndex)].Get();
            _currentStage = stage;
            ++_currentIndex;
            Platform::Ref<Stage> reporter(stage);
            stage->StartStage(_stageData, [this, reporter](bool won) {
                if (reporter.Get() == _currentStage.Get()) StartNextStage(won);
            });
            return;
        }
        _finished = true;
        _currentStage = nullptr;
        if (_finishGame) _finishGame(_currentFruitCount);
    }

    Stage* CurrentStage() const { return _currentStage.Get(); }
    bool IsFinished() const { return _finished; }
    std::int32_t CurrentIndex() const { return _currentIndex; }
    std::int32_t CurrentFruitCount() const { return _currentFruitCount; }
    const std::vector<Platform::Ref<Stage>>& Stages() const { return _stages; }

    /// How many stages a game plays: those that need no grant and the granted bonus ones.
    std::int32_t PlayedStages() const {
        return static_cast<std::int32_t>(_stages.size()) - BonusStages() + _grantedBonusStages;
    }
    /// The authored number of bonus stages (at most all but the first stage).
    std::int32_t BonusStages() const {
        const auto most = static_cast<std::int32_t>(_stages.size()) - 1;
        return _bonusStages < 0 ? 0 : (_bonusStages > most ? (most < 0 ? 0 : most) : _bonusStages);
    }
    std::int32_t GrantedBonusStages() const { return _grantedBonusStages; }
    /// Plays `count` of the bonus stages (cut to what the series holds) and shows only those;
    /// before the first stage starts.
    void GrantBonusStages(std::int32_t count) {
        const std::int32_t bonus = BonusStages();
        _grantedBonusStages = count < 0 ? 0 : (count > bonus ? bonus : count);
        const std::int32_t firstBonus = static_cast<std::int32_t>(_stages.size()) - bonus;
        for (std::int32_t i = 0; i < bonus; ++i) {
            const bool shown = i < _grantedBonusStages;
            if (Stage* stage = _stages[static_cast<std::size_t>(firstBonus + i)].Get())
                stage->Owner().SetActive(shown);
            if (static_cast<std::size_t>(i) < _bonusParts.size())
                if (Platform::SceneObject* part = _bonusParts[static_cast<std::size_t>(i)].Get())
                    part->SetActive(shown);
        }
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_stages", &StageSeries::_stages);
        f.Add("_bonusStages", &StageSeries::_bonusStages);
        f.Add("_bonusParts", &StageSeries::_bonusParts);
    }

    /// What is wrong with the stages, or null. A series with no stages would end its game
    /// before the camera was ever remembered.
    const char* StagesProblem() const {
        if (_stages.empty()) return "holds no stage; a stage series needs at least one";
        for (const auto& stage : _stages)
            if (!stage) return "names a missing stage";
        return nullptr;
    }
    /// What is wrong with the bonus stages, or null.
    const char* BonusProblem() const {
        if (_bonusStages < 0) return "is below 0";
        if (_bonusStages > 0 && _bonusStages >= static_cast<std::int32_t>(_stages.size()))
            return "leaves no stage to play without a grant";
        if (_bonusParts.size() > static_cast<std::size_t>(_bonusStages))
            return "names more parts than bonus stages";
        return nullptr;
    }
    /// The run-time guard for a series the minigame copies (one built in code is never loaded).
    static void CheckStages(const StageSeries& series) {
        if (const char* problem = series.StagesProblem())
            throw Platform::InvalidOperationException(Platform::TypeDisplayName(typeid(series)) + " on '" +
                                                      series.Owner().Name() + "': field '_stages' " +
                                                      problem);
    }
    /// The same rule when the file loads: an authoring error naming `_stages`.
    void Validate() override {
        if (const char* problem = StagesProblem()) throw Platform::AuthoringError("_stages", problem);
        if (const char* problem = BonusProblem()) throw Platform::AuthoringError("_bonusStages", problem);
    }

protected:
    /// A stage has reported, before its win is counted and the next one starts.
    virtual void OnStageReported(bool win) { (void)win; }
    /// Before each stage starts, and before the series reports.
    virtual void BeforeStage() {}
    const StageData& Data() const { return _stageData; }

private:
    std::vector<Platform::Ref<Stage>> _stages;
    std::int32_t _bonusStages = 0;
    std::vector<Platform::Ref<Platform::SceneObject>> _bonusParts;
    std::int32_t _grantedBonusStages = 0;
    std::int32_t _currentIndex = 0;
    StageData _stageData;
    FinishGameCallback _finishGame;
    std::int32_t _currentFruitCount = 0;
    Platform::Ref<Stage> _currentStage;
    bool _finished = false;
};

}  // namespace Internal::Scripts::MiniGames
