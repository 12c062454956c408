#pragma once

#include <memory>

#include "backbone/users/components/user_component_creator.hpp"

namespace Internal::Scripts::Farm {

/// Makes a `FarmComponent`; it has no settings of its own.
class FarmComponentCreator : public Tavrin::Kestrel::Backbone::Users::Components::UserComponentCreator {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
    }

protected:
    std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override;
};

}  // namespace Internal::Scripts::Farm
