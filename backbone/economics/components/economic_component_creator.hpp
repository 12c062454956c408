#pragma once

#include <memory>

#include "backbone/economics/economic_account.hpp"
#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Kestrel::Economics {
class CurrenciesCollection;
}

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Creator of the wallet component. "_account" is the template wallet (its entries give the
/// currencies and the starting balances); play never changes it, every user gets a copy.
class EconomicComponentCreator : public UserComponentCreator {
public:
    const Economics::EconomicAccount& Account() const { return _account; }
    Economics::CurrenciesCollection* CurrenciesCollection() const { return _currenciesCollection; }

    /// For creators made in code.
    void SetAccount(const Economics::EconomicAccount& account) { _account = account; }
    void SetCurrenciesCollection(Economics::CurrenciesCollection* collection) {
        _currenciesCollection = collection;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
        f.Add("_account", &EconomicComponentCreator::_account);
        f.Add("_currenciesCollection", &EconomicComponentCreator::_currenciesCollection);
    }

protected:
    std::unique_ptr<BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    Economics::EconomicAccount _account;
    Economics::CurrenciesCollection* _currenciesCollection = nullptr;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
