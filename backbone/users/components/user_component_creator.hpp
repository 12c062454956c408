#pragma once

#include <vector>

#include "backbone/contents/creator.hpp"
#include "backbone/users/components/i_user_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Base of the creators of user components. "_requiredComponents" names the components whose
/// stored state must be applied before this component's.
class UserComponentCreator : public BackBone::Contents::Creator {
public:
    const std::vector<UserComponentCreator*>& RequiredComponents() const { return _requiredComponents; }

    /// True when every required creator is the model of some loaded component.
    bool CanLoad(LoadedComponents loadedComponents) const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
        f.Add("_requiredComponents", &UserComponentCreator::_requiredComponents);
    }

protected:
    UserComponentCreator() = default;

private:
    std::vector<UserComponentCreator*> _requiredComponents;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
