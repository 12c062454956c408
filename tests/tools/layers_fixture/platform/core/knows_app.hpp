#pragma once

#include <app/exit_codes.hpp>
