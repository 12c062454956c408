#pragma once

#include <string>

#include "backbone/contents/i_memento.hpp"
#include "backbone/contents/identifiers/i_identified.hpp"
#include "backbone/contents/serializable_structs/serializable_queue.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

namespace Lists {
class MainContentList;
}
class ICreator;
class Saveable;
class SaveableState;

/// An identified object whose state is a `Saveable::State`: its identifier and a payload of
/// JSON texts, one appended by each class of the object that has state of its own.
class ISaveable : public virtual Backbone::Identifiers::IIdentified,
                  public virtual Backbone::IMemento<Saveable, SaveableState, Lists::MainContentList> {
public:
    /// Takes this object's texts from the front of `payload` (consuming them) and applies them.
    virtual void SetPayload(Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
                            Lists::MainContentList& provider) = 0;
    virtual Backbone::SerializableStructs::SerializableQueue<std::string> GetPayload() const = 0;
    virtual void SetModel(ICreator* model) = 0;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
