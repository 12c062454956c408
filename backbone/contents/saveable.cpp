/*
 * Copies an object's identifier and payload texts into a record and applies them back; the
 * identifier is compared first, so a refused record never reaches the object.
 */
#include "backbone/contents/saveable.hpp"

#include <string>

#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

void SaveableState::Copy(const Saveable& saveable) {
    id = saveable.Id();
    payload = saveable.GetPayload();
}

Saveable& SaveableState::Paste(Saveable& saveable, Lists::MainContentList& caretaker) const {
    if (saveable.Id() != id) {
        const std::string own = "\"" + saveable.Id().ToString() + "\"";
        // A null guid is tested before it is dereferenced; null and empty share one wording.
        throw Platform::Explained(
            Platform::OperationCanceledException("Ids mismatch"),
            !id.Guid() || id.Guid()->empty()
                ? "the stored state names no identifier, while this one's is " + own + " (Ids mismatch)"
                : "the stored state belongs to \"" + id.ToString() + "\", not to " + own + " (Ids mismatch)");
    }
    // `SetPayload` needs a modifiable queue, which this const method's own field can't supply.
    auto texts = payload;
    saveable.SetPayload(texts, caretaker);
    return saveable;
}

}  // namespace Tavrin::Kestrel::BackBone::Contents
