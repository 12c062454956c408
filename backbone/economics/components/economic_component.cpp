/*
 * Gives a user component its wallet and passes wallet calls and saved state through to it. Setting
 * the model triggers the copy of the creator's template wallet, and the copy's event is relayed
 * through the component's own. Saving and restoring go through a state object that reads or writes
 * the wallet, so both need the model to be set first.
 */
#include "backbone/economics/components/economic_component.hpp"

#include <utility>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

using BackBone::Contents::Lists::MainContentList;
using ::Kestrel::Core::Backbone::Serializer;

EconomicComponent::EconomicComponent() {
    // Subscribed at construction, so that setting a model later finds the handler in place.
    ModelSet().Subscribe([this] { MakeAccount(); });
}

EconomicComponent::~EconomicComponent() = default;

void EconomicComponent::MakeAccount() {
    const EconomicComponentCreator* creator = SpecificModel();
    _account = creator->Account().CopyAccount(creator->CurrenciesCollection());
    // The wallet belongs to this component, so subscribers can listen to the component without
    // reaching for the wallet.
    _account->TransactionProcessed().Subscribe([this] { _transactionProcessed.Invoke(); });
}

Economics::EconomicAccount& EconomicComponent::Account() const {
    if (!_account)
        throw Platform::InvalidOperationException("The economic component has no model: no wallet yet");
    // The pointer's constness doesn't extend to the wallet, so a const component still hands out a
    // modifiable one.
    return *_account;
}

void EconomicComponent::Process(Economics::Transaction transaction) {
    // No event is raised here: the wallet's own event already reaches the component's through the
    // subscription made in MakeAccount.
    Account().Process(std::move(transaction));
}

SerializableStructs::SerializableQueue<std::string> EconomicComponent::GetPayload() const {
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<EconomicComponentState>(payload, *this);
    return payload;
}

void EconomicComponent::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                                   MainContentList& provider) {
    auto state = ::Kestrel::Core::Backbone::DequeueState<EconomicComponentState>(payload);
    // Decoding comes first, so a text that fails to decode leaves the wallet untouched.
    state.Paste(*this, provider);
}

void EconomicComponent::EconomicComponentState::Copy(const EconomicComponent& item) {
    accountState = item.Account().GetState();
}

EconomicComponent& EconomicComponent::EconomicComponentState::Paste(EconomicComponent& item,
                                                                    MainContentList& caretaker) const {
    item.Account().SetState(accountState, caretaker.CurrenciesCollection());
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
