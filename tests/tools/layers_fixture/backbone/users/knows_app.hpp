#pragma once

#include "app/autoplay/autoplay.hpp"
