#pragma once

#include "backbone/contents/i_creator.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {

template <class TCreator>
class CreatorsList;

template <class TCreator>
class IContentListCreator : public virtual ICreator {
public:
    /// The creators whose contents the list holds.
    virtual CreatorsList<TCreator>* Items() const = 0;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents::Lists
