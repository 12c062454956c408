/*
 * Checks how a component's field description marks references that must be filled in, and how the
 * registry then reports whether a given instance has them filled. The component is registered
 * during static initialisation, so the test can look its type up by name and try different values
 * in one live instance. A plain struct then goes through the JSON writer, which has to accept the
 * same flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;

namespace {

class Socket : public Component {
public:
    Ref<SceneObject> plug;
    // As a required list it counts as set when it has elements and none of them is null; an empty
    // list is unset.
    std::vector<Ref<SceneObject>> pins;
    Ref<SceneObject> spare;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("plug", &Socket::plug).Required();
        f.Add("pins", &Socket::pins).Required();
        f.Add("spare", &Socket::spare);
    }
};

// A plain record may chain the flag too: only the registry keeps it.
struct Wiring {
    Ref<SceneObject> plug;
    int count = 0;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("plug", &Wiring::plug).Required();
        f.Add("count", &Wiring::count);
    }
};

struct RegisterSocket {
    RegisterSocket() { RegisterType<Socket>("RequiredFieldSocket"); }
} registerSocket;

}  // namespace

TEST(RequiredFieldTest, TheRegistryKnowsWhichFieldsAreRequiredAndWhetherEachIsSet) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& wall = scene.CreateObject("Wall");
    SceneObject& lamp = scene.CreateObject("Lamp");
    Socket& socket = wall.AddComponent<Socket>();
    const TypeInfo* type = TypeRegistry::Instance().Find("RequiredFieldSocket");
    ASSERT_NE(type, nullptr);
    // The result of Field is dereferenced at once, so these names must match the ones given in
    // DescribeFields.
    const FieldInfo& plug = *type->Field("plug");
    const FieldInfo& pins = *type->Field("pins");
    const FieldInfo& spare = *type->Field("spare");
    EXPECT_TRUE(plug.Required());
    EXPECT_TRUE(pins.Required());
    EXPECT_FALSE(spare.Required());
    // spare is still null here, so the answer comes from its being optional, not from its value.
    EXPECT_TRUE(spare.IsSet(socket)) << "an optional field counts as set";

    struct Case {
        const char* what;
        Ref<SceneObject> plug;
        std::vector<Ref<SceneObject>> pins;
        bool plugSet;
        bool pinsSet;
    };
    const Case cases[] = {
        {"nothing", nullptr, {}, false, false},
        {"both", lamp, {lamp, wall}, true, true},
        {"a gap in the list", lamp, {lamp, nullptr}, true, false},
    };
    for (const Case& c : cases) {
        socket.plug = c.plug;
        socket.pins = c.pins;
        EXPECT_EQ(plug.IsSet(socket), c.plugSet) << c.what;
        EXPECT_EQ(pins.IsSet(socket), c.pinsSet) << c.what;
    }
    // A destroyed target is no target.
    socket.plug = lamp;
    // The field itself isn't assigned again: destroying the object it refers to is enough to make
    // it unset.
    scene.Destroy(lamp);
    EXPECT_FALSE(plug.IsSet(socket));

    Wiring wiring;
    wiring.count = 3;
    const Json stored = WriteRecord(wiring);
    // plug is null in this record, yet its key is still written.
    EXPECT_TRUE(stored.contains("plug"));
    EXPECT_EQ(stored["count"], 3);
}
