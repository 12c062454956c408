/*
 * Drives the OpenAL output path through a device that writes a wave file, covering a device that
 * cannot be opened and then real playback. A namespace-scope object prepares a temporary folder
 * and two environment variables before the test bodies run, and removes the folder at exit. The
 * playback test gives the opened backend to the scene's audio system but keeps a reference to it,
 * so that it can compare what a source reports with what the device is doing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/synthesized_audio_clip.hpp"
#include "platform/audio_al/openal_audio_backend.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

namespace {

namespace fs = std::filesystem;

/// OpenAL Soft's file-writing device stands in for a sound card, so that the real output
/// path runs on machines without one. Set before the library first starts.
struct WaveFileDevice {
    WaveFileDevice() {
        // The process id keeps the folders of test processes that run at the same time apart.
        folder = fs::temp_directory_path() / ("kestrel_openal_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream config(folder / "alsoft.conf");
        config << "[general]\ndrivers = wave\n[wave]\nfile = " << (folder / "out.wav").string() << "\n";
        // Closing flushes the text to disk before the variables below point the library at it.
        config.close();
        ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").string().c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveFileDevice() {
        // The overload that takes an error code is used because an exception leaving a destructor
        // would end the process.
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
};
const WaveFileDevice waveFileDevice;

SynthesizedAudioClip& Tone(SynthesizedAudioClip& clip, float length) {
    SynthVoice voice;
    voice.frequency = 440.0f;
    SynthRecipe recipe;
    recipe.length = length;
    recipe.sampleRate = 22050;
    recipe.voices = {voice};
    clip.SetRecipe(recipe);
    return clip;
}

}  // namespace

TEST(OpenAlOutput, NoSuchDeviceRunsSilentWithOneInfoLine) {
    SceneContext context{0.1};
    EXPECT_FALSE(OpenAudioOutput(context.GetScene(), "no such sound device"));
    // The repeated call is what proves the message is logged once: the log must still hold a
    // single line.
    EXPECT_FALSE(OpenAudioOutput(context.GetScene(), "no such sound device"));
    EXPECT_EQ(context.Logs().Infos(), std::vector<std::string>{AudioSystem::kNoDeviceMessage});
    EXPECT_TRUE(context.Logs().Errors().empty());
    EXPECT_EQ(AudioSystem::Of(context.GetScene()).Backend(), nullptr);
}

TEST(OpenAlOutput, SourcesPlayLoopAndStopOnTheDevice) {
    SceneContext context{0.1};
    auto opened = OpenAlAudioBackend::Open();
    ASSERT_NE(opened, nullptr) << "the wave file device did not open";
    // Bound before the move below, because the test goes on querying the device after `opened` has
    // given up ownership.
    OpenAlAudioBackend& device = *opened;
    AudioSystem::Of(context.GetScene()).SetBackend(std::move(opened));

    SynthesizedAudioClip clip;
    Tone(clip, 0.5f);
    auto& music = context.GetScene().CreateObject("music").AddComponent<AudioSource>();
    music.SetClip(&clip);
    music.SetChannel(AudioChannel::Music);
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(device.DeviceIsPlaying(music));
    // Twelve steps of 0.1 make 1.2 against a clip of 0.5, so a source that did not loop would have
    // ended by now.
    context.Step(12);  // past the clip's length: it loops on
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(device.DeviceIsPlaying(music));
    AudioSystem::Of(context.GetScene()).Mixer().SetOn(AudioChannel::Music, false);
    EXPECT_TRUE(device.DeviceIsPlaying(music));  // silenced, not stopped
    music.Stop();
    EXPECT_FALSE(device.DeviceIsPlaying(music));

    // A clip without samples plays silent on the device, said once.
    AudioClip named("unmade", 0.2f);
    music.SetClip(&named);
    music.Play();
    // A second start of the same clip must not add a second info line.
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(device.DeviceIsPlaying(music));
    EXPECT_EQ(context.Logs().Infos(),
              std::vector<std::string>{"Audio clip 'unmade' has no samples: it plays silent"});
    EXPECT_TRUE(context.Logs().Errors().empty());
}
