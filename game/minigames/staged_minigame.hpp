#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "game/minigames/minigame_base.hpp"
#include "game/minigames/minigame_score.hpp"
#include "game/minigames/staging.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/object.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::MiniGames {

/// A minigame played as a series of stages: every game plays a fresh copy of the authored stage
/// series (`Series`, a `StageSeries`). Its finish is the same for every such game: the camera
/// back where it was, then the plant's callback, once, then the base `FinishGame`.
template <class Series>
class StagedMinigame : public MinigameBase {
public:
    /// A fresh copy of the authored stage series replaces the one in use.
    void ResetMinigame() override {
        if (Series* current = _currentStageManager.Get()) {
            KeepFromSeries(*current);
            GetScene().Destroy(current->Owner());
        }
        _currentStageManager = &_stageManagerTemplate.Instantiate(GetScene(), &GetTransform());
        _currentStageManager->GrantBonusStages(_bonusStages);
    }

    /// The bonus stages every game plays from now on (the series' own bonus stages, as far as
    /// it has them); the series waiting for the next game shows them at once.
    void SetBonusStages(int count) override {
        _bonusStages = count < 0 ? 0 : count;
        if (Series* current = _currentStageManager.Get(); current && !IsPlaying())
            current->GrantBonusStages(_bonusStages);
    }
    int BonusStagesGranted() const { return _bonusStages; }

    /// Back to the camera's view before the game, calling `onComplete` on arrival.
    void MoveToStartPosition(std::function<void()> onComplete) {
        Stage().ReturnCamera(Staging::kCameraMoveSeconds, std::move(onComplete));
    }

    Series* CurrentStageManager() const { return _currentStageManager.Get(); }
    /// The camera's view when the game started.
    const Staging::CameraView& CameraStart() const { return Stage().CameraStart(); }

protected:
    /// Refuses an authored stage series (template) without stages.
    void OnCreate() override { Series::CheckStages(TemplateSeries()); }

    /// What the concrete game's start does first, checking before anything changes (a game
    /// that can't run must not take the farm away): the panel (returned), the main camera and
    /// the series; then keeps the callback and makes the game's series.
    template <class Panel, class Provider>
    Panel& BeginGame(const Provider* panelProvider, FinishCallback onMinigameFinish) {
        Panel& panel = ProvidedPanel<Panel>(panelProvider);
        (void)Staging::MainCameraNode(GetScene());
        Series::CheckStages(TemplateSeries());
        _onMinigameFinish = std::move(onMinigameFinish);
        ResetMinigame();
        return panel;
    }

    /// The panel a provider holds now; a null-reference error naming this minigame without one.
    template <class Panel, class Provider>
    Panel& ProvidedPanel(const Provider* provider) const {
        Panel* panel = provider ? provider->Item().Get() : nullptr;
        if (!panel)
            throw Platform::NullReferenceException(Platform::TypeDisplayName(typeid(*this)) + " on '" +
                                                   Owner().Name() + "': no " +
                                                   Platform::TypeDisplayName(typeid(Panel)) + " is provided");
        return *panel;
    }

    /// The camera back, then the plant's callback (once per game), then the base finish.
    void ReturnAndReport(int fruitCount) {
        Platform::Ref<StagedMinigame> self(this);
        MoveToStartPosition([self, fruitCount] {
            StagedMinigame* game = self.Get();
            if (!game) return;
            FinishCallback report = std::move(game->_onMinigameFinish);
            game->_onMinigameFinish = nullptr;
            if (report) report(fruitCount);
            game->MinigameBase::FinishGame(fruitCount);
        });
    }

    /// Takes back what the game owns from a series about to go.
    virtual void KeepFromSeries(Series& series) { (void)series; }

    /// Starts the panel's score for the game's series, if the panel shows one.
    void BeginScore(MinigameScore* score) const {
        if (Series* series = _currentStageManager.Get(); score && series)
            score->Begin(static_cast<int>(series->PlayedStages()), _resultKey);
    }

    Platform::TemplateRef<Series> _stageManagerTemplate;
    Platform::Ref<Series> _currentStageManager;
    /// The result's text at the game's end, "{0}" the fruits won ("Apples +{0}").
    std::string _resultKey = "minigame.result.fruits";

private:
    const Series& TemplateSeries() const {
        const Platform::SceneObject* root = _stageManagerTemplate.Root();
        const Series* series = root ? root->template GetComponent<Series>() : nullptr;
        if (!series)
            throw Platform::NullReferenceException(
                Platform::TypeDisplayName(typeid(*this)) + " on '" + Owner().Name() +
                "': field '_stageManagerTemplate' names no " + Platform::TypeDisplayName(typeid(Series)));
        return *series;
    }

    FinishCallback _onMinigameFinish;
    int _bonusStages = 0;
};

}  // namespace Internal::Scripts::MiniGames
