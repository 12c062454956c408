/*
 * Makes a content in two steps, so its `ModelSet` handlers run only after the whole object is
 * constructed.
 */
#include "backbone/contents/creator.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

std::unique_ptr<IContent> Creator::Create() {
    std::unique_ptr<IContent> content = CreateConcreteInstance();
    if (!content) throw Platform::NullReferenceException("The creator made no content");
    content->SetModel(this);
    return content;
}

}  // namespace Tavrin::Kestrel::BackBone::Contents
