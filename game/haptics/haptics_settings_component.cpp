/*
 * Keeps the platform's haptics switch in step with a stored boolean. The constructor wires two
 * subscriptions: one takes the creator's initial value when the model is set, the other forwards
 * later changes of the cell. Saving adds a small state object after the base component's payload,
 * and loading reads that state back and pastes it into the cell.
 */
#include "game/haptics/haptics_settings_component.hpp"

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/input/haptics.hpp"

namespace Orchardly::Game::Haptics {

HapticsSettingsComponent::HapticsSettingsComponent() {
    ModelSet().Subscribe([this] {
        _vibration.SetValue(SpecificModel()->InitialVibration());
        // Applied directly as well, so the platform gets the value even if the cell already held
        // it, as when both are true.
        Platform::Haptics::SetEnabled(_vibration.Value());
    });
    _vibration.ValueChanged().Subscribe([](const bool& on) { Platform::Haptics::SetEnabled(on); });
}

HapticsSettingsComponent::~HapticsSettingsComponent() = default;

Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>
HapticsSettingsComponent::GetPayload() const {
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<HapticsSettingsState>(payload, *this);
    return payload;
}

void HapticsSettingsComponent::SetPayload(
    Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
    MainContentList& provider) {
    auto state = ::Kestrel::Core::Backbone::DequeueState<HapticsSettingsState>(payload);
    state.Paste(*this, provider);
}

void HapticsSettingsComponent::HapticsSettingsState::Copy(const HapticsSettingsComponent& item) {
    vibration = item._vibration.Value();
}

HapticsSettingsComponent& HapticsSettingsComponent::HapticsSettingsState::Paste(
    HapticsSettingsComponent& item, MainContentList&) const {
    item._vibration.SetValue(vibration);
    Platform::Haptics::SetEnabled(vibration);
    return item;
}

}  // namespace Orchardly::Game::Haptics
