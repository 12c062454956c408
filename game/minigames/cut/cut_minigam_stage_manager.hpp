#pragma once

#include "game/minigames/cut/cut_minigame_stage.hpp"
#include "game/minigames/stage_series.hpp"

namespace Internal::Scripts::MiniGames::CutMinigame {

/// The root of one cut game's stage series.
class CutMinigamStageManager : public StageSeries<CutMinigameStage> {};

}  // namespace Internal::Scripts::MiniGames::CutMinigame
