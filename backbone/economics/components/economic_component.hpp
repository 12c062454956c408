#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backbone/contents/i_state.hpp"
#include "backbone/economics/components/economic_component_creator.hpp"
#include "backbone/economics/economic_account.hpp"
#include "backbone/users/components/user_component.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {
class MainContentList;
}

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// The player's wallet. When its model is set it copies the creator's template wallet, and it
/// raises its own `TransactionProcessed` whenever that copy does. Its saved record is
/// {"accountState": {"accountStates": [{"currencyId": {...}, "amount": n}, ...]}}, restored with
/// the main content table's currencies collection as provider.
class EconomicComponent : public UserComponent<EconomicComponentCreator>,
                          public virtual Economics::IEconomicAccount {
public:
    class EconomicComponentState
        : public Backbone::IState<EconomicComponent, BackBone::Contents::Lists::MainContentList> {
    public:
        Economics::EconomicAccount::State accountState;

        void Copy(const EconomicComponent& item) override;
        /// Restores `accountState` into the wallet with the caretaker's currencies collection.
        EconomicComponent& Paste(EconomicComponent& item,
                                 BackBone::Contents::Lists::MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("accountState", &EconomicComponentState::accountState);
        }
    };

    EconomicComponent();
    ~EconomicComponent() override;

    /// The user's wallet; it exists once the model is set and is never replaced. Without a
    /// model, reading it fails with an invalid-operation error.
    Economics::EconomicAccount& Account() const;

    std::uint32_t operator[](const Economics::Currency* currency) const override {
        return Account()[currency];
    }
    void Process(Economics::Transaction transaction) override;
    bool Contains(const Economics::Currency* currency) const override { return Account().Contains(currency); }
    bool Contains(const Identifiers::Id& id) const { return Account().Contains(id); }
    bool OverlapsVolume(const Economics::CurrencyVolume& volume) const override {
        return Account().OverlapsVolume(volume);
    }
    /// The component's own event, raised whenever the wallet raises its `TransactionProcessed`.
    Platform::Subscribable<>& TransactionProcessed() override { return _transactionProcessed; }

    /// The base's (empty) payload and one text, the serialized `EconomicComponentState`.
    SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    /// Takes that text back; a text that isn't such a record fails before anything changes.
    void SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                    BackBone::Contents::Lists::MainContentList& provider) override;

private:
    void MakeAccount();

    Platform::Event<> _transactionProcessed;
    std::unique_ptr<Economics::EconomicAccount> _account;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
