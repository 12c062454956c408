#pragma once

#include <string>

#include "backbone/contents/serializable_structs/serializable_queue.hpp"
#include "backbone/serializer/serializer.hpp"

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

template <class TState>
TState DequeueState(Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload) {
    return Serializer::Deserialize<TState>(payload.Dequeue());
}

}  // namespace Kestrel::Core::Backbone
