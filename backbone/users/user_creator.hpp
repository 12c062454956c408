/*
 * Holds the ordered list of component creators from which a profile is built; User walks it when
 * its model is set.
 */
#pragma once

#include <memory>
#include <vector>

#include "backbone/contents/creator.hpp"
#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Kestrel::Backbone::Users {

/// Creator of the user; "_componentCreators" lists the profile's components in order.
class UserCreator : public BackBone::Contents::Creator {
public:
    const std::vector<Components::UserComponentCreator*>& ComponentCreators() const {
        return _componentCreators;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
        f.Add("_componentCreators", &UserCreator::_componentCreators);
    }

protected:
    std::unique_ptr<BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    // The order matters: a component can reach only siblings listed before it when its user is
    // assigned. A null entry makes User::MakeComponents throw.
    std::vector<Components::UserComponentCreator*> _componentCreators;
};

}  // namespace Tavrin::Kestrel::Backbone::Users
