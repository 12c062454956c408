#pragma once

#include <memory>

#include "backbone/contents/i_creator.hpp"
#include "backbone/contents/identified_asset.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

/// An authored creator asset. Concrete creators only implement `CreateConcreteInstance` (by
/// constructing their content); `Create` then sets the model, which lets the content build
/// itself from its creator in its `ModelSet` handlers. Contents are returned owned by the caller
/// (`std::unique_ptr`); they keep a plain pointer to their creator, which the loaded data owns.
class Creator : public Backbone::IdentifiedAsset, public virtual ICreator {
public:
    using ICreator::Create;
    std::unique_ptr<IContent> Create() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Backbone::IdentifiedAsset::DescribeFields(f);
    }

protected:
    Creator() = default;
    /// A new content of this creator's kind, with no model set.
    virtual std::unique_ptr<IContent> CreateConcreteInstance() const = 0;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
