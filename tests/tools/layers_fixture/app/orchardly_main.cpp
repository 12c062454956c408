#include "app/exit_codes.hpp"
#include "backbone/users/user_manager.hpp"
#include "game/register_types.hpp"
#include "platform/core/log.hpp"
