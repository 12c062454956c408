#pragma once
// Durations every station and minigame shares. A station's own beats sit in a small table at
// the top of its source.

namespace Internal::Scripts::MiniGames::Timings {

/// Fades of the character, the panels, the saw, the secateurs and what a station throws away.
inline constexpr double kFadeSeconds = 0.33;
/// Camera moves between staged views, unless a station's table says otherwise.
inline constexpr double kCameraMoveSeconds = 1.0;
/// One way of the cut sweep: the panel's marker and the secateurs must move in step, or the
/// marker the player times the cut by wouldn't show where the blade is.
inline constexpr double kCutSweepSeconds = 1.0;

}  // namespace Internal::Scripts::MiniGames::Timings
