/*
 * Swaps in a fresh shared user on reset or enable and drops it on disable.
 */
#include "backbone/users/user_carrier.hpp"

#include "backbone/users/user.hpp"
#include "backbone/users/user_creator.hpp"

namespace Tavrin::Kestrel::Backbone::Users {

UserCarrier::UserCarrier() = default;
UserCarrier::~UserCarrier() = default;

void UserCarrier::Reset() {
    if (!_defaultUser) return;
    // If Create throws, the assignment never happens and the earlier user stays current.
    _current = _defaultUser->Create<User>();
}

void UserCarrier::OnEnable() {
    Reset();
}

void UserCarrier::OnDisable() {
    _current.reset();
}

}  // namespace Tavrin::Kestrel::Backbone::Users
