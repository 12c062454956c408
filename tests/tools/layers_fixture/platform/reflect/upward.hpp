#pragma once

#include "platform/scene/scene.hpp"
