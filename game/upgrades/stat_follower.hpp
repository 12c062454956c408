#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backbone/stats/components/stats_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/event.hpp"

namespace Orchardly::Game::Upgrades {

/// Follows one stat of the carrier's profile: `Start` applies its current value at once and
/// again at every change, until `Stop` (or the follower goes).
template <class TValue>
class StatFollower {
public:
    template <class TModel>
    void Start(Tavrin::Kestrel::Backbone::Users::UserCarrier& carrier, const TModel* model,
               const std::string& who, std::function<void(TValue)> apply) {
        // The user manager replaced the carrier's user while the scene was created: bind now.
        _user = carrier.Current();
        if (!_user) throw Platform::NullReferenceException(who + ": the carrier holds no profile");
        auto& stat =
            _user->template GetComponent<Tavrin::Kestrel::Backbone::Users::Components::StatsComponent>()
                .template Find<TValue>(model);
        apply(stat.Current().Value());
        _changed = stat.Current().ValueChanged().Connect([apply](const TValue& value) { apply(value); });
    }
    void Stop() {
        _changed.Reset();
        _user.reset();
    }

private:
    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    typename Platform::Subscribable<const TValue&>::Connection _changed;
};

}  // namespace Orchardly::Game::Upgrades
