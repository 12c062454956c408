/*
 * Drives an audio source through a scene stepped 0.1 s at a time and checks both its own state and
 * what it tells the backend. Each start, stop or change reaches a recording backend, which appends
 * a line to a shared recorder. The tests compare that list whole, so an extra or missing
 * notification fails as surely as a wrong one.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(Recorder& recorder) : _recorder(recorder) {}
    void Started(AudioSource& source) override { _recorder.Add("start " + source.ClipName()); }
    void Stopped(AudioSource& source) override { _recorder.Add("stop " + source.ClipName()); }
    void Changed(AudioSource& source) override { _recorder.Add("change " + source.ClipName()); }

private:
    Recorder& _recorder;
};

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        AudioSystem::Of(context.GetScene()).SetBackend(std::make_unique<RecordingBackend>(played));
        source.SetClip(&saw);
    }
    // Members are destroyed in reverse order, so the recorder and the clip outlive the scene whose
    // backend and source refer to them.
    Recorder played;
    AudioClip saw{"saw", 0.5f};
    SceneContext context{0.1};
    AudioSource& source = context.GetScene().CreateObject("saw").AddComponent<AudioSource>();
};

}  // namespace

TEST_F(AudioTest, ClipPlaysForItsLengthThenStops) {
    EXPECT_EQ(source.ClipName(), "saw");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    context.Step(4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.4f, 1e-5f);
    // Four steps reach 0.4 s of the 0.5 s clip; the fifth reaches its end and stops it.
    context.Step();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(played.Entries(), (std::vector<std::string>{"start saw", "stop saw"}));
}

TEST_F(AudioTest, LoopingPlaysUntilStoppedAndPlayRestarts) {
    source.SetLoop(true);
    source.Play();
    context.Step(12);
    EXPECT_TRUE(source.IsPlaying());
    // Twelve steps make 1.2 s, which is two full passes of 0.5 s plus 0.2 s.
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    // Play on a playing source rewinds it and reports a second start with no stop between; the
    // second Stop below reports nothing.
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    source.SetVolume(0.5f);
    source.Stop();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(played.Entries(),
              (std::vector<std::string>{"start saw", "start saw", "change saw", "stop saw"}));
}

TEST_F(AudioTest, DisabledSourceDoesNotPlayAndDisablingStops) {
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(context.Logs().HasInfo("Can not play a disabled audio source"));
    EXPECT_TRUE(context.Logs().Errors().empty());
    source.SetEnabled(true);
    source.Play();
    // Deactivating the owning object stops playback just as disabling the component would.
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(played.Entries(), (std::vector<std::string>{"start saw", "stop saw"}));
}

TEST_F(AudioTest, NoClipPlaysNothingAndChangingTheClipStopsTheOldOne) {
    AudioClip drop{"drop", 1.0f};
    source.Play();
    source.SetClip(&drop);
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.ClipName(), "");
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndHeadlessNeedsNoBackend) {
    AudioSystem::Of(context.GetScene()).SetBackend(nullptr);
    auto& object = context.GetScene().CreateObject("music");
    // The object is inactive while the clip and the flag are set, so activating it is what starts
    // playback.
    object.SetActive(false);
    auto& music = object.AddComponent<AudioSource>();
    music.SetClip(&saw);
    music.SetPlayOnAwake(true);
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    // Time still advances without a backend: five steps finish the 0.5 s clip.
    context.Step(5);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(played.Entries().empty());
}
