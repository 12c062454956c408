#pragma once

#include <memory>

#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial {

/// Makes a `TutorialComponent`; it has no settings of its own.
class TutorialComponentCreator : public UserComponentCreator {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
    }

protected:
    std::unique_ptr<BackBone::Contents::IContent> CreateConcreteInstance() const override;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial
