/*
 * Supplies a content list with its creators by holding one pointer to an authored list.
 */
#pragma once

#include "backbone/contents/creator.hpp"
#include "backbone/contents/lists/creators_list.hpp"
#include "backbone/contents/lists/i_content_list_creator.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {

/// Creator of a content list: its authored "_items" names the creators list.
template <class TCreatorsList, class TCreator>
class ContentListCreator : public Creator, public virtual IContentListCreator<TCreator> {
public:
    using Creator::Create;

    // The implicit conversion requires `TCreatorsList` to be `CreatorsList<TCreator>` or a class
    // derived from it.
    CreatorsList<TCreator>* Items() const override { return _items; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
        f.Add("_items", &ContentListCreator::_items);
    }

protected:
    ContentListCreator() = default;

private:
    // Null until the field is filled; `ContentList` throws if it is still null when the model is
    // set.
    TCreatorsList* _items = nullptr;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents::Lists
