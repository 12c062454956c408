/*
 * Names the exit statuses that the command-line tools here return.
 */
#pragma once

namespace ExitCodes {
inline constexpr int Done = 0, Failed = 1, Usage = 2, Script = 4;
}
