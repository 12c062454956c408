/*
 * Saves and restores tutorial progress: two observable flags and the last step. The flags are read
 * out of their cells for saving and written back through `SetValue` on loading, so a load can also
 * turn them from true to false.
 */
#include "backbone/users/components/specific/tutorial/tutorial_component.hpp"

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial {

TutorialComponent::TutorialComponent() = default;
TutorialComponent::~TutorialComponent() = default;

SerializableStructs::SerializableQueue<std::string> TutorialComponent::GetPayload() const {
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<TutorialState>(payload, *this);
    return payload;
}

void TutorialComponent::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                                   BackBone::Contents::Lists::MainContentList& provider) {
    // Decoding comes first, so a text that fails to decode leaves all three values as they were.
    auto state = ::Kestrel::Core::Backbone::DequeueState<TutorialState>(payload);
    state.Paste(*this, provider);
}

void TutorialComponent::TutorialState::Copy(const TutorialComponent& item) {
    isFinished = item._isFinished.Value();
    isStarted = item._isStarted.Value();
    lastStepId = item._lastStepId;
}

TutorialComponent& TutorialComponent::TutorialState::Paste(
    TutorialComponent& item, BackBone::Contents::Lists::MainContentList&) const {
    // The order matters to whoever follows the cells: once the started cell is written, the
    // finished flag and last step already hold their stored values.
    item._isFinished.SetValue(isFinished);
    item._lastStepId = lastStepId;
    item._isStarted.SetValue(isStarted);
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial
