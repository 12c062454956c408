/*
 * Stores whether vibration starts on and creates the component that reads this value through its
 * model once that is set.
 */
#pragma once

#include <memory>

#include "backbone/users/components/user_component_creator.hpp"

namespace Orchardly::Game::Haptics {

/// Makes a `HapticsSettingsComponent` and gives it whether vibration starts on.
class HapticsSettingsComponentCreator
    : public Tavrin::Kestrel::Backbone::Users::Components::UserComponentCreator {
public:
    bool InitialVibration() const { return _initialVibration; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
        // The string is the name the value is stored under, separate from the member's own name,
        // so changing it affects existing data.
        f.Add("_initialVibration", &HapticsSettingsComponentCreator::_initialVibration);
    }

protected:
    std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    bool _initialVibration = true;
};

}  // namespace Orchardly::Game::Haptics
