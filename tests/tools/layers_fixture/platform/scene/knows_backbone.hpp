#pragma once

#include "backbone/users/user.hpp"
