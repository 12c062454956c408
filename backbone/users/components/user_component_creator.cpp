/*
 * Decides whether a component's stored state may be applied yet, by matching the creators it
 * requires against the models of the components already loaded. With no requirements the answer is
 * true.
 */
#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

bool UserComponentCreator::CanLoad(LoadedComponents loadedComponents) const {
    for (const UserComponentCreator* required : _requiredComponents) {
        const BackBone::Contents::ICreator* requiredCreator = required;
        bool loaded = false;
        for (const IUserComponent* component : loadedComponents) {
            // Models are compared by address; a null entry in the required list matches nothing,
            // so the answer stays false.
            if (component && requiredCreator && component->Model() == requiredCreator) {
                loaded = true;
                break;
            }
        }
        if (!loaded) return false;
    }
    return true;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
