/*
 * Runs the applier in a small scene and checks that the profile's volumes and on/off switches
 * arrive as gains in the audio mixer. A value starts in the settings of the carrier's current
 * user, passes through the applier and is read back per channel. Tests call Load to build the
 * scene and then step it, since the music does not start before the first frame. After that a
 * changed setting shows at once, whereas a replaced user is given a frame to be noticed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/register_types.hpp"
#include "backbone/users/components/audio_settings_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/audio/audio_settings_applier.hpp"
#include "game/audio/register_game_audio_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "tests/support/scene_context.hpp"

using Platform::AudioChannel;
using Platform::AudioSource;
using Platform::AudioSystem;
using Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;
using Tavrin::Kestrel::Backbone::Users::UserCarrier;
using Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent;

namespace {

// These ids must match the ones in the asset files: the constructor finds the carrier by the
// first, and the scene text names the music clip by the second.
const std::string kCarrier = "83412cd4-5bb7-482a-a366-e10c8bd904d7";
const std::string kMusicClip = "2de5312d-9b25-48d0-8c0f-4e784b116c42";

/// The shipped profile and sound bank, and a scene whose "Audio" object holds the music source
/// and the applier, as the farm scene does; the headless backend stands in for a device.
class AudioSettingsApplierTest : public ::testing::Test {
protected:
    // The asset files name their classes as text in _type, so the types are registered before the
    // folders are read.
    AudioSettingsApplierTest() {
        Kestrel::Backbone::RegisterBackboneTypes();
        Internal::Scripts::Audio::RegisterGameAudioTypes();
        assets.LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/profile");
        assets.LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/audio");
        carrier = assets.Find<UserCarrier>(kCarrier);
        audio.SetBackend(std::make_unique<Platform::HeadlessAudioBackend>(audio));
    }
    // The argument is pasted into the JSON as it stands, so callers add the quotes around a guid
    // themselves and can pass a bare null for no carrier. The music pointer stays null until this
    // has run.
    void Load(const std::string& carrierGuid) {
        std::string text = R"({"objects": [{"name": "Audio", "components": [)"
                           R"({"_type": "AudioSource", "_clip": ")" +
                           kMusicClip + R"("}, {"_type": "AudioSettingsApplier", "_userCarrier": )" +
                           carrierGuid + R"(, "_music": "Audio:AudioSource"}]}]})";
        Platform::SceneLoader(&assets).Load(context.GetScene(), "audio.scene.json", text);
        music = context.GetScene().FindComponent<AudioSource>();
    }
    // Looks up the current user on every call, so after a carrier reset it returns the new
    // profile's settings, while a reference taken earlier still means the old ones. It needs a
    // profile that has audio settings.
    AudioSettingsComponent& Settings() { return carrier->Current()->GetComponent<AudioSettingsComponent>(); }
    float Gain(AudioChannel channel) const { return audio.Mixer().Gain(channel); }

    // Declared ahead of audio, whose initialiser asks for this scene's audio system. The argument
    // is the frame length in seconds.
    KestrelTest::SceneContext context{0.1};
    Platform::AssetDatabase assets;
    UserCarrier* carrier = nullptr;
    AudioSystem& audio = AudioSystem::Of(context.GetScene());
    AudioSource* music = nullptr;
};

}  // namespace

TEST_F(AudioSettingsApplierTest, MusicStartsLoopingOnTheMusicChannelAtTheProfilesVolumes) {
    // Set before the scene exists, so the gain of 0.5 below shows that the applier reads the
    // starting values and does not just wait for changes.
    Settings().MusicVolume().SetValue(0.5f);
    Load("\"" + kCarrier + "\"");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsPlaying());  // not before the scene starts
    context.Step();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->Channel(), AudioChannel::Music);
    EXPECT_FLOAT_EQ(audio.GainOf(*music), 0.5f);
    context.RunFor(12.0);  // longer than the track: it loops on
    EXPECT_TRUE(music->IsPlaying());
    context.GetScene().ApplicationPause(true);  // the phone goes in the pocket: sound holds
    EXPECT_TRUE(audio.Paused());
    context.GetScene().ApplicationPause(false);
    EXPECT_FALSE(audio.Paused());
    EXPECT_TRUE(context.Logs().Entries().empty());
}

TEST_F(AudioSettingsApplierTest, EveryCellChangeReachesTheMixerAndStorageKeepsWhatWasWritten) {
    Load("\"" + kCarrier + "\"");
    context.Step();
    auto& settings = Settings();
    settings.MasterVolume().SetValue(0.5f);
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Effects), 0.5f);
    // A channel's gain is the master volume times its own: 0.5 x 0.4 = 0.2 for effects, while
    // music stays at 0.5 x 1.
    settings.SfxVolume().SetValue(0.4f);
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Effects), 0.2f);
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Music), 0.5f);
    settings.SfxState().SetValue(false);
    EXPECT_EQ(Gain(AudioChannel::Effects), 0.0f);
    settings.MusicState().SetValue(false);
    EXPECT_EQ(Gain(AudioChannel::Music), 0.0f);
    EXPECT_TRUE(music->IsPlaying());  // off is silence, the track goes on
    settings.MusicState().SetValue(true);
    settings.MusicVolume().SetValue(2.5f);
    // A negative master counts as 0, so the gain ends at silence and not at a negative number.
    settings.MasterVolume().SetValue(-1.0f);
    EXPECT_EQ(Gain(AudioChannel::Music), 0.0f);
    settings.MasterVolume().SetValue(1.0f);
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Music), 1.0f);  // 2.5 is applied as 1
    EXPECT_EQ(settings.MusicVolume().Value(), 2.5f);   // and kept as written
    EXPECT_EQ(audio.Mixer().Volume(AudioChannel::Music), 2.5f);
    // Music is switched on with a gain of 1 at this point, so its drop to 0 comes from the master
    // switch alone.
    settings.MasterState().SetValue(false);
    EXPECT_EQ(Gain(AudioChannel::Music), 0.0f);
    EXPECT_EQ(Gain(AudioChannel::Effects), 0.0f);
}

TEST_F(AudioSettingsApplierTest, ALoadedSaveAndANewProfileAreFollowed) {
    Load("\"" + kCarrier + "\"");
    context.Step();
    AudioSettingsComponent::AudioSettingsState saved;
    saved.masterVolume = 0.8f;
    saved.musicVolume = 0.25f;
    saved.sfxState = false;
    // Paste writes into the live settings, and the mixer follows without a frame in between: 0.8 x
    // 0.25 = 0.2 for music, and 0 for effects because their switch is off.
    saved.Paste(Settings(), *assets.First<MainContentList>());
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Music), 0.2f);
    EXPECT_EQ(Gain(AudioChannel::Effects), 0.0f);

    auto& old = Settings();
    // The shared pointer keeps the old user alive past the reset; without it the reference above
    // would dangle when it is written to below.
    auto keepOld = carrier->Current();
    carrier->Reset();  // a fresh profile at the creator's values
    // Gives the applier a frame to move from the old user's settings to the new one's.
    context.Step();
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Music), 1.0f);
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Effects), 1.0f);
    old.MasterVolume().SetValue(0.1f);  // the dropped profile no longer drives the mixer
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Music), 1.0f);
    // The counterpart of the check above: the new profile has to be connected, not just the old
    // one cut off.
    Settings().MasterVolume().SetValue(0.5f);
    EXPECT_FLOAT_EQ(Gain(AudioChannel::Music), 0.5f);
}

TEST_F(AudioSettingsApplierTest, WithoutACarrierTheMusicPlaysAtFullAndTheMistakeIsLogged) {
    Load("null");
    context.Step();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(audio.GainOf(*music), 1.0f);
    // Comparing the whole list also proves that the mistake is logged exactly once.
    EXPECT_EQ(context.Logs().Errors(),
              std::vector<std::string>{"AudioSettingsApplier on 'Audio': field '_userCarrier' names no user "
                                       "carrier; the volumes stay at full"});
}

TEST_F(AudioSettingsApplierTest, AProfileWithoutAudioSettingsSaysSoOnce) {
    // A user creator with an empty component list, so its users have no audio settings to find.
    assets.LoadDocuments(
        {{"bare_user.asset.json",
          R"({"_type": "UserCreator", "_id": {"_guid": "u-bare"}, "_componentCreators": []})"},
         {"bare_carrier.asset.json",
          R"({"_type": "UserCarrier", "_id": {"_guid": "c-bare"}, "_defaultUser": "u-bare"})"}});
    carrier = assets.Find<UserCarrier>("c-bare");
    Load("\"c-bare\"");
    context.Step();
    // The second user lacks the settings too, so this would bring a second message if the applier
    // reported once per user. The single line expected below is an info, not an error.
    carrier->Reset();
    context.Step(2);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(context.Logs().Infos(),
              std::vector<std::string>{"The profile has no audio settings; the volumes stay at full"});
    EXPECT_TRUE(context.Logs().Errors().empty());
}
