/*
 * Fills a saved record from a live object and applies it back to an object with the same
 * identifier.
 */
#include "backbone/contents/saveable.hpp"

#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

void SaveableState::Copy(const Saveable& saveable) {
    id = saveable.Id();
    payload = saveable.GetPayload();
}

Saveable& SaveableState::Paste(Saveable& saveable, Lists::MainContentList& caretaker) const {
    if (saveable.Id() != id) throw Platform::OperationCanceledException("Ids mismatch");
    // `SetPayload` needs a queue it can modify, and `payload` is const here.
    auto texts = payload;
    saveable.SetPayload(texts, caretaker);
    return saveable;
}

}  // namespace Tavrin::Kestrel::BackBone::Contents
