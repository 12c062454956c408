#pragma once

// The assigner is declared beside its provider.
#include "game/ui/provider/visibility_controller_provider.hpp"
