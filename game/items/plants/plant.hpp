#pragma once

// `Plant` is declared beside its creator, which makes it.
#include "game/items/plants/plant_creator.hpp"
