/*
 * Exercises an event that keeps a list of listener components and runs them from the last to the
 * first when raised. Listeners sign up when their object becomes active and sign off when it is
 * destroyed, so most tests build an object inactive, give the listener its event, and then
 * activate it. The names collected in a shared list show who ran and in what order, while the
 * captured error log shows which misuse was reported. The second half fills the listeners'
 * responses from JSON, and checks how those calls run, are written back, are copied and are
 * refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backbone/register_types.hpp"
#include "backbone/scriptable/events/scriptable_event.hpp"
#include "backbone/scriptable/events/scriptable_event_listener.hpp"
#include "backbone/scriptable/providers/bool_provider.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/support/scene_context.hpp"

using namespace Tavrin::Kestrel::Backbone::Scriptable::Events;
using Tavrin::Kestrel::Backbone::Scriptable::Providers::BoolProvider;
using namespace Platform;

namespace {

class ScriptableEventTest : public ::testing::Test {
protected:
    void SetUp() override { ::Kestrel::Backbone::RegisterBackboneTypes(); }

    /// A listener on its own object, signed up with `event`, recording its name when raised.
    ScriptableEventListener& Listen(const std::string& name, std::function<void()> also = {}) {
        auto& object = scene.CreateObject(name);
        // The listener needs its event before its creation step runs. Adding it to an inactive
        // object delays that step until SetActive(true) below; on an active object it would run at
        // once and log a null reference.
        object.SetActive(false);
        auto& listener = object.AddComponent<ScriptableEventListener>();
        listener.SetEvent(&event);
        listener.Handler().Handlers().Subscribe([this, name, also] {
            // The name is recorded before the extra action runs, so an action that looks at the
            // size of the list already counts its own listener.
            calls.push_back(name);
            if (also) also();
        });
        object.SetActive(true);
        return listener;
    }

    // Must stay ahead of scene, whose initializer calls it. Members are destroyed in reverse
    // order, so the event is gone before the context is torn down.
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    ScriptableEvent event;
    std::vector<std::string> calls;
};

// Both messages contain the object's name, so the tests that compare against them have to call
// their listener "a".
const char* kAlready =
    "InvalidOperationException: Listener is already registered! (context: ScriptableEventListener on \"a\")";
const char* kNotRegistered =
    "InvalidOperationException: Listener is not registered! (context: ScriptableEventListener on \"a\")";

}  // namespace

TEST_F(ScriptableEventTest, RaiseRunsTheListenersBackwards) {
    event.Raise();  // no listeners: nothing happens
    Listen("a");
    Listen("b");
    Listen("c");
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(ScriptableEventTest, DoubleRegistrationIsLoggedAndRunsTwice) {
    auto& a = Listen("a");
    // Activation has already signed the listener up. The second registration is reported but still
    // adds an entry, so one raise runs the listener twice.
    event.RegisterListener(a);
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{kAlready}));
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));

    // Each removal takes off one entry: the raises give two calls, then one, then none, three in
    // total. The third removal finds nothing and is the one that is logged.
    event.UnregisterListener(a);
    event.Raise();
    event.UnregisterListener(a);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_EQ(context.Logs().Errors().size(), 1u);
    event.UnregisterListener(a);
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{kAlready, kNotRegistered}));
}

TEST_F(ScriptableEventTest, ChangesToTheListDuringARaise) {
    ScriptableEventListener* a = nullptr;
    ScriptableEventListener* b = nullptr;
    a = &Listen("a");
    // The pointer is captured by reference because it is still null here; it gets its value when
    // Listen returns, before the raise.
    b = &Listen("b", [&] { event.UnregisterListener(*b); });  // takes itself off
    Listen("c", [&] {
        // The new listener goes to the end of the list, which the backward walk has already
        // passed, so it first runs in the second raise. There "late" is recorded before "c", the
        // size is 2 when this test is reached, and no further listener is added.
        if (calls.size() == 1) Listen("late");  // added during the raise
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "c", "a"}));
    (void)a;
}

TEST_F(ScriptableEventTest, ListenerTakenOffByAnotherDuringARaiseDoesNotRun) {
    ScriptableEventListener* a = nullptr;
    a = &Listen("a");
    Listen("b");
    // Runs first, while "a" is still waiting its turn. The walk has to work on the live list: a
    // copy taken at the start would still run "a".
    Listen("c", [&] { event.UnregisterListener(*a); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b"}));
}

TEST_F(ScriptableEventTest, ListenerSignsOffWhenDestroyedButNotWhenDisabled) {
    auto& a = Listen("a");
    Listen("b");
    // Disabling doesn't sign the listener off, so it still answers the raise; destroying its owner
    // does.
    a.SetEnabled(false);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    scene.Destroy(a.Owner());
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(event.Listeners().size(), 1u);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(ScriptableEventTest, ListenerWithoutEventFailsItsCreationOnly) {
    auto& object = scene.CreateObject("lonely");
    // The object is active, so the creation step runs here without an event and logs the one
    // expected error. Destroying the object and stepping a frame must not add another.
    auto& listener = object.AddComponent<ScriptableEventListener>();
    listener.OnEventRaised();  // an empty response runs nothing
    scene.Destroy(object);
    context.Step();
    EXPECT_EQ(context.Logs().Errors(),
              (std::vector<std::string>{
                  "NullReferenceException: Object reference not set to an instance of an object."}));
}

TEST_F(ScriptableEventTest, EventUnloadedBeforeItsListenerIsLeftAlone) {
    auto unloaded = std::make_unique<ScriptableEvent>();
    auto& object = scene.CreateObject("listener");
    object.SetActive(false);
    auto& listener = object.AddComponent<ScriptableEventListener>();
    listener.SetEvent(unloaded.get());
    object.SetActive(true);
    EXPECT_EQ(unloaded->Listeners().size(), 1u);
    // From here the listener refers to an event that no longer exists. Neither changing its event
    // nor destroying it may try to sign off from the freed one.
    unloaded.reset();
    listener.SetEvent(nullptr);
    scene.Destroy(object);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(ScriptableEventTest, MovingAListenerToAnotherEvent) {
    auto& a = Listen("a");
    ScriptableEvent other;
    // Changing the event of a listener that is already signed up moves its registration, with no
    // need to deactivate it first.
    a.SetEvent(&other);
    event.Raise();
    EXPECT_TRUE(calls.empty());
    other.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

namespace {

// Looks up references for one read of authored fields. It holds the scene and the assets by
// reference, so both must outlive it, and the objects it returns stay owned by them.
class SceneResolver : public ReferenceResolver {
public:
    SceneResolver(Scene& scene, AssetDatabase& assets) : _scene(scene), _assets(assets) {}
    Object* ResolveAsset(const std::string& guid) const override { return _assets.FindByGuid(guid); }
    Object* ResolvePath(const std::string& path) const override {
        // "object#ScriptableEventListener" names that component of the object.
        auto hash = path.find('#');
        // Without a '#', hash is npos and substr gives the whole path. The text after '#' is not
        // examined: whatever it says, the listener component is returned, or null if there is
        // none.
        SceneObject* object = _scene.Find(path.substr(0, hash));
        if (!object || hash == std::string::npos) return object;
        return object->GetComponent<ScriptableEventListener>();
    }

private:
    Scene& _scene;
    AssetDatabase& _assets;
};

}  // namespace

class AuthoredResponseTest : public ScriptableEventTest {
protected:
    void SetUp() override {
        // Registration has to come first, since the documents below name their types by text.
        ScriptableEventTest::SetUp();
        assets.LoadDocuments({{"event.asset.json", R"({"_type":"ScriptableEvent","_id":{"_guid":"e"}})"},
                              {"flag.asset.json", R"({"_type":"BoolProvider","_id":{"_guid":"f"}})"}});
        authoredEvent = assets.Find<ScriptableEvent>("e");
        flag = assets.Find<BoolProvider>("f");
    }
    /// Reads the listener's authored fields as a scene file would give them.
    void Author(ScriptableEventListener& listener, const std::string& fields) {
        SceneResolver resolver(scene, assets);
        const TypeInfo* type = TypeRegistry::Instance().FindFor(listener);
        // A failed assertion leaves just this helper, not the calling test. A FieldError thrown by
        // a read does pass on to the caller.
        ASSERT_NE(type, nullptr);
        Json json = ParseJson(fields);
        for (const auto& item : json.items())
            type->Field(item.key())->read(listener, item.value(), ReadContext{&resolver, true});
    }

    AssetDatabase assets;
    ScriptableEvent* authoredEvent = nullptr;
    BoolProvider* flag = nullptr;
};

TEST_F(AuthoredResponseTest, AuthoredCallsRunInOrderThenHandlers) {
    auto& target = scene.CreateObject("target");
    auto& relay = target.AddComponent<ScriptableEventListener>();  // no event: only relays
    // Records the flag as it stands when the relay runs. "relay:1" proves that Switch came first;
    // the other order would give "relay:0".
    relay.Handler().Handlers().Subscribe([&] { calls.push_back("relay:" + std::to_string(flag->Item())); });

    auto& object = scene.CreateObject("listener");
    object.SetActive(false);
    auto& listener = object.AddComponent<ScriptableEventListener>();
    Author(listener, R"({"_event":"e","_handler":[{"_asset":"f","_action":"Switch"},
                         {"_target":"target#ScriptableEventListener","_action":"OnEventRaised"}]})");
    listener.Handler().Handlers().Subscribe([&] { calls.push_back("code"); });
    object.SetActive(true);

    authoredEvent->Raise();
    EXPECT_TRUE(flag->Item());
    EXPECT_EQ(calls, (std::vector<std::string>{"relay:1", "code"}));

    // Written back in the same form.
    Json written;
    ReferenceWriter writer;
    TypeRegistry::Instance()
        .FindFor(listener)
        ->Field("_handler")
        ->write(listener, written, WriteContext{&writer});
    // Two entries, although three responses ran: the handler subscribed in code is not part of the
    // written field.
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(DumpJson(written[0]), R"({"_asset":"f","_action":"Switch"})");
}

TEST_F(AuthoredResponseTest, CopiedListenerSignsUpAndPointsIntoItsCopy) {
    auto& original = scene.CreateObject("template");
    original.SetActive(false);
    auto& inner = scene.CreateObject("inner", &original.GetTransform());
    auto& relay = inner.AddComponent<ScriptableEventListener>();
    (void)relay;
    auto& listener = original.AddComponent<ScriptableEventListener>();
    Author(listener, R"({"_event":"e","_handler":[{"_target":"template/inner#ScriptableEventListener",
                                                    "_action":"OnEventRaised"}]})");

    // The copied call must aim at the copy's own inner object. The subscription below is made on
    // the copied relay alone, so a call still aimed at the template would record nothing.
    SceneObject& copy = scene.Instantiate(original);
    auto* copiedRelay = copy.FindChild("inner")->GetComponent<ScriptableEventListener>();
    copiedRelay->Handler().Handlers().Subscribe([&] { calls.push_back("copied relay"); });
    copy.SetActive(true);
    // The template was never activated, so the copy is the one listener that signed up.
    ASSERT_EQ(authoredEvent->Listeners().size(), 1u);
    EXPECT_EQ(authoredEvent->Listeners()[0], copy.GetComponent<ScriptableEventListener>());
    authoredEvent->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"copied relay"}));
}

TEST_F(AuthoredResponseTest, BadAuthoredCallsAreFieldErrors) {
    scene.CreateObject("plain");
    struct Case {
        const char* handler;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"_asset":"f","_action":"Explode"}])",
         "field '_handler[0]._action': no action \"Explode\" on a BoolProvider"},
        {R"([{"_target":"plain","_action":"Switch"}])",
         "field '_handler[0]._action': no action \"Switch\" on a scene object"},
        {R"([{"_action":"Switch"}])",
         "field '_handler[0]': a call names exactly one of \"_target\" and \"_asset\""},
        {R"([{"_asset":"f","_target":"plain","_action":"Switch"}])",
         "field '_handler[0]': a call names exactly one of \"_target\" and \"_asset\""},
        {R"([{"_asset":"f"}])", "field '_handler[0]._action': missing"},
        {R"([{"_asset":"f","_action":"Switch","extra":1}])", "field '_handler[0].extra': no such field"},
        {R"([{"_asset":"nothing","_action":"Switch"}])",
         "field '_handler[0]._asset': no asset has the identifier \"nothing\""},
        {R"("Switch")", "field '_handler': expected an array of calls or null, found a text"},
    };
    for (const auto& c : cases) {
        auto& object = scene.CreateObject("listener");
        object.SetActive(false);
        auto& listener = object.AddComponent<ScriptableEventListener>();
        try {
            Author(listener, std::string(R"({"_handler":)") + c.handler + "}");
            ADD_FAILURE() << "expected a field error for " << c.handler;
        } catch (const FieldError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // A refused field leaves no call behind in the listener.
        EXPECT_TRUE(listener.Handler().Calls().empty()) << c.handler;
        scene.Destroy(object);
    }
}

TEST_F(AuthoredResponseTest, NullHandlerIsNoResponseAndDestroyedTargetsAreSkipped) {
    auto& target = scene.CreateObject("target");
    auto& relay = target.AddComponent<ScriptableEventListener>();
    relay.Handler().Handlers().Subscribe([&] { calls.push_back("relay"); });
    auto& object = scene.CreateObject("listener");
    object.SetActive(false);
    auto& listener = object.AddComponent<ScriptableEventListener>();
    Author(listener, R"({"_event":"e","_handler":null})");
    EXPECT_TRUE(listener.Handler().Empty());
    listener.Handler().AddCall(relay, "OnEventRaised");
    // The action name is checked when the call is added, not when the event is raised.
    EXPECT_THROW(listener.Handler().AddCall(relay, "Switch"), ArgumentException);
    object.SetActive(true);
    authoredEvent->Raise();
    scene.Destroy(target);
    authoredEvent->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"relay"}));
}
