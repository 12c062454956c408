#pragma once

#include <memory>

#include "backbone/contents/i_content.hpp"
#include "backbone/contents/identifiers/i_identified.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

/// A template that makes one kind of content. The caller owns what it makes.
class ICreator : public virtual Backbone::Identifiers::IIdentified {
public:
    /// A new content whose model is this creator.
    virtual std::unique_ptr<IContent> Create() = 0;

    /// `Create()`, typed: a content that is not a `TCastedOutput` is dropped and the call fails
    /// with an invalid-cast error "Unable to cast".
    template <class TCastedOutput>
    std::unique_ptr<TCastedOutput> Create() {
        std::unique_ptr<IContent> content = Create();
        auto* casted = dynamic_cast<TCastedOutput*>(content.get());
        if (!casted) throw Platform::InvalidCastException("Unable to cast");
        content.release();
        return std::unique_ptr<TCastedOutput>(casted);
    }
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
