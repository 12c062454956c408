#pragma once

#include <cstdint>

namespace Internal::Scripts::UI {

/// Which farm UI layers an operation concerns; a set of flags.
enum class VisibilityState : std::int32_t { None = 0, Joystick = 1, InteractionButtons = 2, All = 3 };

constexpr bool HasFlag(VisibilityState set, VisibilityState flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

}  // namespace Internal::Scripts::UI
