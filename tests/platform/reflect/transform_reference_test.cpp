/*
 * Checks how a reference to a transform is read from JSON, written back and carried over when an
 * object tree is copied. The data names an object or one of its components by path, and the codec
 * turns either into the transform of that object. A small resolver looks paths up by name in the
 * test's scene, and a small writer turns objects back into names. The copying test uses a
 * registered component whose reference is a described field.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;

namespace {

class Follower : public Component {
public:
    Ref<Transform> target;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("target", &Follower::target);
    }
};

class Marker : public Component {};

// The constructor of the one global instance registers both types while globals are set up, before
// the first test runs.
struct RegisterFollower {
    RegisterFollower() {
        RegisterType<Follower>("TransformReferenceFollower");
        RegisterType<Marker>("TransformReferenceMarker");
    }
} registerFollower;

class SceneResolver : public ReferenceResolver {
public:
    explicit SceneResolver(Scene& scene) : _scene(scene) {}
    Object* ResolvePath(const std::string& path) const override {
        // "object#Marker" names the object's marker component.
        auto hash = path.find('#');
        // Without a '#', hash is npos and substr returns the whole path; "node#Marker" is cut to
        // "node".
        SceneObject* object = _scene.Find(path.substr(0, hash));
        if (!object || hash == std::string::npos) return object;
        // The text after the '#' isn't compared, and an object without a marker gives null.
        return object->GetComponent<Marker>();
    }

private:
    Scene& _scene;
};

class PathWriter : public ReferenceWriter {
public:
    // The "?" makes a wrong argument visible: getting "node" shows that the codec passes the
    // object and not its transform.
    std::string PathOf(const Object& target) const override {
        auto* object = dynamic_cast<const SceneObject*>(&target);
        return object ? object->Name() : "?";
    }
};

}  // namespace

TEST(TransformReference, ReadsTheNodeOfANamedObjectOrComponent) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    auto& node = scene.CreateObject("node");
    node.AddComponent<Marker>();
    SceneResolver resolver(scene);
    ReadContext read{&resolver, true};

    Ref<Transform> value;
    JsonCodec<Ref<Transform>>::Read(Json("node"), value, read);
    EXPECT_EQ(value.Get(), &node.GetTransform());
    // Cleared so that the next read can't pass on the result of the one before.
    value = nullptr;
    JsonCodec<Ref<Transform>>::Read(Json("node#Marker"), value, read);
    EXPECT_EQ(value.Get(), &node.GetTransform());
    // Reading null must empty a reference that was set, not leave it as it was.
    JsonCodec<Ref<Transform>>::Read(Json(nullptr), value, read);
    EXPECT_FALSE(value);

    PathWriter writer;
    value = Ref<Transform>(&node.GetTransform());
    EXPECT_EQ(JsonCodec<Ref<Transform>>::Write(value, WriteContext{&writer}), Json("node"));
    // The reference now outlives its target and has to be written as null, like an empty one.
    scene.Destroy(node);
    EXPECT_EQ(JsonCodec<Ref<Transform>>::Write(value, WriteContext{&writer}), Json(nullptr));
}

TEST(TransformReference, RefusesWhatNamesNoNode) {
    KestrelTest::SceneContext context;
    SceneResolver resolver(context.GetScene());
    ReadContext read{&resolver, true};
    Ref<Transform> value;
    try {
        JsonCodec<Ref<Transform>>::Read(Json("missing"), value, read);
        FAIL() << "expected a field error";
    } catch (const FieldError& error) {
        EXPECT_STREQ(error.what(), "the path \"missing\" names nothing");
    }
    // A number is no path at all and fails with the same kind of error as an unknown name.
    EXPECT_THROW(JsonCodec<Ref<Transform>>::Read(Json(3), value, read), FieldError);
}

TEST(TransformReference, CopiedTemplatePointsIntoTheCopy) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    auto& original = scene.CreateObject("template");
    auto& child = scene.CreateObject("child", &original.GetTransform());
    auto& outside = scene.CreateObject("outside");
    auto& inner = original.AddComponent<Follower>();
    // One reference points inside the copied tree and the other out of it, since the two are
    // treated differently.
    inner.target = Ref<Transform>(&child.GetTransform());
    auto& outer = child.AddComponent<Follower>();
    outer.target = Ref<Transform>(&outside.GetTransform());

    SceneObject& copy = scene.Instantiate(original);
    SceneObject* copiedChild = copy.FindChild("child");
    ASSERT_NE(copiedChild, nullptr);
    // The inner target moves to the matching child of the copy, while the outer one still names
    // the same object as in the template.
    EXPECT_EQ(copy.GetComponent<Follower>()->target.Get(), &copiedChild->GetTransform());
    EXPECT_EQ(copiedChild->GetComponent<Follower>()->target.Get(), &outside.GetTransform());
}
