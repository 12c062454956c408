#pragma once

#include "app/window/game_window.hpp"
