#pragma once

#include "backbone/contents/content.hpp"
#include "backbone/users/components/i_user_component.hpp"
#include "backbone/users/components/user_component_creator.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Base of every user component, made by a `TCreator` (a `UserComponentCreator`).
///
/// The contract: the constructor gives every field its default; settings come from the creator
/// in a `ModelSet` handler (it fires inside `Create`); siblings are reached in a `UserAssigned`
/// handler with `User()->GetComponent<T>()`, and only those made earlier exist then. A component
/// with state nests its record (`FooComponent::FooState`, an `IState<FooComponent,
/// MainContentList>`), appends exactly one serialized record in `GetPayload` and takes it back in
/// `SetPayload` (validating it before changing anything). Its stored state is keyed by its
/// creator's identifier.
template <class TCreator>
class UserComponent : public BackBone::Contents::Content<TCreator>, public virtual IUserComponent {
public:
    Users::User* User() const override { return _user; }

    /// Fails with a null-reference error "User is already set" when a user is assigned already.
    void AssignUser(Users::User& user) override {
        if (_user) throw Platform::NullReferenceException("User is already set");
        _user = &user;
        _userAssigned.Invoke();
    }

    /// Asks the creator: true when every required component is among `loadedComponents`.
    bool CanLoad(LoadedComponents loadedComponents) const override {
        const TCreator* creator = this->SpecificModel();
        if (!creator) throw Platform::NullReferenceException();
        return static_cast<const UserComponentCreator*>(creator)->CanLoad(loadedComponents);
    }

    /// Raised once, when the user is assigned.
    Platform::Event<>& UserAssigned() { return _userAssigned; }

protected:
    UserComponent() = default;

private:
    Users::User* _user = nullptr;
    Platform::Event<> _userAssigned;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
