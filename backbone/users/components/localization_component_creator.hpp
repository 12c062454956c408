#pragma once

#include <memory>

#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Makes a `LocalizationComponent`. "_shouldForceLanguageChange": whether remembering a locale
/// (and so loading the profile) also makes the localization system select it.
class LocalizationComponentCreator : public UserComponentCreator {
public:
    bool ShouldForceLanguageChange() const { return _shouldForceLanguageChange; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
        f.Add("_shouldForceLanguageChange", &LocalizationComponentCreator::_shouldForceLanguageChange);
    }

protected:
    std::unique_ptr<BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    bool _shouldForceLanguageChange = false;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
