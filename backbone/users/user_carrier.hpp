#pragma once

#include <memory>

#include "platform/assets/data_asset.hpp"

namespace Tavrin::Kestrel::Backbone::Users {

class User;
class UserCreator;

/// Holds the current profile, so that whatever references the carrier reaches it. It makes a
/// fresh user when enabled (loaded) and on every `Reset`. Users are shared: one taken before a
/// reset stays valid for its holder, but is no longer the profile.
class UserCarrier : public Platform::DataAsset {
public:
    UserCarrier();
    ~UserCarrier() override;

    UserCreator* DefaultUserCreator() const { return _defaultUser; }
    const std::shared_ptr<User>& Current() const { return _current; }

    /// A new user from the default user creator; without one, `Current` stays as it is.
    void Reset();

    void OnEnable() override;
    /// Drops the user before the creators it points to are released.
    void OnDisable() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_defaultUser", &UserCarrier::_defaultUser);
    }

private:
    UserCreator* _defaultUser = nullptr;
    std::shared_ptr<User> _current;
};

}  // namespace Tavrin::Kestrel::Backbone::Users
