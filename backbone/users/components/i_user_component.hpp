#pragma once

#include <span>

#include "backbone/contents/i_content.hpp"

namespace Tavrin::Kestrel::Backbone::Users {
class User;
}

namespace Tavrin::Kestrel::Backbone::Users::Components {

class IUserComponent;

/// The components whose stored state was applied so far, in order.
using LoadedComponents = std::span<const IUserComponent* const>;

/// One part of the player's profile, made by a `UserComponentCreator` and owned by its user.
class IUserComponent : public virtual BackBone::Contents::IContent {
public:
    /// The owning user; null until assigned.
    virtual Users::User* User() const = 0;
    virtual void AssignUser(Users::User& user) = 0;
    /// May this component's stored state be applied once `loadedComponents` are?
    virtual bool CanLoad(LoadedComponents loadedComponents) const = 0;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
