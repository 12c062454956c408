#pragma once

#include <string>

#include "backbone/contents/i_saveable.hpp"
#include "backbone/contents/i_state.hpp"
#include "backbone/contents/saveable_object.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

/// `Saveable::State`: the stored form of every saveable object, {"id": {...}, "payload":
/// {"_items": [...]}}. (Declared outside `Saveable` because `Saveable`'s base names it.)
class SaveableState : public Backbone::IState<Saveable, Lists::MainContentList> {
public:
    /// The saved object's identifier; for a content, its creator's. Absent in a fresh record.
    Backbone::Identifiers::Id id;
    /// The texts the object's classes appended, front first.
    Backbone::SerializableStructs::SerializableQueue<std::string> payload;

    /// `id` takes the object's identifier, `payload` its `GetPayload()`.
    void Copy(const Saveable& saveable) override;
    /// Fails with "Ids mismatch" (nothing applied) when the identifiers differ; otherwise hands
    /// a copy of the payload to the object's `SetPayload`, so the record itself is not consumed.
    Saveable& Paste(Saveable& saveable, Lists::MainContentList& caretaker) const override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("id", &SaveableState::id);
        f.Add("payload", &SaveableState::payload);
    }
};

/// Base of everything saved through a `Saveable::State`. At this level the payload is empty and
/// applying one does nothing; each class with state of its own appends exactly one text in
/// `GetPayload` (after its base's) and takes it back in `SetPayload`.
class Saveable : public Backbone::SaveableObject<Saveable, SaveableState, Lists::MainContentList>,
                 public virtual ISaveable {
public:
    using State = SaveableState;

    const Backbone::Identifiers::Id& Id() const override = 0;
    Backbone::SerializableStructs::SerializableQueue<std::string> GetPayload() const override { return {}; }
    void SetPayload(Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
                    Lists::MainContentList& provider) override {
        (void)payload;
        (void)provider;
    }

protected:
    Saveable() = default;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
