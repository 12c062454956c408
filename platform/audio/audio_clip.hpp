#pragma once

#include <string>

#include "platform/assets/data_asset.hpp"

namespace Platform {

/// A sound, named for the sound backend (which finds its file by `Name()`), with its length
/// so that headless play knows when it ends.
class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length) {}

    const std::string& Name() const { return _name; }
    /// Seconds.
    float Length() const { return _length; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_name", &AudioClip::_name);
        f.Add("_length", &AudioClip::_length);
    }

private:
    std::string _name;
    float _length = 1.0f;
};

}  // namespace Platform
