#pragma once

#include <string>

#include "backbone/contents/serializable_structs/serializable_queue.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"

namespace Kestrel::Core::Backbone {

/// The payload convention of a saveable class with state of its own: `GetPayload` appends one
/// text, its state record filled by `Copy`; `SetPayload` takes that text back from the front.
template <class TState, class TItem>
void EnqueueState(Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
                  const TItem& item) {
    TState state;
    state.Copy(item);
    payload.Enqueue(Serializer::Serialize(state));
}

/// An empty payload fails as `Dequeue` does (argument-out-of-range), saying so in plain words.
template <class TState>
TState DequeueState(Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload) {
    if (payload.Count() == 0)
        throw Platform::Explained(Platform::ArgumentOutOfRangeException(), "its payload holds no state text");
    const std::string text = payload.Dequeue();
    try {
        return Serializer::Deserialize<TState>(text);
    } catch (Platform::Exception& error) {
        // Lines and columns count in the state text, not in the file around it.
        error.SetExplanation("its state text: " + Platform::Log::Describe(error));
        throw;
    }
}

}  // namespace Kestrel::Core::Backbone
