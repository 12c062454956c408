/*
 * Checks playback, mixing and volume control without a sound device. HeadlessAudioBackend renders
 * samples on request, so tests read gains and positions straight from the output. Two clocks are
 * involved: stepping the scene advances a source's time, while Mix advances the backend's voices.
 * A test may move one without the other. The mixer's settings can change during play and affect
 * the next block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

namespace {

/// A scene with the headless backend installed and two looping sources, one per channel, whose
/// clips hold a constant level, so that a mixed sample reads back the gain.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        // The output rate equals the clips' rate, so at pitch 1 one output sample is one clip
        // sample.
        auto owned = std::make_unique<HeadlessAudioBackend>(audio, 1000);
        // Taken before the backend is moved into the audio system, which then owns it. The pointer
        // is good only until another backend replaces this one.
        output = owned.get();
        audio.SetBackend(std::move(owned));
        effectsClip.SetSamples(std::vector<float>(1000, 0.5f), 1000);
        musicClip.SetSamples(std::vector<float>(1000, 0.25f), 1000);
        effects.SetClip(&effectsClip);
        music.SetClip(&musicClip);
        music.SetChannel(AudioChannel::Music);
        effects.SetLoop(true);
        music.SetLoop(true);
    }
    /// The level of the next block of mixed output (its loudest sample).
    float Level() {
        // Mixing moves the voices on by 100 samples, so calling this also changes where later
        // blocks begin.
        std::vector<float> block(100);
        output->Mix(block);
        float loudest = 0.0f;
        for (float sample : block)
            loudest = std::max(loudest, std::fabs(sample));
        return loudest;
    }

    SceneContext context{0.1};
    AudioSystem& audio = AudioSystem::Of(context.GetScene());
    HeadlessAudioBackend* output = nullptr;
    AudioClip effectsClip{"hit", 1.0f};
    AudioClip musicClip{"tune", 1.0f};
    AudioSource& effects = context.GetScene().CreateObject("fx").AddComponent<AudioSource>();
    AudioSource& music = context.GetScene().CreateObject("music").AddComponent<AudioSource>();
};

struct GainCase {
    float master;
    bool masterOn;
    float channel;
    bool channelOn;
    float gain;
};

}  // namespace

TEST(AudioMixer, GainIsMasterTimesChannelClampedAndZeroWhenEitherIsOff) {
    // Each factor is clamped before multiplying: 2.5 with 0.5 gives 1 * 0.5 = 0.5, not 1.25 cut to
    // 1. A NaN volume counts as zero.
    const GainCase cases[] = {
        {1.0f, true, 1.0f, true, 1.0f},  {0.5f, true, 0.8f, true, 0.4f}, {0.5f, false, 0.8f, true, 0.0f},
        {0.5f, true, 0.8f, false, 0.0f}, {2.5f, true, 0.5f, true, 0.5f}, {0.5f, true, -1.0f, true, 0.0f},
        {NAN, true, 1.0f, true, 0.0f},   {1.0f, true, 3.0f, true, 1.0f},
    };
    for (const auto& c : cases) {
        AudioMixer mixer;
        mixer.SetMasterVolume(c.master);
        mixer.SetMasterOn(c.masterOn);
        mixer.SetVolume(AudioChannel::Music, c.channel);
        mixer.SetOn(AudioChannel::Music, c.channelOn);
        EXPECT_FLOAT_EQ(mixer.Gain(AudioChannel::Music), c.gain)
            << c.master << " " << c.masterOn << " " << c.channel << " " << c.channelOn;
        // The Effects channel keeps its defaults, so its gain is the master's alone and must not
        // react to the Music settings.
        EXPECT_FLOAT_EQ(mixer.Gain(AudioChannel::Effects), c.masterOn ? AudioMixer::Clamp01(c.master) : 0.0f);
        // Stored as given: the clamp happens only where the gain is applied.
        if (!std::isnan(c.master)) {
            // NaN is left out because it compares unequal even to itself.
            EXPECT_EQ(mixer.MasterVolume(), c.master);
        }
        EXPECT_EQ(mixer.Volume(AudioChannel::Music), c.channel);
    }
}

TEST_F(MixerTest, OutputLevelFollowsTheVolumesWhilePlaying) {
    effects.Play();
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    audio.Mixer().SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    audio.Mixer().SetVolume(AudioChannel::Effects, 0.5f);
    EXPECT_FLOAT_EQ(Level(), 0.125f);
    effects.SetVolume(0.5f);
    // Clip level, master, channel and source volume multiply: 0.5 * 0.5 * 0.5 * 0.5 = 0.0625.
    EXPECT_FLOAT_EQ(Level(), 0.0625f);
    audio.Mixer().SetVolume(AudioChannel::Effects, 4.0f);  // clamped to 1 when applied
    EXPECT_FLOAT_EQ(Level(), 0.125f);
    EXPECT_EQ(audio.Mixer().Volume(AudioChannel::Effects), 4.0f);
}

TEST_F(MixerTest, ChannelsAreSeparateAndOffSilencesThem) {
    effects.Play();
    music.Play();
    // Voices add up: 0.5 from the effects and 0.25 from the music.
    EXPECT_FLOAT_EQ(Level(), 0.75f);
    audio.Mixer().SetOn(AudioChannel::Effects, false);
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    audio.Mixer().SetVolume(AudioChannel::Music, 0.5f);
    EXPECT_FLOAT_EQ(Level(), 0.125f);
    audio.Mixer().SetOn(AudioChannel::Effects, true);
    audio.Mixer().SetMasterOn(false);
    EXPECT_EQ(Level(), 0.0f);
    // Off is silence, not stopping: the sources still play and come back when switched on.
    EXPECT_TRUE(effects.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    audio.Mixer().SetMasterOn(true);
    // The earlier settings survive being switched off: 0.5 at full volume plus 0.25 at half makes
    // 0.625.
    EXPECT_FLOAT_EQ(Level(), 0.625f);
}

TEST_F(MixerTest, ListenerVolumeScalesEverySource) {
    auto& listener = context.GetScene().CreateObject("ears").AddComponent<AudioListener>();
    effects.Play();
    listener.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    // A listener on an inactive object no longer counts, so the level goes back to full.
    listener.Owner().SetActive(false);
    EXPECT_FLOAT_EQ(Level(), 0.5f);
}

TEST_F(MixerTest, LoopingSourceKeepsPlayingAcrossFramesAndAStoppedOneFallsSilent) {
    effects.Play();
    context.Step(25);  // 2.5 loops of the one-second clip
    EXPECT_TRUE(effects.IsPlaying());
    EXPECT_NEAR(effects.Time(), 0.5f, 1e-4f);
    // 2500 samples from a clip of 1000 make the voice wrap twice. If it ended, the last sample
    // would be 0.
    std::vector<float> block(2500);  // the backend's voice loops too
    output->Mix(block);
    EXPECT_FLOAT_EQ(block.back(), 0.5f);
    effects.Stop();
    EXPECT_FALSE(effects.IsPlaying());
    // Stop drops the voice at once, with no step in between.
    EXPECT_EQ(output->VoiceCount(), 0u);
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_TRUE(audio.Playing().empty());
}

TEST_F(MixerTest, OneShotReportsNotPlayingAfterItsClipEnds) {
    effects.SetLoop(false);
    effects.Play();
    context.Step(9);
    EXPECT_TRUE(effects.IsPlaying());
    // The tenth step of 0.1 s reaches the clip's one-second length and ends play.
    context.Step();
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_TRUE(audio.Playing().empty());
    // Mixed on its own, the voice ends with its samples.
    effects.Play();
    // Here only the backend moves. The clip fills samples 0 to 999, the rest of the block is
    // silent and the voice is removed.
    std::vector<float> block(1200);
    output->Mix(block);
    EXPECT_FLOAT_EQ(block[999], 0.5f);
    EXPECT_EQ(block[1000], 0.0f);
    EXPECT_EQ(output->VoiceCount(), 0u);
}

TEST_F(MixerTest, PitchResamplesAndALateBackendPicksUpWhatPlays) {
    std::vector<float> ramp(1000);
    // On this ramp a sample's value is its time in seconds, so the output tells which part of the
    // clip is being played.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 1000.0f;
    effectsClip.SetSamples(ramp, 1000);
    effects.SetPitch(2.0f);
    effects.Play();
    std::vector<float> block(3);
    output->Mix(block);
    // Output sample 2 is clip sample 4, hence 0.004.
    EXPECT_FLOAT_EQ(block[2], 0.004f);  // two clip samples per output sample

    // Installing another backend while sources play hands them over at their time.
    context.Step(2);  // 0.2 s at double speed: 0.4 s into the clip
    auto next = std::make_unique<HeadlessAudioBackend>(audio, 1000);
    HeadlessAudioBackend& late = *next;
    auto previous = audio.SetBackend(std::move(next));
    // The outgoing backend is handed back to the caller with its voices already removed.
    EXPECT_EQ(static_cast<HeadlessAudioBackend&>(*previous).VoiceCount(), 0u);
    late.Mix(block);
    // The new voice starts from the source's game time, not from the three samples the old backend
    // had mixed.
    EXPECT_NEAR(block[0], 0.4f, 1e-4f);
}

TEST_F(MixerTest, PausedSoundHoldsItsPlaceAndALateBackendStartsHeld) {
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 1000.0f;
    effectsClip.SetSamples(ramp, 1000);
    effects.Play();
    std::vector<float> block(100);
    output->Mix(block);
    audio.SetPaused(true);
    // Two blocks are mixed during the pause. If they moved the voice, play would go on from sample
    // 300 and not from sample 100.
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_EQ(Level(), 0.0f);
    audio.SetPaused(false);
    output->Mix(block);
    EXPECT_FLOAT_EQ(block[0], 0.1f);  // went on where it held

    audio.SetPaused(true);
    auto late = std::make_unique<HeadlessAudioBackend>(audio, 1000);
    HeadlessAudioBackend& held = *late;
    // The former backend that this call returns is not kept, so from here on the test uses the new
    // one and no longer the fixture's pointer.
    audio.SetBackend(std::move(late));
    held.Mix(block);
    // The ramp's first sample is 0 even when playing, so a later one is tested to tell held from
    // running.
    EXPECT_EQ(block[50], 0.0f);
    audio.SetPaused(false);
    held.Mix(block);
    EXPECT_GT(block[50], 0.0f);
}

TEST(AudioOutput, NoDeviceRunsSilentAndSaysSoOnce) {
    SceneContext context{0.1};
    auto& audio = AudioSystem::Of(context.GetScene());
    // An empty pointer from the factory means that there is no device to open.
    auto noDevice = [] { return std::unique_ptr<AudioBackend>(); };
    EXPECT_FALSE(audio.OpenOutput(noDevice));
    EXPECT_FALSE(audio.OpenOutput(noDevice));
    // Two failed attempts leave a single message, logged as information and not as an error.
    EXPECT_EQ(context.Logs().Infos(), std::vector<std::string>{AudioSystem::kNoDeviceMessage});
    EXPECT_TRUE(context.Logs().Errors().empty());
    EXPECT_EQ(audio.Backend(), nullptr);

    // The scene behaves the same without sound: sources still play on game time.
    AudioClip clip("tap", 0.2f);
    auto& source = context.GetScene().CreateObject("tap").AddComponent<AudioSource>();
    source.SetClip(&clip);
    source.Play();
    audio.Resume();
    EXPECT_TRUE(source.IsPlaying());
    // Two steps of 0.1 s cover the clip's 0.2 s length, which alone sets the end because the clip
    // has no samples.
    context.Step(2);
    EXPECT_FALSE(source.IsPlaying());

    EXPECT_TRUE(audio.OpenOutput([&] { return std::make_unique<HeadlessAudioBackend>(audio); }));
    EXPECT_NE(audio.Backend(), nullptr);
    // Opening a backend later adds no entry: the one message is still the earlier notice.
    EXPECT_EQ(context.Logs().Entries().size(), 1u);
}
