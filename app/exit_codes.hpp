#pragma once

/// Exit statuses shared by the programs (the game and the profile tool).
namespace ExitCodes {

/// The program did what it was asked.
inline constexpr int Done = 0;
/// It could not: the reason is on standard error (or, for a check, the problems on standard output).
inline constexpr int Failed = 1;
/// The command line was not understood: one line and a hint to --help on standard error.
inline constexpr int Usage = 2;
/// The game refused its input script.
inline constexpr int Script = 4;

}  // namespace ExitCodes
