/*
 * Finds the wallet through the carrier's current user when the base view asks for its target,
 * checking each link first so that the error names what is absent.
 */
#include "backbone/economics/ui/user_carrier_currency_view.hpp"

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene_object.hpp"

namespace Tavrin::Kestrel::Economic::UI {

UserCarrierCurrencyView::UserCarrierCurrencyView() = default;
UserCarrierCurrencyView::~UserCarrierCurrencyView() = default;

Economics::EconomicAccount& UserCarrierCurrencyView::GetTarget() {
    if (!_userCarrier)
        throw Platform::NullReferenceException("UserCarrierCurrencyView on \"" + Owner().Name() +
                                               "\" has no user carrier");
    if (!_userCarrier->Current())
        throw Platform::NullReferenceException("The user carrier \"" + _userCarrier->AssetGuid() +
                                               "\" has no current user");
    // The base view keeps only a raw pointer to the returned account, so shared ownership of the
    // user is taken before handing it out. A later change of the carrier's user isn't followed.
    _user = _userCarrier->Current();
    return _user->GetComponent<Backbone::Users::Components::EconomicComponent>().Account();
}

}  // namespace Tavrin::Kestrel::Economic::UI
