#pragma once

#include "game/items/fruit.hpp"
