#pragma once

#include <memory>
#include <vector>

#include "backbone/contents/content.hpp"
#include "backbone/contents/lists/creators_list.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {

/// A content that, once its model is set, makes one `TContent` from each creator of the
/// model's creators list, in that order, and owns them. The list never changes afterwards.
template <class TCreator, class TContentCreator, class TContent>
class ContentList : public Content<TCreator> {
public:
    using const_iterator = typename std::vector<std::unique_ptr<TContent>>::const_iterator;

    ContentList() {
        this->ModelSet().Subscribe([this] { MakeItems(); });
    }

    const std::vector<std::unique_ptr<TContent>>& Items() const { return _items; }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    /// The first content made by a creator with `creator`'s identifier; none: "Home not found".
    TContent& Find(const TContentCreator* creator) const {
        if (!creator) throw Platform::NullReferenceException();
        return Find(creator->Id());
    }
    TContent& Find(const Backbone::Identifiers::Id& id) const {
        for (const auto& content : _items)
            if (content->Model() && content->Model()->Id() == id) return *content;
        throw Platform::NullReferenceException("Home not found");
    }

private:
    void MakeItems() {
        auto* creators = this->SpecificModel()->Items();
        if (!creators)
            throw Platform::NullReferenceException("The content list creator has no creators list");
        for (TContentCreator* creator : *creators) {
            if (!creator) throw Platform::InvalidCastException();
            _items.push_back(creator->template Create<TContent>());
        }
    }

    std::vector<std::unique_ptr<TContent>> _items;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents::Lists
