#pragma once

#include <memory>

#include "backbone/economics/ui/currency_view.hpp"

namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users

namespace Tavrin::Kestrel::Economic::UI {

/// Shows a balance of the wallet of the carrier's current user, as it is when the view is
/// created. The view keeps that user alive while it shows its wallet.
class UserCarrierCurrencyView : public CurrencyView {
public:
    UserCarrierCurrencyView();
    ~UserCarrierCurrencyView() override;

    /// Editor reference, for scenes built in code; set it before the component is created.
    void SetUserCarrier(Backbone::Users::UserCarrier* carrier) { _userCarrier = carrier; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CurrencyView::DescribeFields(f);
        f.Add("_userCarrier", &UserCarrierCurrencyView::_userCarrier);
    }

protected:
    /// The `Account` of the current user's `EconomicComponent`. Without a carrier or a user it
    /// fails with a null-reference error; a user without the component fails with the component
    /// lookup's invalid-operation error.
    Economics::EconomicAccount& GetTarget() override;

private:
    Backbone::Users::UserCarrier* _userCarrier = nullptr;
    std::shared_ptr<Backbone::Users::User> _user;
};

}  // namespace Tavrin::Kestrel::Economic::UI
