#pragma once

#include <string>

#include "backbone/contents/lists/scriptable_list.hpp"
#include "backbone/contents/query/specific/id_query.hpp"
#include "backbone/contents/query/specific/item_response.hpp"

namespace Tavrin::Kestrel::Backbone::Contents::Lists {

/// A list of identified assets, with lookup by identifier.
template <class TItem>
class IdentifiedScriptableList : public ScriptableList<TItem> {
public:
    using ScriptableList<TItem>::Contains;

    /// True at the first entry whose identifier equals `id`; never fails.
    bool Contains(const Identifiers::Id& id) const {
        for (TItem* item : this->_items)
            if (item && item->Id() == id) return true;
        return false;
    }

    /// The first entry with identifier `id`. None fails with "No result for query"; an `id`
    /// without a text with "Id is not set".
    TItem* operator[](const Identifiers::Id& id) const {
        Query::Specific::IdQuery<Query::Specific::ItemResponse<TItem>, TItem> query(id);
        return this->ProcessQuery(query).Result();
    }
    TItem* operator[](const std::string& guid) const { return (*this)[Identifiers::Id(guid)]; }
};

}  // namespace Tavrin::Kestrel::Backbone::Contents::Lists
