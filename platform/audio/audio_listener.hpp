#pragma once

#include "platform/scene/component.hpp"

namespace Platform {

/// Where the scene is heard from (the node's pose); one per scene. Its volume scales every
/// source (a sound backend multiplies it in).
class AudioListener : public Component {
public:
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_volume", &AudioListener::_volume);
    }

private:
    float _volume = 1.0f;
};

}  // namespace Platform
