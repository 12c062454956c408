#pragma once

namespace TavrinGames::Kestrel::Stats {

class IStatModel;

/// A stat of any value type, so that a container holds them in one list.
class IStatBase {
public:
    virtual ~IStatBase() = default;
    virtual const IStatModel* Model() const = 0;
    virtual bool IsIncreasePositive() const = 0;

protected:
    IStatBase() = default;
    IStatBase(const IStatBase&) = default;
    IStatBase& operator=(const IStatBase&) = default;
};

}  // namespace TavrinGames::Kestrel::Stats
