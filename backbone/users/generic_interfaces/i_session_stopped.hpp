#pragma once

namespace Tavrin::Kestrel::Backbone::GenericInterfaces {

/// Told that the session stopped (user components: before every save of the profile).
class ISessionStopped {
public:
    virtual ~ISessionStopped() = default;
    virtual void SessionStopped() = 0;

protected:
    ISessionStopped() = default;
    ISessionStopped(const ISessionStopped&) = default;
    ISessionStopped& operator=(const ISessionStopped&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::GenericInterfaces
