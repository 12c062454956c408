#pragma once

#include <cstdint>

namespace TavrinGames::Kestrel::Stats {

/// How a modifier with change c acts on a value v: `Flat` gives v + c, `Multiply` (c + 1) × v.
/// Any stored value other than 0 acts as `Multiply`.
enum class ModifierType : std::int16_t { Flat = 0, Multiply = 1 };

}  // namespace TavrinGames::Kestrel::Stats
