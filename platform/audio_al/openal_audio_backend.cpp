#include "platform/audio_al/openal_audio_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"

#ifdef __EMSCRIPTEN__
// Emscripten's OpenAL has the device pause extension built in (alcGetProcAddress hands out
// these two for it).
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
#endif

namespace Platform {
namespace {

using DeviceCall = void (*)(ALCdevice*);

/// The device pause extension's call (alcDevicePauseSOFT or alcDeviceResumeSOFT), or null.
DeviceCall PauseCall(ALCdevice* device, bool pause) {
#ifdef __EMSCRIPTEN__
    // Named directly: alcGetProcAddress's table of every OpenAL function would bring them all
    // into the download.
    (void)device;
    return pause ? &emscripten_alcDevicePauseSOFT : &emscripten_alcDeviceResumeSOFT;
#else
    return reinterpret_cast<DeviceCall>(
        alcGetProcAddress(device, pause ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
#endif
}

}  // namespace

struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::map<std::uint64_t, ALuint> buffers;       // by the clip's samples serial
    std::map<const AudioSource*, ALuint> sources;  // playing now
    std::vector<ALuint> idle;                      // made, free for reuse
    std::set<std::string> reportedClips;
    bool paused = false;

    ~Device() {
        if (context) {
            for (const auto& [owner, source] : sources) {
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
            if (!idle.empty()) alDeleteSources(static_cast<ALsizei>(idle.size()), idle.data());
            for (const auto& [serial, buffer] : buffers)
                alDeleteBuffers(1, &buffer);
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    /// The clip's samples as an OpenAL buffer; 0 when it has none or it can't be made.
    ALuint BufferFor(const AudioClip& clip) {
        if (clip.Samples().empty()) {
            if (reportedClips.insert(clip.Name()).second)
                Log::Info("Audio clip '" + clip.Name() + "' has no samples: it plays silent");
            return 0;
        }
        if (auto found = buffers.find(clip.SamplesSerial()); found != buffers.end()) return found->second;
        std::vector<std::int16_t> pcm(clip.Samples().size());
        std::transform(clip.Samples().begin(), clip.Samples().end(), pcm.begin(), [](float sample) {
            return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        });
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[clip.SamplesSerial()] = buffer;
        return buffer;
    }

    /// An OpenAL source for the audio source; 0 when the device has none left.
    ALuint SourceFor(const AudioSource& owner) {
        if (auto found = sources.find(&owner); found != sources.end()) return found->second;
        ALuint source = 0;
        if (!idle.empty()) {
            source = idle.back();
            idle.pop_back();
        } else {
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) return 0;
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
        sources[&owner] = source;
        return source;
    }

    static void Apply(ALuint source, AudioSource& owner) {
        alSourcef(source, AL_GAIN, AudioSystem::Of(owner.GetScene()).GainOf(owner));
        // OpenAL wants a pitch above 0; the engine plays a pitch of 0 as standing still.
        alSourcef(source, AL_PITCH, std::max(std::fabs(owner.Pitch()), 0.001f));
        alSourcei(source, AL_LOOPING, owner.Loop() ? AL_TRUE : AL_FALSE);
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char* deviceName) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(deviceName);
    if (!device->device) return nullptr;
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) return nullptr;
    if (const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER)) device->name = name;
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : _device(std::move(device)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

const std::string& OpenAlAudioBackend::DeviceName() const {
    return _device->name;
}

bool OpenAlAudioBackend::DeviceIsPlaying(const AudioSource& source) const {
    auto found = _device->sources.find(&source);
    if (found == _device->sources.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(found->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudioBackend::Started(AudioSource& source) {
    const AudioClip* clip = source.Clip();
    ALuint buffer = clip ? _device->BufferFor(*clip) : 0;
    if (!buffer) {
        Stopped(source);
        return;
    }
    ALuint al = _device->SourceFor(source);
    if (!al) return;  // every device source is busy: this one stays silent
    alSourceStop(al);
    alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
    Device::Apply(al, source);
    alSourcef(al, AL_SEC_OFFSET, std::clamp(source.Time(), 0.0f, clip->Length()));
    alSourcePlay(al);
}

void OpenAlAudioBackend::Stopped(AudioSource& source) {
    auto found = _device->sources.find(&source);
    if (found == _device->sources.end()) return;
    ALuint al = found->second;
    alSourceStop(al);
    alSourcei(al, AL_BUFFER, 0);
    _device->sources.erase(found);
    _device->idle.push_back(al);
}

void OpenAlAudioBackend::Changed(AudioSource& source) {
    auto found = _device->sources.find(&source);
    if (found != _device->sources.end()) Device::Apply(found->second, source);
}

void OpenAlAudioBackend::Resume() {
    if (_device->paused) return;  // the application's pause holds until it resumes
#ifdef __EMSCRIPTEN__
    // Emscripten's OpenAL resumes the page's suspended audio context when the device is
    // resumed after a pause, so a pause and a resume inside the gesture's handler unlock it.
    DeviceCall pause = PauseCall(_device->device, true);
    DeviceCall resume = PauseCall(_device->device, false);
    if (pause && resume) {
        pause(_device->device);
        resume(_device->device);
    }
#endif
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    _device->paused = paused;
    if (DeviceCall call = PauseCall(_device->device, paused)) call(_device->device);
}

bool OpenAudioOutput(Scene& scene, const char* deviceName) {
    return AudioSystem::Of(scene).OpenOutput(
        [deviceName]() -> std::unique_ptr<AudioBackend> { return OpenAlAudioBackend::Open(deviceName); });
}

}  // namespace Platform
