#pragma once

#include <memory>

#include "backbone/contents/content.hpp"
#include "backbone/contents/creator.hpp"

namespace Internal::Scripts::Items::Refiners {

class RefinerCreator;

/// A processing kind's content; it has no members of its own.
class Refiner : public Tavrin::Kestrel::BackBone::Contents::Content<RefinerCreator> {};

/// Names a kind of processing (slicing) that refinable fruit kinds accept.
class RefinerCreator : public Tavrin::Kestrel::BackBone::Contents::Creator {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
    }

protected:
    std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override {
        return std::make_unique<Refiner>();
    }
};

}  // namespace Internal::Scripts::Items::Refiners
