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
        if (_currentIndex < static_cast<std::int32_t>(_stages.size())) {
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

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_stages", &StageSeries::_stages);
    }

    /// What is wrong with the stages, or null. A series with no stages would end its game
    /// before the camera was ever remembered.
    const char* StagesProblem() const {
        if (_stages.empty()) return "holds no stage; a stage series needs at least one";
        for (const auto& stage : _stages)
            if (!stage) return "names a missing stage";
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
    }

protected:
    /// A stage has reported, before its win is counted and the next one starts.
    virtual void OnStageReported(bool win) { (void)win; }
    /// Before each stage starts, and before the series reports.
    virtual void BeforeStage() {}
    const StageData& Data() const { return _stageData; }

private:
    std::vector<Platform::Ref<Stage>> _stages;
    std::int32_t _currentIndex = 0;
    StageData _stageData;
    FinishGameCallback _finishGame;
    std::int32_t _currentFruitCount = 0;
    Platform::Ref<Stage> _currentStage;
    bool _finished = false;
};

}  // namespace Internal::Scripts::MiniGames
