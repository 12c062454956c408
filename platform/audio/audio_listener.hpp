#pragma once

#include "platform/scene/component.hpp"

namespace Platform {

/// Where the scene is heard from (the node's pose); one per scene, the last enabled one
/// counts. Its volume (clamped to 0..1) scales every source.
class AudioListener : public Component {
public:
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_volume", &AudioListener::_volume);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1.0f;
};

}  // namespace Platform
