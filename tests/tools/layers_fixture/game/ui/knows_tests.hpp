#pragma once

#include "tests/support/scene_context.hpp"
