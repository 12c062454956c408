#pragma once

#include "backbone/contents/lists/identified_scriptable_list.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {

/// An authored list of creators.
template <class TCreator>
class CreatorsList : public Backbone::Contents::Lists::IdentifiedScriptableList<TCreator> {};

}  // namespace Tavrin::Kestrel::BackBone::Contents::Lists
