/*
 * Plays finger presses, moves and releases against buttons on a 1080x1920 canvas and compares who
 * hears the click with what should have been hit. Touches go in at screen points through
 * PointerInput, which finds the button under them; its listeners then write names into a Recorder
 * that the test reads back in order. The later tests bind clicks by action name instead of by
 * lambda, first through the C++ calls and then through a JSON template. Actions have to be
 * registered before a binding names them, because the name is looked up when the binding is added
 * or loaded.
 */
#include <gtest/gtest.h>

#include "platform/input/pointer_input.hpp"
#include "platform/register_types.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_input.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/ui_builder.hpp"

using namespace Platform;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;
using KestrelTest::UiBuilder;

namespace {

// Appends the whole string each time, so a letter of several bytes stays intact: "ü" 81 times is
// 81 characters but 162 bytes in UTF-8. The std::string(count, char) constructor can repeat just a
// single byte.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Screen centre of the 1080x1920 design screen.
constexpr glm::vec2 kCentre{540, 960};

class ButtonTest : public ::testing::Test {
protected:
    // The members below are initialised from top to bottom and each builds on an earlier one: the
    // scene comes from the context, the builder and the input from the scene, the canvas from the
    // builder. Reordering them would use a member before it exists.
    SceneContext context;
    Scene& scene = context.GetScene();
    UiBuilder ui{scene};
    Canvas& canvas = ui.MakeCanvas();
    PointerInput& input = PointerInput::Of(scene);
    Recorder clicks;

    // The listener keeps its own copy of the name, since the reference passed in may be gone by
    // the time of a tap. Clicks land in the fixture's recorder, where Tap() reads them.
    Button& Make(Component& parent, const std::string& name, glm::vec2 position = {0, 0}) {
        Button& button = ui.MakeButton(parent, name, position);
        button.AddListener([this, name] { clicks.Add(name); });
        return button;
    }
    // Clears the recorder first, so the result holds the clicks of this one tap, in the order they
    // ran. An empty result means that no button made with Make() clicked.
    std::vector<std::string> Tap(glm::vec2 at = kCentre) {
        clicks.Clear();
        input.Tap(1, at);
        return clicks.Entries();
    }
    using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(ButtonTest, BindingsAddedRemovedOneByOneAndAll) {
    Button& button = ui.MakeButton(canvas, "Touch", {0, 0});
    Recorder calls;
    // The ids of the first and third bindings are kept for removal later; the second stays bound
    // until everything is removed.
    auto first = button.AddListener([&] { calls.Add("first"); });
    button.AddListener([&] { calls.Add("second"); });
    auto third = button.AddListener([&] { calls.Add("third"); });
    EXPECT_EQ(button.ListenerCount(), 3u);
    input.Tap(1, kCentre);
    EXPECT_EQ(calls.Entries(), (Names{"first", "second", "third"}));

    EXPECT_TRUE(button.RemoveListener(first));
    // An id is good for one removal: the second try finds nothing and says so by returning false.
    EXPECT_FALSE(button.RemoveListener(first));
    calls.Clear();
    input.Tap(1, kCentre);
    EXPECT_EQ(calls.Entries(), (Names{"second", "third"}));

    button.RemoveAllListeners();
    EXPECT_EQ(button.ListenerCount(), 0u);
    // Removing all listeners also used up the ids handed out before, so the third can't be removed
    // again.
    EXPECT_FALSE(button.RemoveListener(third));
    calls.Clear();
    input.Tap(1, kCentre);
    EXPECT_TRUE(calls.Entries().empty());
    EXPECT_EQ(button.ClickCount(), 3);  // the button still clicks, with nobody listening
}

TEST_F(ButtonTest, ABindingRemovingItselfDuringAClickStillLetsTheOthersRun) {
    Button& button = ui.MakeButton(canvas, "Touch", {0, 0});
    Recorder calls;
    // Declared ahead of the listener and captured by reference: the id is known only after
    // AddListener returns, and the listener reads it later, at the click. A capture by value would
    // still hold 0.
    Button::BindingId once = 0;
    once = button.AddListener([&] {
        calls.Add("stage");
        button.RemoveListener(once);
        button.AddListener([&] { calls.Add("added during the click"); });
    });
    button.AddListener([&] { calls.Add("hint"); });
    // A click runs the bindings that stood when it began. Removing "stage" doesn't make it skip
    // "hint", and the binding added meanwhile waits for the next tap, where it comes last.
    input.Tap(1, kCentre);
    EXPECT_EQ(calls.Entries(), (Names{"stage", "hint"}));
    calls.Clear();
    input.Tap(1, kCentre);
    EXPECT_EQ(calls.Entries(), (Names{"hint", "added during the click"}));
}

TEST_F(ButtonTest, AFailingBindingIsLoggedAndTheNextStillRuns) {
    Button& button = ui.MakeButton(canvas, "Touch", {0, 0});
    // The exception must not leave the tap: it ends this binding alone and goes to the log as its
    // type name and message.
    button.AddListener([] { throw InvalidOperationException("boom"); });
    button.AddListener([this] { clicks.Add("after"); });
    EXPECT_EQ(Tap(), Names{"after"});
    EXPECT_TRUE(context.Logs().HasError("InvalidOperationException: boom"));
}

TEST_F(ButtonTest, TapReachesTheTopmostActiveInteractableButton) {
    Make(canvas, "below");
    Button& above = Make(canvas, "above");  // a later sibling is drawn, and tapped, on top
    EXPECT_EQ(Tap(), Names{"above"});

    // Three ways to take the upper button out of play are tried: not interactable, its object
    // inactive, the component disabled. Each is undone before the next, so that one cause alone
    // lets the tap fall through to "below".
    above.SetInteractable(false);
    EXPECT_EQ(Tap(), Names{"below"});
    above.SetInteractable(true);
    above.Owner().SetActive(false);
    EXPECT_EQ(Tap(), Names{"below"});
    above.Owner().SetActive(true);
    above.SetEnabled(false);
    EXPECT_EQ(Tap(), Names{"below"});
    above.SetEnabled(true);

    // A child is on top of its parent; outside every button nothing clicks.
    Make(above, "child", {50, 50});
    // The child's centre is 50 right of and 50 above its parent's. A tap at +60, +60 is 10 from it
    // on each axis and hits the child; one at -60, -60 is 110 away and lands on the parent alone.
    EXPECT_EQ(Tap(kCentre + glm::vec2(60, 60)), Names{"child"});
    EXPECT_EQ(Tap(kCentre - glm::vec2(60, 60)), Names{"above"});
    EXPECT_TRUE(Tap({10, 10}).empty());
}

TEST_F(ButtonTest, HigherCanvasesAreOnTop) {
    // The farm button is made after the overlay's, yet loses to it: between canvases the sort
    // order decides, not the order of making. At -1 the overlay drops below the first canvas and
    // the result turns round.
    Canvas& overlay = ui.MakeCanvas("Overlay", 5);
    Make(overlay, "overlay");
    Make(canvas, "farm");
    EXPECT_EQ(Tap(), Names{"overlay"});
    overlay.SetSortOrder(-1);
    EXPECT_EQ(Tap(), Names{"farm"});
}

TEST_F(ButtonTest, ABlockingPanelStopsTapsReachingWhatLiesBelow) {
    Make(canvas, "interaction");
    UiGroup& panel = ui.MakePanel(canvas, "panel");
    // 700 below the centre, so the panel can be tapped at two places: on its button, and at the
    // centre, where the panel itself lies over "interaction".
    Make(panel, "Touch", {0, -700});
    EXPECT_TRUE(Tap().empty());  // on the panel, not on its button: stops there
    EXPECT_TRUE(UiInput::HitTest(scene, kCentre).blocked);
    EXPECT_EQ(Tap(kCentre + glm::vec2(0, -700)), Names{"Touch"});

    panel.SetBlocksInput(false);  // a panel that lets input through lets its buttons go too
    EXPECT_EQ(Tap(), Names{"interaction"});
    // Nothing clicks here: the panel's own button no longer takes input, and "interaction" sits at
    // the centre, 700 away.
    EXPECT_EQ(Tap(kCentre + glm::vec2(0, -700)), Names{});
}

TEST_F(ButtonTest, AClickNeedsTheFingerToLiftOnTheButton) {
    Make(canvas, "Touch");
    clicks.Clear();
    // Pressing marks the button as pressed but doesn't click it yet. The same pointer id, 3, is
    // used through to the release, which ties the moves to this press.
    input.Press(3, kCentre);
    EXPECT_TRUE(canvas.Owner().FindChild("Touch")->GetComponent<Button>()->IsPressed());
    input.Move(3, kCentre + glm::vec2(400, 0));  // slid off
    input.Release(3, kCentre + glm::vec2(400, 0));
    EXPECT_TRUE(clicks.Entries().empty());
    // Sliding off doesn't cancel the press for good: what counts is where the finger lifts, here
    // 10 pixels from the centre and so on the button again.
    input.Press(3, kCentre);
    input.Move(3, kCentre + glm::vec2(400, 0));
    input.Move(3, kCentre + glm::vec2(10, 0));  // and back on
    input.Release(3, kCentre + glm::vec2(10, 0));
    EXPECT_EQ(clicks.Entries(), Names{"Touch"});
}

TEST_F(ButtonTest, AButtonHiddenOrMadeNonInteractableWhilePressedDoesNotClick) {
    Button& button = Make(canvas, "Touch");
    clicks.Clear();
    input.Press(1, kCentre);
    button.SetInteractable(false);
    input.Release(1, kCentre);
    // Made interactable again before the second press, so that hiding the object is the sole
    // reason the second release doesn't click.
    button.SetInteractable(true);
    input.Press(1, kCentre);
    button.Owner().SetActive(false);
    input.Release(1, kCentre);
    EXPECT_TRUE(clicks.Entries().empty());
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, AuthoredBindingsCallRegisteredActionsAndFollowTemplateCopies) {
    struct Station : Component {
        int handled = 0;
        void HandleClick() { ++handled; }
    };
    RegisterType<Station>("ButtonTestStation");
    // Registered before the binding below is added, since AddAuthoredBinding refuses an action
    // name it can't find for the target's type.
    ClickActions::Register<Station>("HandleClick", &Station::HandleClick);

    auto& root = ui.MakeRect(canvas, "template", {0, 0}, {200, 200});
    auto& station = root.Owner().AddComponent<Station>();
    auto& button = ui.MakeButton(root, "Button", {0, 0});
    button.AddAuthoredBinding({&station, "HandleClick"});
    // The template lies at the same place as its copy will. Inactive, it takes no taps, so the tap
    // below reaches the copy alone.
    root.Owner().SetActive(false);

    // The binding points at a station inside the copied tree, so in the copy it points at the
    // copy's own station: that one counts 1 and the original stays at 0.
    SceneObject& copy = scene.Instantiate(root.Owner(), &canvas.GetTransform());
    copy.SetActive(true);
    input.Tap(1, kCentre);
    EXPECT_EQ(copy.GetComponent<Station>()->handled, 1);
    EXPECT_EQ(station.handled, 0);

    // A binding naming an action nobody registered is refused when it is added, not at a tap.
    try {
        copy.FindChild("Button")->GetComponent<Button>()->AddAuthoredBinding({&station, "Nothing"});
        ADD_FAILURE() << "added";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "no action \"Nothing\" on a ButtonTestStation");
    }
    // The refused binding left nothing behind, and the copied one still works: this second tap
    // takes the count from 1 to 2.
    input.Tap(1, kCentre);
    EXPECT_EQ(copy.GetComponent<Station>()->handled, 2);
}

TEST_F(ButtonTest, AMisspeltAuthoredActionStopsTheTemplateLoad) {
    struct Kiosk : Component {
        int handled = 0;
        void HandleClick() { ++handled; }
    };
    RegisterType<Kiosk>("ButtonTestKiosk");
    ClickActions::Register<Kiosk>("HandleClick", &Kiosk::HandleClick);
    // The template below names RectTransform and Button by their type names, so the platform's
    // types have to be registered before it is loaded.
    RegisterPlatformTypes();
    const std::string kiosk = R"({"root": {"name": "Kiosk", "components": [{"_type": "ButtonTestKiosk"}],
        "children": [{"name": "Tap", "components": [{"_type": "RectTransform"},
            {"_type": "Button", "_onClick": [{"target": "Kiosk:ButtonTestKiosk", "action": "%s"}]}]}]}})";
    // Puts the action in place of the single "%s". The text goes in as it is, so an action must
    // not hold characters that JSON would need escaped, such as quotes.
    auto with = [&](const std::string& action) {
        std::string text = kiosk;
        text.replace(text.find("%s"), 2, action);
        return text;
    };
    struct Case {
        std::string action;
        std::string problem;
    };
    // Near misses, then the limit on length: 80 characters are repeated whole, while longer names
    // are cut to 80, followed by "…" and the full count. 10 << 20 is 10485760 letters, and the "ü"
    // case shows that characters are counted, not bytes.
    const Case cases[] = {
        {"HandleClik", "field '_onClick[0].action': no action \"HandleClik\" on a ButtonTestKiosk"},
        {"Count", "field '_onClick[0].action': no action \"Count\" on a ButtonTestKiosk"},
        // What the message repeats of a refused name stops after 80 characters.
        {std::string(80, 'x'),
         "field '_onClick[0].action': no action \"" + std::string(80, 'x') + "\" on a ButtonTestKiosk"},
        {std::string(10 << 20, 'a'), "field '_onClick[0].action': no action \"" + std::string(80, 'a') +
                                         "…\" (10485760 characters) on a ButtonTestKiosk"},
        {Repeated("ü", 81), "field '_onClick[0].action': no action \"" + Repeated("ü", 80) +
                                "…\" (81 characters) on a ButtonTestKiosk"},
    };
    for (const Case& c : cases) {
        // A new library for each case, so the lookup after the failed load can't find a template
        // left by an earlier one.
        TemplateLibrary templates(nullptr);
        try {
            templates.LoadDocuments({{"Kiosk.template.json", with(c.action)}});
            ADD_FAILURE() << c.action << " loaded";
        } catch (const SceneLoadError& error) {
            // The message has to lead to the mistake: file, object path, component, field and
            // index. On a failure the output is cut to 500 bytes, in case the message does carry
            // the ten-million-letter name.
            EXPECT_NE(std::string(error.what())
                          .find("Kiosk.template.json: object 'Kiosk/Tap': component Button: " + c.problem),
                      std::string::npos)
                << std::string(error.what()).substr(0, 500);
            EXPECT_LT(std::string(error.what()).size(), 500u);
        }
        // A load that fails leaves no half-built template to be found.
        EXPECT_EQ(templates.Find("Kiosk"), nullptr);
    }
    // Spelt right, the copy's click reaches the copy's kiosk.
    TemplateLibrary templates(nullptr);
    templates.LoadDocuments({{"Kiosk.template.json", with("HandleClick")}});
    SceneObject& copy = scene.Instantiate(*templates.Find("Kiosk"));
    // Clicked directly rather than by a tap, as this copy is not put under the canvas.
    ASSERT_TRUE(copy.FindChild("Tap")->GetComponent<Button>()->Click());
    EXPECT_EQ(copy.GetComponent<Kiosk>()->handled, 1);
    EXPECT_TRUE(context.Logs().Errors().empty());
}
