/*
 * Carries the authored starting values for the audio channels. The component copies them into its
 * cells when its model is set, and from then on the player's changes live in the cells and leave
 * this creator untouched.
 */
#pragma once

#include <memory>

#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Makes an `AudioSettingsComponent` and gives it its initial volumes and channel switches.
class AudioSettingsComponentCreator : public UserComponentCreator {
public:
    // Passed on as authored, with no clamping: 1.5 is returned as 1.5.
    float InitialMasterVolume() const { return _initialMasterVolume; }
    bool InitialMasterState() const { return _initialMasterState; }
    float InitialSfxVolume() const { return _initialSfxVolume; }
    bool InitialSfxState() const { return _initialSfxState; }
    float InitialMusicVolume() const { return _initialMusicVolume; }
    bool InitialMusicState() const { return _initialMusicState; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        // The base's fields are described first, then these six. The quoted names are the keys of
        // the authored record, so renaming one stops existing records from matching it.
        UserComponentCreator::DescribeFields(f);
        f.Add("_initialMasterVolume", &AudioSettingsComponentCreator::_initialMasterVolume);
        f.Add("_initialMasterState", &AudioSettingsComponentCreator::_initialMasterState);
        f.Add("_initialSfxVolume", &AudioSettingsComponentCreator::_initialSfxVolume);
        f.Add("_initialSfxState", &AudioSettingsComponentCreator::_initialSfxState);
        f.Add("_initialMusicVolume", &AudioSettingsComponentCreator::_initialMusicVolume);
        f.Add("_initialMusicState", &AudioSettingsComponentCreator::_initialMusicState);
    }

protected:
    std::unique_ptr<BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    // These defaults equal the starting values of the component's cells, so a creator left
    // unfilled gives volume 1 and switched on for each channel.
    float _initialMasterVolume = 1.0f;
    bool _initialMasterState = true;
    float _initialSfxVolume = 1.0f;
    bool _initialSfxState = true;
    float _initialMusicVolume = 1.0f;
    bool _initialMusicState = true;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
