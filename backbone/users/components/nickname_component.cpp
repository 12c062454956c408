/*
 * Saves and restores the optional nickname as one plain text. `GetPayload` adds its state after
 * the base's payload, and `SetPayload` decodes that state and pastes it into the component.
 */
#include "backbone/users/components/nickname_component.hpp"

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

NicknameComponent::NicknameComponent() = default;
NicknameComponent::~NicknameComponent() = default;

SerializableStructs::SerializableQueue<std::string> NicknameComponent::GetPayload() const {
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<NicknameState>(payload, *this);
    return payload;
}

void NicknameComponent::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                                   BackBone::Contents::Lists::MainContentList& provider) {
    auto state = ::Kestrel::Core::Backbone::DequeueState<NicknameState>(payload);
    state.Paste(*this, provider);
}

void NicknameComponent::NicknameState::Copy(const NicknameComponent& item) {
    // The stored field has no way to say "absent", so a nickname that was never set is written as
    // "".
    nickname = item._nickname.value_or(std::string());
}

NicknameComponent& NicknameComponent::NicknameState::Paste(
    NicknameComponent& item, BackBone::Contents::Lists::MainContentList&) const {
    // The optional holds a value after any paste, even for "", so `has_value()` can't tell a
    // restored profile without a nickname from one set to empty.
    item._nickname = nickname;
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
