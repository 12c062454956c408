#pragma once

namespace Tavrin::Kestrel::Backbone::GenericInterfaces {

/// Told when its owner resets (user components: by `User::Reset`).
class IReset {
public:
    virtual ~IReset() = default;
    virtual void Reset() = 0;

protected:
    IReset() = default;
    IReset(const IReset&) = default;
    IReset& operator=(const IReset&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::GenericInterfaces
