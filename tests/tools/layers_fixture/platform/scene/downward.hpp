#pragma once

#include "platform/reflect/fields.hpp"
