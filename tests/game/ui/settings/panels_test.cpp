// The farm's panels as the player meets them: the pause panel, taps outside a panel, the
// volume rows' colours and the nickname's letters, on the shipped farm.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backbone/users/components/audio_settings_component.hpp"
#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/character.hpp"
#include "game/register_types.hpp"
#include "game/shop/shop_panel.hpp"
#include "game/ui/settings/audio_channel_control.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "game/ui/settings/pause_panel.hpp"
#include "game/ui/settings/settings_panel.hpp"
#include "game/ui/settings/text_fit.hpp"
#include "game/ui/settings/toggle_switch.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/input/text_input.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"
#ifdef ORCHARDLY_FONT_LAYOUT
#include "platform/render_gl/font_atlas.hpp"
#endif

namespace {

using namespace Internal::Scripts::UI::Settings;
using Orchardly::Game::Shop::ShopPanel;
using Tavrin::Kestrel::Backbone::Users::UserCarrier;
using Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent;
using Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent;

// Assets are read straight from the source tree, so these tests see the shipped scenes and fonts
// as they are checked in.
const std::string kSource = KESTREL_SOURCE_DIR;
// The id under which the asset database holds the user carrier. Carrier() dereferences what the
// lookup finds, so this must match an asset in the folders loaded by the constructor.
const std::string kCarrier = "83412cd4-5bb7-482a-a366-e10c8bd904d7";
// Seconds of game time in one step, shared by the scene context and the input script. Step(20) is
// 0.4 s and Step(160) is 3.2 s, as long as the time scale is 1.
constexpr double kFrame = 0.02;

/// The shipped farm as the program loads it (the profile first), saving into a scratch folder.
class Farm {
public:
    // Builds the farm in an order that matters: data folder, types, assets and templates, then the
    // scenes that refer to them. A nickname is set on the profile component itself, not typed, so
    // it passes by the checks of the nickname field. An empty argument leaves the profile's
    // nickname as it was loaded.
    explicit Farm(const std::string& nickname = "") {
        // Has to come before the scenes load, so that the profile is looked for, and later
        // written, in the scratch folder.
        Platform::PersistentData::SetOverride(data.Path());
        Orchardly::Game::RegisterGameTypes();
        const std::string root = kSource + "/assets";
        assets.LoadFolder(root);
        // Takes the direct subfolders of the assets, leaving out the showcase and any plain file
        // beside them. The iterator promises no order, so no folder may count on another having
        // been loaded before it.
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (entry.is_directory() && entry.path().filename() != "showcase")
                templates.LoadFolder(entry.path().string());
        // Both files load into the same scene, so a lookup through Scene() finds objects of either
        // one.
        Platform::SceneLoader loader(&assets, &templates);
        loader.LoadFile(Scene(), root + "/profile/profile.scene.json");
        loader.LoadFile(Scene(), root + "/scenes/farm.scene.json");
        // The nickname is reached through the carrier's current user, so that user has to be there
        // before the next line. The second step gives the labels a frame to take the name up.
        context->Step();
        if (!nickname.empty()) Nickname().SetNickname(nickname);
        context->Step();
    }
    // The scene goes first, while the override still points at the scratch folder, because tearing
    // it down can save the profile. Clearing the override afterwards keeps the folder from leaking
    // into the next test.
    ~Farm() {
        context.reset();
        Platform::PersistentData::SetOverride("");
    }

    Platform::Scene& Scene() { return context->GetScene(); }
    Platform::LogCapture& Logs() { return context->Logs(); }
    UserCarrier& Carrier() { return *assets.Find<UserCarrier>(kCarrier); }
    NicknameComponent& Nickname() { return Carrier().Current()->GetComponent<NicknameComponent>(); }
    AudioSettingsComponent& Audio() { return Carrier().Current()->GetComponent<AudioSettingsComponent>(); }
    // Throws instead of asserting, because a fatal gtest assertion can't be used in a function
    // that returns a value. The exception ends the test and names the missing path.
    Platform::SceneObject& Object(const std::string& path) {
        Platform::SceneObject* object = Scene().Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    Platform::Button& ButtonAt(const std::string& path) {
        return *Object(path).GetComponent<Platform::Button>();
    }
    PausePanel& Pause() { return *Scene().FindComponent<PausePanel>(true); }
    SettingsPanel& Settings() { return *Scene().FindComponent<SettingsPanel>(true); }
    ShopPanel& Shop() { return *Scene().FindComponent<ShopPanel>(true); }
    /// A finger down and up at a screen point (the headless screen is the 1080x1920 layout).
    void TapAt(glm::vec2 point) {
        // The tap is aimed at a point, not at a named button, so whatever lies on top there
        // receives it. That is what the tests of taps outside a panel rely on.
        Platform::PointerInput::Of(Scene()).Tap(7, point);
        context->Step();
    }
    glm::vec2 CenterOf(const std::string& path) {
        return Object(path).GetComponent<Platform::RectTransform>()->ScreenCenter();
    }

    // The order of these members matters. The folder comes first and so is deleted last, the
    // templates keep a pointer to the assets, and the input script is built from the scene inside
    // the context.
    KestrelTest::TempFolder data;
    Platform::AssetDatabase assets;
    Platform::TemplateLibrary templates{&assets};
    // Held by pointer so that the destructor can end the scene before it clears the folder
    // override.
    std::unique_ptr<KestrelTest::SceneContext> context = std::make_unique<KestrelTest::SceneContext>(kFrame);
    Platform::InputScript input{context->GetScene(), kFrame};
};

// Stricter than a panel's IsOpen(): the object must be active along with its parents, practically
// opaque, and catching touches. A panel halfway through a fade, at alpha 0.5, doesn't count, and
// one without a UiGroup gives false.
bool Shows(Platform::SceneObject& panel) {
    auto* group = panel.GetComponent<Platform::UiGroup>();
    return panel.ActiveInHierarchy() && group && group->Alpha() > 0.99f && group->BlocksInput();
}

}  // namespace

// Walks one farm through pausing, resuming by a tap outside, settings on top of the pause, the
// Resume button, and Escape with the shop open. The parts build on each other, so each must leave
// the panels as the next expects them.
TEST(Panels, EscapeOpensThePausePanelWhichStopsGameTimeUntilResume) {
    Farm farm;
    Platform::Time& time = farm.Scene().GetTime();
    farm.context->Step(25);
    ASSERT_FALSE(farm.Pause().IsOpen());
    auto* tag = farm.Object("Canvas/NicknameTag").GetComponent<Platform::UiGroup>();
    ASSERT_NE(tag, nullptr);

    ASSERT_TRUE(PausePanel::Back(farm.Scene()));  // Escape
    EXPECT_TRUE(farm.Pause().IsOpen());
    farm.context->Step();
    EXPECT_TRUE(Shows(farm.Object("Canvas/PausePanel")));  // at once: no fade needs game time
    // Two clocks are compared. Frames go on being counted during a pause, while game time stands
    // still, so 120 steps must add 120 frames but none of the 2.4 s they would otherwise bring.
    const double pausedAt = time.TimeSinceStart();
    const auto frames = time.FrameCount();
    // The farmer doesn't walk, whatever the keys say.
    auto& farmer = farm.Scene().FindComponent<Internal::Scripts::Characters::Character>()->GetTransform();
    // Compared exactly further down, with no tolerance: even a tiny drift would mean that movement
    // still runs during the pause.
    const glm::vec3 standing = farmer.Position();
    Platform::KeyAxes::Of(farm.Scene()).Set({1.0f, 0.0f});
    farm.context->Step(120);
    // The axes are let go before the game resumes, so the held direction can't carry over into the
    // later parts of the test.
    Platform::KeyAxes::Of(farm.Scene()).Set({0.0f, 0.0f});
    EXPECT_EQ(time.FrameCount(), frames + 120);
    EXPECT_EQ(farmer.Position(), standing);
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), pausedAt);
    EXPECT_DOUBLE_EQ(time.TimeScale(), 0.0);
    // The HUD lies under it: a tap on the cart is a tap outside its window, which resumes.
    EXPECT_FALSE(farm.input.TapButton("Cart"));
    // The tap is used up by closing the pause panel and isn't passed on to the cart beneath it, so
    // the shop stays shut.
    EXPECT_FALSE(farm.Shop().IsOpen());
    EXPECT_FALSE(farm.Pause().IsOpen());
    // The scale is back as soon as the panel closes, but game time itself moves only with the next
    // step.
    EXPECT_DOUBLE_EQ(time.TimeScale(), 1.0);
    farm.context->Step();
    EXPECT_GT(time.TimeSinceStart(), pausedAt);
    ASSERT_TRUE(PausePanel::Back(farm.Scene()));
    const double pausedAgain = time.TimeSinceStart();

    // The settings open over it while time stands still, and Escape closes them first.
    ASSERT_TRUE(farm.input.Tap(farm.ButtonAt("Canvas/PausePanel/Window/Settings")));
    // A single step has to be enough here. With game time stopped, an opening that waited for game
    // time would never finish.
    farm.context->Step();
    EXPECT_TRUE(Shows(farm.Object("Canvas/SettingsPanel")));
    ASSERT_TRUE(PausePanel::Back(farm.Scene()));
    EXPECT_FALSE(farm.Settings().IsOpen());
    EXPECT_TRUE(farm.Pause().IsOpen());
    // Opening and closing the settings over the pause must not let time slip forward in between.
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), pausedAgain);

    ASSERT_TRUE(farm.input.Tap(farm.ButtonAt("Canvas/PausePanel/Window/Resume")));
    EXPECT_FALSE(farm.Pause().IsOpen());
    EXPECT_DOUBLE_EQ(time.TimeScale(), 1.0);
    const double resumedAt = time.TimeSinceStart();
    farm.context->Step(10);
    // Ten frames add exactly 0.2 s: the time spent paused isn't caught up. The tolerance only
    // covers rounding in the sum.
    EXPECT_NEAR(time.TimeSinceStart(), resumedAt + 10 * kFrame, 1e-9);
    EXPECT_FALSE(farm.Object("Canvas/PausePanel").GetComponent<Platform::UiGroup>()->BlocksInput());
    EXPECT_TRUE(farm.input.TapButton("Cart"));  // play goes on beneath it
    EXPECT_TRUE(farm.Shop().IsOpen());

    // Escape closes the shop, then pauses, then resumes.
    ASSERT_TRUE(PausePanel::Back(farm.Scene()));
    EXPECT_FALSE(farm.Shop().IsOpen());
    // One Back does one thing. Closing the shop must not pause the game in the same press.
    EXPECT_FALSE(farm.Pause().IsOpen());
    ASSERT_TRUE(PausePanel::Back(farm.Scene()));
    EXPECT_TRUE(farm.Pause().IsOpen());
    ASSERT_TRUE(PausePanel::Back(farm.Scene()));
    EXPECT_FALSE(farm.Pause().IsOpen());
    EXPECT_DOUBLE_EQ(time.TimeScale(), 1.0);
    // The streamed message is evaluated only if the expectation fails, so front() is never called
    // on an empty list. The same pattern closes the other tests.
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

// Opens the pause panel twice on one farm, before and after a quit action is offered, and compares
// the window's height. A failing Back on a scene without a pause panel is checked last.
TEST(Panels, QuitShowsOnlyWhereTheProgramOffersOneAndAScenelessBackIsRefused) {
    Farm farm;
    auto& window = *farm.Object("Canvas/PausePanel/Window").GetComponent<Platform::RectTransform>();
    ASSERT_TRUE(PausePanel::Back(farm.Scene()));
    farm.context->Step();
    EXPECT_FALSE(farm.Object("Canvas/PausePanel/Window/Quit").ActiveInHierarchy());  // a browser tab
    const float shortHeight = window.SizeDelta().y;
    // Closes the panel again. Without this the Back after the offer would close it instead of
    // opening it with the Quit button.
    PausePanel::Back(farm.Scene());

    // A count rather than a flag, so a tap that ran the action twice would fail as well.
    int quits = 0;
    PausePanel::OfferQuit(farm.Scene(), [&quits] { ++quits; });
    ASSERT_TRUE(PausePanel::Back(farm.Scene()));
    farm.context->Step();
    ASSERT_TRUE(farm.Object("Canvas/PausePanel/Window/Quit").ActiveInHierarchy());
    EXPECT_GT(window.SizeDelta().y, shortHeight);  // the window makes room for it
    ASSERT_TRUE(farm.input.Tap(farm.ButtonAt("Canvas/PausePanel/Window/Quit")));
    EXPECT_EQ(quits, 1);

    // The farm is still alive at this point, so the refusal also shows that Back goes by the scene
    // it is given.
    KestrelTest::SceneContext empty;
    EXPECT_FALSE(PausePanel::Back(empty.GetScene()));  // no pause panel: the program quits as before
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

TEST(Panels, ATapOutsideAnOpenPanelClosesItAndATapInsideItsWindowDoesNot) {
    struct Case {
        const char* name;
        const char* window;  // a point of it that is no button
        // Plain function pointers are enough because the lambdas capture nothing. An ASSERT inside
        // one leaves only that lambda, not the test, which is why isOpen is asserted again after
        // the first opening.
        void (*open)(Farm&);
        bool (*isOpen)(Farm&);
    };
    const Case cases[] = {
        {"settings", "Canvas/SettingsPanel/Window/Title",
         [](Farm& farm) { ASSERT_TRUE(farm.input.TapButton("SettingsGear")); },
         [](Farm& farm) { return farm.Settings().IsOpen(); }},
        {"shop", "Canvas/ShopOverlay/Panel/Card/Title",
         [](Farm& farm) { ASSERT_TRUE(farm.input.TapButton("Cart")); },
         [](Farm& farm) { return farm.Shop().IsOpen(); }},
        {"pause", "Canvas/PausePanel/Window/Title",
         [](Farm& farm) { ASSERT_TRUE(PausePanel::Back(farm.Scene())); },
         [](Farm& farm) { return farm.Pause().IsOpen(); }},
    };
    for (const Case& c : cases) {
        // A new farm for each case, so that no open panel or stopped clock from the last one gets
        // in the way.
        Farm farm;
        c.open(farm);
        // Gives the opening 20 frames to settle. That is 0.4 s for the settings and the shop,
        // while the pause panel gets frames but no game time.
        farm.context->Step(20);
        ASSERT_TRUE(c.isOpen(farm)) << c.name;
        farm.TapAt(farm.CenterOf(c.window));
        EXPECT_TRUE(c.isOpen(farm)) << c.name << ": a tap inside the window";
        // Two opposite corners, 20 units in from the edges of the 1080x1920 layout, and the middle
        // of a short edge (540 is half of 1080).
        for (glm::vec2 outside : {glm::vec2{20, 20}, glm::vec2{540, 25}, glm::vec2{1060, 1900}}) {
            farm.TapAt(outside);
            EXPECT_FALSE(c.isOpen(farm)) << c.name << " at " << outside.x << "," << outside.y;
            // Opened again for the next point. After the last point the panel is left open, which
            // does no harm since the farm ends there.
            c.open(farm);
            farm.context->Step(20);
        }
        EXPECT_TRUE(farm.Logs().Errors().empty()) << c.name << ": " << farm.Logs().Errors().front();
    }
}

// Grey is tested as red, green and blue lying within 0.05 of each other, and green as exceeding
// red by more than 0.2, so the exact shades can be changed without touching the test.
TEST(Panels, AnOffSwitchGreysItsSliderAndOnBringsTheColourBack) {
    Farm farm;
    ASSERT_TRUE(farm.input.TapButton("SettingsGear"));
    farm.context->Step(20);
    for (const char* row : {"Master", "Effects", "Music"}) {
        const std::string path = std::string("Canvas/SettingsPanel/Window/") + row;
        auto* fill = farm.Object(path + "/Slider/Fill").GetComponent<Platform::Image>();
        // A copy, so it still holds the first colour after the switch has changed the image.
        const Platform::Color on = fill->Color();
        EXPECT_GT(on.g, on.r + 0.2f) << row << ": green while on";
        ASSERT_TRUE(farm.input.Tap(farm.ButtonAt(path + "/Switch")));
        const Platform::Color off = fill->Color();
        EXPECT_NEAR(off.r, off.g, 0.05f) << row << ": grey while off";
        EXPECT_NEAR(off.g, off.b, 0.05f) << row;
        // The second tap must bring back the very colour seen at first, not merely some green.
        ASSERT_TRUE(farm.input.Tap(farm.ButtonAt(path + "/Switch")));
        EXPECT_FLOAT_EQ(fill->Color().g, on.g) << row;
        EXPECT_FLOAT_EQ(fill->Color().r, on.r) << row;
    }
    // A profile stored with the master off shows it grey from the start.
    farm.Audio().MasterState().SetValue(false);
    // The switch was set in the profile and not tapped, so the row has to follow the stored value
    // itself.
    farm.context->Step();
    auto* master =
        farm.Object("Canvas/SettingsPanel/Window/Master/Slider/Fill").GetComponent<Platform::Image>();
    EXPECT_NEAR(master->Color().r, master->Color().g, 0.05f);
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
}

TEST(Panels, TypedLettersTheFontLacksAreRefusedWithANoticeAndTheRestIsTaken) {
    // What is typed, what the nickname must then hold, and whether the notice must appear. The two
    // outcomes are separate: letters can be kept while the notice is shown for the others.
    struct Case {
        const char* typed;
        const char* kept;
        bool notice;
    };
    // In the fourth case the literal is split before the b on purpose. A hex escape takes every
    // hex digit that follows, so an unbroken literal would read the b as part of the escape.
    const Case cases[] = {
        {"Ann\xF0\x9F\x8D\x8E", "Ann", true},  // an apple emoji
        {"\xF0\x9F\x98\x80", "", true},        // a smiley the font has: still no emoji
        {"Zo\xC3\xAB \xD0\x96\xD0\xBE\xD1\x80\xD0\xB0", "Zo\xC3\xAB \xD0\x96\xD0\xBE\xD1\x80\xD0\xB0", false},
        {"a\xE4\xB8\xAD"
         "b",
         "ab", true},                                      // a CJK letter the font lacks
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", "!", true},  // a thumb with its skin tone
    };
    for (const Case& c : cases) {
        Farm farm;
        ASSERT_TRUE(farm.input.TapButton("SettingsGear"));
        farm.context->Step(20);
        // Tapping the field starts editing, which typed text needs in order to reach it.
        ASSERT_TRUE(farm.input.TapButton("NicknameField"));
        auto& field = *farm.Scene().FindComponent<NicknameField>();
        Platform::SceneObject& notice = farm.Object("Canvas/SettingsPanel/Window/NicknameNotice");
        EXPECT_FALSE(notice.ActiveSelf());
        Platform::TextInput::Of(farm.Scene()).TypeText(c.typed);
        // An unset nickname counts as empty here, which matters for the case where nothing typed
        // is kept.
        EXPECT_EQ(farm.Nickname().Nickname().value_or(""), c.kept) << c.typed;
        EXPECT_EQ(notice.ActiveSelf(), c.notice) << c.typed;
        EXPECT_EQ(field.NoticeShown(), c.notice);
        if (c.notice) {
            farm.context->Step();
            EXPECT_FALSE(notice.GetComponent<Platform::TextLabel>()->Text().empty());
            // 160 frames of 0.02 s are 3.2 s, so the notice has to be gone by then.
            farm.context->Step(160);  // it goes after a few seconds
            EXPECT_FALSE(notice.ActiveSelf()) << c.typed;
        }
        EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
    }
    // Typed one by one as a keyboard does, too.
    Farm farm;
    ASSERT_TRUE(farm.input.TapButton("SettingsGear"));
    farm.context->Step(20);
    ASSERT_TRUE(farm.input.TapButton("NicknameField"));
    auto& keyboard = Platform::TextInput::Of(farm.Scene());
    // The refused code point in the middle neither ends editing nor takes its neighbours with it:
    // O, apple, k leaves "Ok".
    keyboard.TypeCodePoint(U'O');
    keyboard.TypeCodePoint(0x1F34E);
    keyboard.TypeCodePoint(U'k');
    EXPECT_EQ(farm.Nickname().Nickname().value_or(""), "Ok");
    // The k accepted after the apple doesn't take the notice away early.
    EXPECT_TRUE(farm.Object("Canvas/SettingsPanel/Window/NicknameNotice").ActiveSelf());
}

TEST(Panels, AStoredEmojiNicknameDrawsNeutralDotsWithoutAnErrorLineOverManyFrames) {
    // Handed to the constructor, this name goes into the profile unfiltered, as one from an older
    // save might.
    Farm farm("Ann\xF0\x9F\x8D\x8E\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xE4\xB8\xAD");
    ASSERT_TRUE(farm.input.TapButton("SettingsGear"));
    farm.context->Step(20);
    // Four code points follow "Ann", but only three dots, because the thumb and its skin tone
    // share one.
    const std::string dots =
        "Ann\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2";  // one per letter, the skin tone with its thumb
    const std::string tag = "Canvas/NicknameTag/Text",
                      field = "Canvas/SettingsPanel/Window/NicknameField/Text";
    EXPECT_EQ(farm.Object(tag).GetComponent<Platform::TextLabel>()->Text(), dots);
    EXPECT_EQ(farm.Object(field).GetComponent<Platform::TextLabel>()->Text(), dots);
    EXPECT_EQ(farm.Nickname().Nickname().value_or(""),
              "Ann\xF0\x9F\x8D\x8E\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xE4\xB8\xAD");  // the profile keeps it
#ifdef ORCHARDLY_FONT_LAYOUT
    // Laid out by the renderer's font every frame, as drawing does: no missing letter is said.
    Platform::FontAtlas font = Platform::FontAtlas::FromFile(kSource + "/assets/fonts/DejaVuSans.ttf");
    // Two labels over 300 frames make 600 layouts, so an error said once per frame, or even just
    // once, would show up in the count below.
    for (int frame = 0; frame < 300; ++frame) {
        farm.context->Step();
        for (const std::string& path : {tag, field}) {
            auto* label = farm.Object(path).GetComponent<Platform::TextLabel>();
            auto* rect = label->GetComponent<Platform::RectTransform>();
            font.Layout(label->Text(), label->FontSize(), rect->Rect(), label->Alignment());
        }
    }
    // The same layout of the stored text itself is what said it.
    font.Layout("\xF0\x9F\x8D\x8E", 40, farm.Object(tag).GetComponent<Platform::RectTransform>()->Rect(),
                Platform::TextAlignment::Center);
    // Exactly one error proves two things: the 600 layouts of the dotted text said nothing, and
    // the single layout of the raw emoji did, so the check is able to notice a missing letter.
    ASSERT_EQ(farm.Logs().Errors().size(), 1u);
    EXPECT_NE(farm.Logs().Errors().front().find("U+1F34E"), std::string::npos);
#else
    farm.context->Step(300);
    EXPECT_TRUE(farm.Logs().Errors().empty()) << farm.Logs().Errors().front();
#endif
}

// Checks chosen letters in every build. With the font available it also goes through a whole range
// of code points and compares the rule with the glyphs in the font file.
TEST(Panels, EveryLetterANicknameMayHoldIsOneTheShippedFontDraws) {
    for (char32_t code : {U'A', U'z', U'é', U'ß', U'Ж', U'ё', U'Ω', U'€', U'…', U'•'})
        EXPECT_TRUE(TextFit::Drawable(code)) << static_cast<unsigned>(code);
    // Includes a joiner and a variation selector, which have no shape of their own and serve to
    // combine or restyle other characters.
    for (char32_t code : {char32_t{0x1F34E}, char32_t{0x1F600}, char32_t{0x4E2D}, char32_t{0x200D},
                          char32_t{0xFE0F}, char32_t{0x0627}, char32_t{0x2764}})
        EXPECT_FALSE(TextFit::Drawable(code)) << static_cast<unsigned>(code);
#ifdef ORCHARDLY_FONT_LAYOUT
    Platform::FontAtlas font = Platform::FontAtlas::FromFile(kSource + "/assets/fonts/DejaVuSans.ttf");
    int drawable = 0;
    // Checks one direction only: whatever the rule accepts must have a glyph. The font may hold
    // more, such as a smiley, that the rule still refuses.
    for (char32_t code = 0x20; code < 0x30000; ++code)
        if (TextFit::Drawable(code)) {
            ++drawable;
            EXPECT_TRUE(font.HasGlyph(code)) << "U+" << std::hex << static_cast<unsigned>(code);
        }
    // Keeps the loop from passing for nothing: a rule that accepted no letter would never reach
    // the glyph check.
    EXPECT_GT(drawable, 1500);
#endif
}
