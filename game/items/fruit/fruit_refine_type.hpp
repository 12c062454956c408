#pragma once

#include <cstdint>

namespace Internal::Scripts::Fruit {

/// The processing a fruit view is meant for; a slicing machine takes only its own type.
enum class FruitRefineType : std::int32_t { None = 0, Slicing = 1 };

}  // namespace Internal::Scripts::Fruit
