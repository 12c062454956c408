#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/data_asset.hpp"

namespace Platform {

/// A sound, with its length so that headless play knows when it ends. It carries its mono
/// samples (-1..1 at `SampleRate()`) when it has them, as made by code (a synthesized clip);
/// a clip without samples is silent on every backend.
class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length) {}

    const std::string& Name() const { return _name; }
    /// Seconds.
    float Length() const { return _length; }

    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    /// Changes with every `SetSamples`, unique in the process: backends key their copies of
    /// the samples by it (0 without samples).
    std::uint64_t SamplesSerial() const { return _serial; }
    /// Gives the clip its samples; its length becomes theirs.
    void SetSamples(std::vector<float> samples, int sampleRate);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_name", &AudioClip::_name);
        f.Add("_length", &AudioClip::_length);
    }

protected:
    void SetLength(float length) { _length = length; }

private:
    std::string _name;
    float _length = 1.0f;
    std::vector<float> _samples;
    int _sampleRate = 0;
    std::uint64_t _serial = 0;
};

}  // namespace Platform
