#include "backbone/users/user.hpp"
#include "game/items/fruit.hpp"
#include "platform/scene/scene.hpp"
