/*
 * Supplies the bare User, whose components are made later, when its model is set.
 */
#include "backbone/users/user_creator.hpp"

#include "backbone/users/user.hpp"

namespace Tavrin::Kestrel::Backbone::Users {

std::unique_ptr<BackBone::Contents::IContent> UserCreator::CreateConcreteInstance() const {
    return std::make_unique<User>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users
