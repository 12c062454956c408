#pragma once

// The assigner is declared beside its provider.
#include "game/characters/scriptable/character_provider.hpp"
