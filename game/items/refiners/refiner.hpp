#pragma once

// `Refiner` is declared beside its creator, which makes it.
#include "game/items/refiners/refiner_creator.hpp"
