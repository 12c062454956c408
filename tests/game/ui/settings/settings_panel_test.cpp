/*
 * Drives the settings panel by taps, drags and typed text, and checks what arrives in the profile,
 * the labels, the audio mixer, the vibrator and the save file. A Session builds a small scene over
 * the shipped assets, and the fixture points saving at a temporary folder before any Session
 * exists. Restarting ends one Session, which saves, and then builds another that loads the same
 * file, so stored settings are seen as a new start of the game would see them. The demo scene's
 * test does without a Session and loads its scene from disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "backbone/users/components/audio_settings_component.hpp"
#include "backbone/users/components/localization_component.hpp"
#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/audio/register_game_audio_types.hpp"
#include "game/haptics/haptics_settings_component.hpp"
#include "game/register_types.hpp"
#include "game/ui/settings/audio_channel_control.hpp"
#include "game/ui/settings/language_list.hpp"
#include "game/ui/settings/language_option.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "game/ui/settings/settings_panel.hpp"
#include "game/ui/settings/toggle_switch.hpp"
#include "game/ui/settings/vibration_control.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/core/files.hpp"
#include "platform/input/haptics.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/input/text_input.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/support/haptics_recorder.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using namespace Internal::Scripts::UI::Settings;
using Platform::AudioChannel;
using Tavrin::Kestrel::Backbone::Users::UserCarrier;
using Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent;
using Tavrin::Kestrel::Backbone::Users::Components::LocalizationComponent;
using Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent;

const std::string kSource = KESTREL_SOURCE_DIR;
// Used both to look up the carrier and, twice, in the scene text below. The user manager, the
// audio settings applier and the tests therefore all work on the same user.
const std::string kCarrier = "83412cd4-5bb7-482a-a366-e10c8bd904d7";
// The music clip the scene's audio source refers to. It has to be among the loaded audio assets,
// or Peak() would have nothing to hear.
const std::string kMusicClip = "2de5312d-9b25-48d0-8c0f-4e784b116c42";

/// The shipped profile, locales, sound bank and UI templates, and a farm-like scene: the user
/// manager (saving into a temporary data folder), the music with the audio settings applier,
/// and a canvas holding the gear, the nickname tag and the settings panel as the farm drops
/// them in. The headless backend stands in for a device.
class Session {
public:
    // Sets things up in order of need: types, then assets and templates, then the audio backend,
    // then the scene whose components use them all.
    Session() {
        Orchardly::Game::RegisterGameTypes();
        Internal::Scripts::Audio::RegisterGameAudioTypes();
        for (const char* folder : {"/assets/profile", "/assets/localization", "/assets/audio", "/assets/ui"})
            assets.LoadFolder(kSource + folder);
        templates.LoadFolder(kSource + "/assets/ui");
        carrier = assets.Find<UserCarrier>(kCarrier);
        // The audio system takes ownership of the backend, and the plain pointer kept in output
        // lets Peak() mix from it afterwards. It is valid only as long as the audio system keeps
        // this backend.
        auto owned = std::make_unique<Platform::HeadlessAudioBackend>(audio);
        output = owned.get();
        audio.SetBackend(std::move(owned));
        // The ids are spliced between raw string pieces. "Audio:AudioSource" points to a component
        // by its object's name and its type, so renaming the Audio object means changing that
        // reference too.
        std::string text = R"({"objects": [
            {"name": "Profile", "components": [{"_type": "UserManager", "_userCarrier": ")" +
                           kCarrier + R"(", "_contentTable": "b59d8d62-0104-4971-bdb5-0dab21df3245"}]},
            {"name": "Audio", "components": [{"_type": "AudioSource", "_clip": ")" +
                           kMusicClip + R"("}, {"_type": "AudioSettingsApplier", "_userCarrier": ")" +
                           kCarrier +
                           R"(", "_music": "Audio:AudioSource"}]},
            {"name": "Canvas", "components": [{"_type": "Canvas"}], "children": [
                {"template": "NicknameTag"}, {"template": "SettingsGear"}, {"template": "SettingsPanel"}]}]})";
        Platform::SceneLoader(&assets, &templates).Load(Scene(), "settings.scene.json", text);
        panel = Scene().FindComponent<SettingsPanel>();
        // The first step lets the components start, so that tests find the stored values already
        // applied.
        context.Step();
    }
    // Ends the scene while every member still exists, so components that save or let go of things
    // on the way out can still reach the assets and the audio system.
    ~Session() { context.GetScene().Teardown(); }

    Platform::Scene& Scene() { return context.GetScene(); }
    // Goes through the carrier's current user on each call, so nothing is kept from a user that
    // may have been replaced.
    AudioSettingsComponent& Audio() { return carrier->Current()->GetComponent<AudioSettingsComponent>(); }
    LocalizationComponent& Language() { return carrier->Current()->GetComponent<LocalizationComponent>(); }
    NicknameComponent& Nickname() { return carrier->Current()->GetComponent<NicknameComponent>(); }
    Orchardly::Game::Haptics::HapticsSettingsComponent& Haptics() {
        return carrier->Current()->GetComponent<Orchardly::Game::Haptics::HapticsSettingsComponent>();
    }
    ToggleSwitch& VibrationSwitch() {
        return *Object("Canvas/SettingsPanel/Window/Vibration").GetComponent<VibrationControl>()->Switch();
    }
    Platform::LocalizationSettings& Localization() { return *Platform::LocalizationSettings::Active(); }

    Platform::SceneObject& Object(const std::string& path) {
        Platform::SceneObject* object = Scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    std::string Text(const std::string& path) {
        return Object(path).GetComponent<Platform::TextLabel>()->Text();
    }
    AudioChannelControl& Row(const std::string& name) {
        return *Object("Canvas/SettingsPanel/Window/" + name).GetComponent<AudioChannelControl>();
    }
    // Finds an option by its locale code instead of its place in the list, so the order of the
    // languages doesn't matter. An unknown code throws, since there is no option to return a
    // reference to.
    LanguageOption& Option(const std::string& code) {
        for (LanguageOption* option : Scene().FindComponent<LanguageList>()->Options())
            if (option->GetLocale()->Identifier().Code() == code) return *option;
        throw std::runtime_error("no option " + code);
    }
    // Taps the gear and waits 0.4 s, long enough for the fade. It needs a closed panel: under an
    // open one the gear can't be reached, and the result is false.
    bool Open() {
        bool clicked = input.TapButton("SettingsGear");
        context.RunFor(0.4);
        return clicked && panel->IsOpen();
    }
    /// Drags a finger across a slider to `fraction` of its width, as a thumb would.
    void Drag(Platform::Slider& slider, float fraction) {
        // The finger starts at the slider's centre, which is fraction 0.5, and moves by the
        // difference. For 0.25 on a slider 400 wide that is (0.25 - 0.5) * 400 = -100, so it ends
        // 100 to the left.
        auto* rect = slider.GetComponent<Platform::RectTransform>();
        glm::vec2 start = rect->ScreenCenter();  // the canvas is at scale 1 in a headless scene
        glm::vec2 end{start.x + (fraction - 0.5f) * rect->Width(), start.y};
        auto& pointer = Platform::PointerInput::Of(Scene());
        // Press, move and release carry the same pointer number, which makes them one finger. Each
        // gets its own frame, as a real drag would.
        pointer.Press(3, start);
        context.Step();
        pointer.Move(3, end);
        context.Step();
        pointer.Release(3, end);
        context.Step();
    }
    /// Loudest sample of the next 20 ms of output.
    float Peak() {
        // Each call mixes a new block, so two calls hear different moments of the music.
        // Comparisons between them need some room.
        std::vector<float> block(960);
        output->Mix(block);
        float peak = 0.0f;
        // Samples swing both ways around zero, so the size counts and not the sign. Silence gives
        // exactly 0.
        for (float sample : block)
            peak = std::max(peak, std::abs(sample));
        return peak;
    }

    // Declared in order of dependence: the templates point to the assets, and audio and input are
    // taken from the context's scene. Changing the order would use a member before it is built.
    Platform::AssetDatabase assets;
    Platform::TemplateLibrary templates{&assets};
    KestrelTest::SceneContext context{0.02};
    Platform::AudioSystem& audio = Platform::AudioSystem::Of(context.GetScene());
    Platform::HeadlessAudioBackend* output = nullptr;
    Platform::InputScript input{context.GetScene()};
    // Neither pointer is owned here. The carrier belongs to the assets and the panel to the scene,
    // so both end with this session.
    UserCarrier* carrier = nullptr;
    SettingsPanel* panel = nullptr;
};

class SettingsPanelTest : public ::testing::Test {
protected:
    // The folder member already exists when this body runs, and no session does yet, so the first
    // load looks in the temporary folder.
    SettingsPanelTest() { Platform::PersistentData::SetOverride(folder.Path()); }
    ~SettingsPanelTest() override { Platform::PersistentData::SetOverride(""); }
    // Kept out of the constructor so that a test can put something in place first, as the
    // vibration test does with its recorder.
    void Start() { session = std::make_unique<Session>(); }
    // The old session must be gone before the new one is built. Assigning alone would build the
    // new one first, and it would read main.save before the old one had written its last changes.
    void Restart() {
        session.reset();
        session = std::make_unique<Session>();
    }
    // The raw text of the save. The profile sits in it as JSON inside a string inside another
    // string, so a quote there appears as three backslashes and a quote, which is what the
    // searches below look for.
    std::string SaveText() { return Platform::Files::ReadAllText(folder.File("main.save")); }

    KestrelTest::TempFolder folder;
    std::unique_ptr<Session> session;
};

}  // namespace

TEST_F(SettingsPanelTest, TheGearOpensThePanelWhichTakesEveryTouchUntilItsCloseButtonClosesIt) {
    Start();
    Session& s = *session;
    auto* group = s.panel->GetComponent<Platform::UiGroup>();
    EXPECT_FALSE(s.panel->IsOpen());
    EXPECT_TRUE(group->LetsInputThrough());  // closed: play goes on beneath it

    ASSERT_TRUE(s.Open());
    EXPECT_TRUE(group->BlocksInput());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // The refused tap still lands on whatever covers the gear, and so may already close the panel.
    EXPECT_FALSE(s.input.TapButton("SettingsGear"));  // the gear lies under the open panel
    // A tap outside the window, on the backdrop, closes it.
    auto& window = *s.Object("Canvas/SettingsPanel/Window").GetComponent<Platform::RectTransform>();
    // Ten units off the window's first corner. The assertion below makes sure the point really is
    // outside, whichever corner comes first.
    const glm::vec2 outside = glm::vec2(window.WorldCorners()[0]) - glm::vec2(10, 10);
    ASSERT_FALSE(window.ContainsScreenPoint(outside));
    // Taps only if the panel is still open. With it already closed, the tap would go to the scene
    // beneath and prove nothing.
    if (s.panel->IsOpen()) {
        Platform::PointerInput::Of(s.Scene()).Tap(4, outside);
        s.context.Step();
    }
    EXPECT_FALSE(s.panel->IsOpen());
    ASSERT_TRUE(s.Open());
    // A tap on the window itself, on no button, keeps it open.
    Platform::PointerInput::Of(s.Scene()).Tap(4, s.Object("Canvas/SettingsPanel/Window/Title")
                                                     .GetComponent<Platform::RectTransform>()
                                                     ->ScreenCenter());
    s.context.Step();
    EXPECT_TRUE(s.panel->IsOpen());

    EXPECT_TRUE(s.input.TapButton("Close"));
    EXPECT_FALSE(s.panel->IsOpen());
    EXPECT_TRUE(group->LetsInputThrough());  // at once, before the fade ends
    // Input passes through at once, but the alpha needs the length of the fade to reach zero.
    s.context.RunFor(0.4);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_TRUE(s.Open());  // and the gear works again
    EXPECT_TRUE(s.context.Logs().Errors().empty()) << s.context.Logs().Errors().front();
}

TEST_F(SettingsPanelTest, PickingALanguageRelabelsTheOpenPanelInTheSameFrame) {
    Start();
    Session& s = *session;
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.Text("Canvas/SettingsPanel/Window/Title"), "Settings");
    // One option for each available locale, so a language added to the game must also turn up in
    // the list.
    ASSERT_EQ(s.Scene().FindComponent<LanguageList>()->Options().size(),
              s.Localization().AvailableLocales().size());
    // Each language is listed under its own name, here while the panel is still in English.
    EXPECT_EQ(s.Option("de").GetComponentInChildren<Platform::TextLabel>()->Text(), "Deutsch");

    struct Case {
        const char* code;
        const char* title;
        const char* close;
    };
    // English comes last because the panel starts in it. Picked first, it would change nothing and
    // the test couldn't tell whether the tap worked.
    for (Case c : {Case{"de", "Einstellungen", "Schließen"}, Case{"fr", "Paramètres", "Fermer"},
                   Case{"es", "Ajustes", "Cerrar"}, Case{"pt", "Configurações", "Fechar"},
                   Case{"en", "Settings", "Close"}}) {
        // The tap lands between frames: the labels change before the next frame is drawn.
        ASSERT_TRUE(s.input.Tap(*s.Option(c.code).GetComponent<Platform::Button>())) << c.code;
        // Follows one tap through each place it must reach: the active locale, the profile, two
        // labels of the panel and the mark on the option.
        EXPECT_EQ(s.Localization().SelectedLocale()->Identifier().Code(), c.code);
        EXPECT_EQ(s.Language().LocaleId().Code(), c.code);
        EXPECT_EQ(s.Text("Canvas/SettingsPanel/Window/Title"), c.title);
        EXPECT_EQ(s.Text("Canvas/SettingsPanel/Window/Close/Label"), c.close);
        EXPECT_TRUE(s.Option(c.code).Selected());
    }
    EXPECT_TRUE(s.context.Logs().Errors().empty()) << s.context.Logs().Errors().front();
}

// Checks each change in three places: the stored value, the mixer's gain and, for the music, the
// sound that comes out. The steps build on each other, ending with the product of two volumes.
TEST_F(SettingsPanelTest, ASliderAndASwitchSetTheirChannelsGainAndTheOutputFollows) {
    Start();
    Session& s = *session;
    ASSERT_TRUE(s.Open());
    s.context.Step(5);
    // The loudness to compare with later. It has to be clearly above silence, or the checks for
    // quieter output would mean nothing.
    float full = s.Peak();
    ASSERT_GT(full, 0.01f);  // the music plays at full volume

    s.Drag(*s.Row("Music").Slider(), 0.25f);
    EXPECT_NEAR(s.Audio().MusicVolume().Value(), 0.25f, 0.01f);
    EXPECT_NEAR(s.audio.Mixer().Gain(AudioChannel::Music), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(s.audio.Mixer().Gain(AudioChannel::Effects), 1.0f);  // other channels untouched
    // A gain of 0.25 should give about a quarter of the peak. The limit of 0.4 leaves room because
    // the music isn't equally loud in every block.
    EXPECT_LT(s.Peak(), full * 0.4f);

    ASSERT_TRUE(s.input.Tap(*s.Row("Music").Switch()->GetComponent<Platform::Button>()));
    EXPECT_FALSE(s.Audio().MusicState().Value());
    // The switch silences the channel without touching its stored volume, which comes back at the
    // end of this test.
    EXPECT_FLOAT_EQ(s.audio.Mixer().Gain(AudioChannel::Music), 0.0f);
    EXPECT_FLOAT_EQ(s.Peak(), 0.0f);

    ASSERT_TRUE(s.input.Tap(*s.Row("Effects").Switch()->GetComponent<Platform::Button>()));
    EXPECT_FALSE(s.Audio().SfxState().Value());
    EXPECT_FLOAT_EQ(s.audio.Mixer().Gain(AudioChannel::Effects), 0.0f);

    // The master goes to half, then the music is switched on again with its old volume of 0.25, so
    // the gain is 0.5 * 0.25 = 0.125.
    s.Drag(*s.Row("Master").Slider(), 0.5f);
    ASSERT_TRUE(s.input.Tap(*s.Row("Music").Switch()->GetComponent<Platform::Button>()));
    EXPECT_NEAR(s.audio.Mixer().Gain(AudioChannel::Music), 0.125f, 0.01f);  // master × music
    EXPECT_GT(s.Peak(), 0.0f);
    EXPECT_TRUE(s.context.Logs().Errors().empty()) << s.context.Logs().Errors().front();
}

TEST_F(SettingsPanelTest, SettingsChangedInThePanelSurviveSavingAndARestart) {
    Start();
    {
        // This reference lives only inside the block, because Restart() destroys the session it
        // refers to.
        Session& s = *session;
        ASSERT_TRUE(s.Open());
        s.Drag(*s.Row("Effects").Slider(), 0.3f);
        ASSERT_TRUE(s.input.Tap(*s.Row("Music").Switch()->GetComponent<Platform::Button>()));
        ASSERT_TRUE(s.input.Tap(*s.Option("fr").GetComponent<Platform::Button>()));
        EXPECT_FALSE(NicknameField::AnyEditing(s.Scene()));
        ASSERT_TRUE(s.input.TapButton("NicknameField"));
        EXPECT_TRUE(NicknameField::AnyEditing(s.Scene()));
        auto& keyboard = Platform::TextInput::Of(s.Scene());
        // Traced: "Zoë", then x makes "Zoëx", Backspace takes the x away and the exclamation mark
        // gives "Zoë!". Enter ends editing, so the text typed after it goes nowhere.
        keyboard.TypeText("Zoë");
        keyboard.TypeCodePoint(U'x');
        keyboard.Backspace();
        keyboard.TypeCodePoint(U'!');
        keyboard.Enter();
        EXPECT_FALSE(NicknameField::AnyEditing(s.Scene()));
        keyboard.TypeText("ignored");  // editing ended
        EXPECT_EQ(s.Nickname().Nickname().value_or(""), "Zoë!");
        EXPECT_TRUE(s.input.TapButton("Close"));
        s.Scene().ApplicationPause(true);  // the phone is put away: the profile is written
        EXPECT_NE(SaveText().find(R"(nickname\\\":\\\"Zoë!)"), std::string::npos) << SaveText();
    }
    Restart();  // tears the scene down (another save) and loads main.save afresh
    Session& s = *session;
    // The panel isn't opened after the restart, so the switch, slider, labels and mixer must take
    // the stored values on loading, not on opening.
    EXPECT_NEAR(s.Audio().SfxVolume().Value(), 0.3f, 0.01f);
    EXPECT_FALSE(s.Audio().MusicState().Value());
    EXPECT_FALSE(s.Row("Music").Switch()->IsOn());
    EXPECT_NEAR(s.Row("Effects").Slider()->Value(), 0.3f, 0.01f);
    EXPECT_NEAR(s.audio.Mixer().Gain(AudioChannel::Effects), 0.3f, 0.01f);
    EXPECT_EQ(s.Localization().SelectedLocale()->Identifier().Code(), "fr");
    EXPECT_EQ(s.Text("Canvas/SettingsPanel/Window/Title"), "Paramètres");
    EXPECT_EQ(s.Nickname().Nickname().value_or(""), "Zoë!");
    EXPECT_EQ(s.Text("Canvas/NicknameTag/Text"), "Zoë!");
    EXPECT_TRUE(s.context.Logs().Errors().empty()) << s.context.Logs().Errors().front();
}

// The vibration switch starts on; off, the game's pulses reach no vibrator, and it stays off
// after a restart; a value loaded from the profile moves the switch.
TEST_F(SettingsPanelTest, TheVibrationSwitchTurnsPulsesOffAndStaysOffAfterARestart) {
    // Stands outside both sessions, so its list runs on across the restart, and the count of one
    // further down includes the pulse from before it.
    KestrelTest::HapticsRecorder haptics;
    Start();
    {
        Session& s = *session;
        EXPECT_TRUE(s.Haptics().Vibration().Value());
        ASSERT_TRUE(s.Open());
        EXPECT_TRUE(s.VibrationSwitch().IsOn());
        // Sent directly, as game code would, with the switch on. It is the only pulse expected in
        // the list until the switch is turned on again at the end.
        Platform::Haptics::Pulse(Platform::Haptics::kHitMilliseconds);
        ASSERT_TRUE(s.input.Tap(*s.VibrationSwitch().GetComponent<Platform::Button>()));
        EXPECT_FALSE(s.Haptics().Vibration().Value());
        EXPECT_FALSE(s.VibrationSwitch().IsOn());
        Platform::Haptics::Pulse(Platform::Haptics::kMissMilliseconds);
        EXPECT_EQ(haptics.pulses, (std::vector<int>{Platform::Haptics::kHitMilliseconds}));
        s.Scene().ApplicationPause(true);
        EXPECT_NE(SaveText().find(R"(vibration\\\":false)"), std::string::npos) << SaveText();
    }
    // Whether pulses are enabled is kept outside the session and would stay off across Restart().
    // Turning it on first means that finding it off afterwards can only come from the stored
    // switch.
    Platform::Haptics::SetEnabled(true);  // a new process starts with it on
    Restart();
    Session& s = *session;
    EXPECT_FALSE(s.Haptics().Vibration().Value());
    EXPECT_FALSE(s.VibrationSwitch().IsOn());
    EXPECT_FALSE(Platform::Haptics::Enabled()) << "the stored switch holds from the start";
    Platform::Haptics::Pulse(Platform::Haptics::kPurchaseMilliseconds);
    EXPECT_EQ(haptics.pulses.size(), 1u);
    // Changes the profile and not the switch, which shows that the two are tied in both
    // directions: the switch moves and pulses get through again.
    s.Haptics().Vibration().SetValue(true);  // as a loaded save would
    EXPECT_TRUE(s.VibrationSwitch().IsOn());
    Platform::Haptics::Pulse(Platform::Haptics::kPurchaseMilliseconds);
    EXPECT_EQ(haptics.pulses.back(), Platform::Haptics::kPurchaseMilliseconds);
    EXPECT_TRUE(s.context.Logs().Errors().empty()) << s.context.Logs().Errors().front();
}

TEST_F(SettingsPanelTest,
       AStoredVolumeOutOfRangeIsShownAndPlayedClampedButKeptAndAnUnknownLanguageChangesNothing) {
    Start();
    // Written to the profile directly, since the panel's controls aren't meant to give such
    // values. The restart then saves and loads them like any others.
    session->Audio().MasterVolume().SetValue(2.5f);
    session->Audio().MusicVolume().SetValue(-1.0f);
    session->Language().RememberLocale(Platform::LocaleIdentifier("xx"));
    Restart();
    Session& s = *session;
    EXPECT_FLOAT_EQ(s.Audio().MasterVolume().Value(), 2.5f);  // the profile keeps what it holds
    EXPECT_FLOAT_EQ(s.Audio().MusicVolume().Value(), -1.0f);
    // 2.5 is shown as 1 and -1 as 0, and the mixer uses the same limits: effects play at 1 * 1 = 1
    // and music at 1 * 0 = 0.
    EXPECT_FLOAT_EQ(s.Row("Master").Slider()->Value(), 1.0f);
    EXPECT_FLOAT_EQ(s.Row("Music").Slider()->Value(), 0.0f);
    EXPECT_FLOAT_EQ(s.audio.Mixer().Gain(AudioChannel::Effects), 1.0f);
    EXPECT_FLOAT_EQ(s.audio.Mixer().Gain(AudioChannel::Music), 0.0f);
    EXPECT_EQ(s.Localization().SelectedLocale()->Identifier().Code(), "en");  // the startup locale stays
    EXPECT_EQ(s.Text("Canvas/SettingsPanel/Window/Title"), "Settings");
    // Saves once more after the values have been shown and played. Had clamping written anything
    // back to the profile, the file would now hold 1 and 0.
    s.Scene().ApplicationPause(true);
    EXPECT_NE(SaveText().find(R"(masterVolume\\\":2.5)"), std::string::npos) << SaveText();
    EXPECT_NE(SaveText().find(R"(musicVolume\\\":-1)"), std::string::npos);
}

TEST_F(SettingsPanelTest, TheNicknameFieldTakesWholeCharactersUpToItsLimitAndShowsTheEndWhileTyping) {
    Start();
    Session& s = *session;
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.input.TapButton("NicknameField"));
    std::string paste;
    // 40 letters of two bytes each, 80 bytes in all. The limit counts letters, so 24 of them are
    // kept, which is 48 bytes; a limit counted in bytes would stop at 12 letters.
    for (int i = 0; i < 40; ++i)
        paste += "é";
    Platform::TextInput::Of(s.Scene()).TypeText(paste + "\nmore");
    EXPECT_EQ(s.Nickname().Nickname().value_or(""), paste.substr(0, 24 * 2));  // 24 letters of two bytes
    // The label is read after a frame, so it has had the chance to show the new text.
    s.context.Step();
    std::string shown = s.Text("Canvas/SettingsPanel/Window/NicknameField/Text");
    EXPECT_EQ(shown.substr(shown.size() - 1), "|");  // the caret at the end
    // Removes a whole letter, both its bytes, leaving 46 of the 48. Taking one byte would leave a
    // broken character at the end.
    Platform::TextInput::Of(s.Scene()).Backspace();
    EXPECT_EQ(s.Nickname().Nickname().value_or(""), paste.substr(0, 23 * 2));
    EXPECT_TRUE(s.input.TapButton("Close"));  // closing ends editing
    EXPECT_FALSE(NicknameField::AnyEditing(s.Scene()));
    EXPECT_TRUE(s.context.Logs().Errors().empty()) << s.context.Logs().Errors().front();
}

TEST_F(SettingsPanelTest, TheDemoSceneLoadsAndItsGearOpensThePanel) {
    Orchardly::Game::RegisterGameTypes();
    // Declared outside the block so that its log outlives the assets and can still be read once
    // the scene is torn down.
    KestrelTest::SceneContext context;
    {
        Platform::AssetDatabase assets;
        for (const char* folder : {"/assets/profile", "/assets/localization", "/assets/ui"})
            assets.LoadFolder(kSource + folder);
        Platform::TemplateLibrary templates(&assets);
        templates.LoadFolder(kSource + "/assets/ui");
        Platform::SceneLoader(&assets, &templates)
            .LoadFile(context.GetScene(), kSource + "/assets/scenes/settings_demo.scene.json");
        context.Step();
        Platform::InputScript input(context.GetScene());
        EXPECT_TRUE(input.TapButton("SettingsGear"));
        EXPECT_TRUE(context.GetScene().FindComponent<SettingsPanel>()->IsOpen());
        // Ends the scene before the templates and assets leave the block, so no component is left
        // holding an asset that is gone. Errors said during the teardown count too.
        context.GetScene().Teardown();
    }
    EXPECT_TRUE(context.Logs().Errors().empty()) << context.Logs().Errors().front();
}
