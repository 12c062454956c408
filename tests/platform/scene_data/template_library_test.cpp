/*
 * Loads template documents into a TemplateLibrary, which keeps one original object per template,
 * and checks the copies made from them, either directly through a TemplateRef or by a SceneLoader
 * reading a scene. References inside a template must follow the copy, while references to assets
 * and other templates stay shared. Overrides must reach nested objects, and a batch with a fault
 * must leave the library as it was. Documents have to be loaded before a name is looked up, and
 * lifecycle events reach the fixture's recorder through the shared pointer moments.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_instances.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/platform/scene_data/scene_test_types.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using namespace SceneDataTest;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

// A flag whose references all point inside it, and a fence nesting two posts.
const std::vector<AssetDatabase::Document> kTemplates = {
    {"items/Flag.template.json", R"({"root": {"name": "Flag", "components": [
       {"_type": "Marker", "tag": "flag", "link": "Flag/Pole", "partner": "Flag/Pole:Marker"}],
       "children": [{"name": "Pole", "position": {"x": 0, "y": 1, "z": 0},
                     "components": [{"_type": "Marker", "tag": "pole", "partner": "Flag:Marker"},
                                    {"_type": "Gadget", "node": "Flag/Pole", "crate": "crate-1", "anything": "Post"}]}]}})"},
    {"Fence.template.json", R"({"root": {"name": "Fence", "children": [
       {"template": "Post", "name": "Left"},
       {"template": "Post", "name": "Right", "position": {"x": 2, "y": 0, "z": 0},
        "overrides": {":Marker": {"tag": "right", "partner": "Fence/Left:Marker"}}}]}})"},
    {"Post.template.json",
     R"({"root": {"name": "Post", "components": [{"_type": "Marker", "tag": "post"}]}})"},
};

// Gives a test an empty library over a database holding one crate, a scene to copy into, and a
// recorder hooked up for as long as the test runs.
class TemplateLibraryTest : public ::testing::Test {
protected:
    // The crate goes in first so that "crate-1" in the Flag template has an asset to refer to.
    TemplateLibraryTest() {
        assets.LoadDocuments({{"crate.asset.json", R"({"_type":"SceneCrate","_id":{"_guid":"crate-1"}})"}});
        moments = &recorder;
    }
    // A destructor body runs before the members are destroyed, so moments is already null while
    // the scene and the originals go down.
    ~TemplateLibraryTest() override { moments = nullptr; }

    // Returns the error text of a batch, or "(loaded)" if nothing was thrown, so a batch accepted
    // by mistake shows up as a plain text mismatch. Exceptions of other types pass through and
    // fail the test.
    std::string Failure(const std::vector<AssetDatabase::Document>& documents) {
        try {
            templates.LoadDocuments(documents);
        } catch (const SceneLoadError& error) {
            return error.what();
        }
        return "(loaded)";
    }

    // Members are destroyed in reverse order: the library goes before the database it points to,
    // and the recorder outlives the scene.
    Recorder recorder;
    SceneContext context;
    AssetDatabase assets;
    TemplateLibrary templates{&assets};
};

}  // namespace

TEST_F(TemplateLibraryTest, CopiesAreIndependentWithReferencesRepointedIntoEach) {
    templates.LoadDocuments(kTemplates);
    // The names come back sorted, not in file order. Fence and Flag both name Post, which stands
    // last in the batch, so order within a batch doesn't matter.
    EXPECT_EQ(templates.Names(), (std::vector<std::string>{"Fence", "Flag", "Post"}));
    TemplateRef<Marker> flag = templates.Get<Marker>("Flag");
    EXPECT_EQ(flag->tag, "flag");
    EXPECT_FALSE(flag->WasCreated());  // originals never run

    Scene& scene = context.GetScene();
    auto& parent = scene.CreateObject("Parent");
    // The two overloads are covered in turn: one copy goes under a parent, the other to a position
    // with the identity rotation (glm::quat takes w first).
    Marker& first = flag.Instantiate(scene, &parent.GetTransform());
    Marker& second = flag.Instantiate(scene, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    // Four entries per copy and none from loading. Both objects of a copy are created before
    // either is enabled, and the name in brackets shows that partner was already wired when create
    // ran.
    EXPECT_EQ(
        recorder.Entries(),
        (std::vector<std::string>{"flag:create(pole)", "pole:create(flag)", "flag:enable", "pole:enable",
                                  "flag:create(pole)", "pole:create(flag)", "flag:enable", "pole:enable"}));
    for (Marker* copy : {&first, &second}) {
        SceneObject* pole = copy->Owner().FindChild("Pole");
        ASSERT_NE(pole, nullptr);
        // Link and node are both written "Flag/Pole", yet one yields the object and the other its
        // Transform: the field's type decides.
        EXPECT_EQ(copy->link.Get(), pole);
        EXPECT_EQ(copy->partner.Get(), pole->GetComponent<Marker>());
        EXPECT_EQ(pole->GetComponent<Marker>()->partner.Get(), copy);
        auto* gadget = pole->GetComponent<Gadget>();
        EXPECT_EQ(gadget->node.Get(), &pole->GetTransform());
        // References outside the template are shared, not copied.
        EXPECT_EQ(gadget->crate, assets.Find<Crate>("crate-1"));
        // A field naming a template leads to the library's original, so both copies share it.
        EXPECT_EQ(gadget->anything.Root(), templates.Find("Post"));
        const std::string* origin = scene.GetSystem<TemplateInstances>()->TemplateOf(copy->Owner());
        ASSERT_NE(origin, nullptr);
        EXPECT_EQ(*origin, "Flag");
    }
    EXPECT_EQ(first.Owner().GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(second.Owner().GetTransform().Position(), glm::vec3(5, 0, 0));
    // Guards against both copies being wired to the same pole; destroying the first must then
    // leave the second's references working in both directions.
    EXPECT_NE(first.partner.Get(), second.partner.Get());
    scene.Destroy(first.Owner());
    EXPECT_TRUE(second.partner);
    EXPECT_EQ(second.partner->partner.Get(), &second);
}

TEST_F(TemplateLibraryTest, NestedTemplatesAndOverridesReachTheirObjects) {
    templates.LoadDocuments(kTemplates);
    const SceneObject* fence = templates.Find("Fence");
    ASSERT_NE(fence, nullptr);
    // These are the originals themselves, kept to the end of the test to show that copying doesn't
    // change them.
    SceneObject* left = fence->FindChild("Left");
    SceneObject* right = fence->FindChild("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetComponent<Marker>()->tag, "post");
    // In the key ":Marker" the empty part before the colon means the root of the nested copy, here
    // Right. Left has no overrides and keeps Post's own tag.
    EXPECT_EQ(right->GetComponent<Marker>()->tag, "right");
    EXPECT_EQ(right->GetComponent<Marker>()->partner.Get(), left->GetComponent<Marker>());
    EXPECT_EQ(right->GetTransform().LocalPosition(), glm::vec3(2, 0, 0));

    // A scene copies the fence, renames and moves it, and wires a post to an object of its own.
    SceneLoader loader(&assets, &templates);
    // Override keys are paths from the copy's root ("Left:Marker"), while the reference values
    // inside them are paths in the scene ("Gate:Marker"). The copy is called North here, so
    // nothing in the scene answers to "Fence".
    loader.Load(context.GetScene(), "s.scene.json", R"({"objects": [
      {"name": "Gate", "components": [{"_type": "Marker", "tag": "gate"}]},
      {"template": "Fence", "name": "North", "position": {"x": 0, "y": 0, "z": 9},
       "overrides": {"Left:Marker": {"tag": "north-left", "partner": "Gate:Marker"},
                     "Right:Marker": {"_enabled": false}}}]})");
    Scene& scene = context.GetScene();
    SceneObject* north = scene.Find("North");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->GetTransform().LocalPosition(), glm::vec3(0, 0, 9));
    auto* northLeft = scene.Find("North/Left")->GetComponent<Marker>();
    auto* northRight = scene.Find("North/Right")->GetComponent<Marker>();
    EXPECT_EQ(northLeft->tag, "north-left");
    EXPECT_EQ(northLeft->partner.Get(), scene.Find("Gate")->GetComponent<Marker>());
    // Overrides stack: the scene only disables this marker, so the tag and partner that Fence gave
    // it remain. The partner, written "Fence/Left:Marker", now means North/Left.
    EXPECT_EQ(northRight->tag, "right");
    EXPECT_EQ(northRight->partner.Get(), northLeft);
    EXPECT_FALSE(northRight->Enabled());
    EXPECT_EQ(*scene.GetSystem<TemplateInstances>()->TemplateOf(*north), "Fence");
    // A nested copy reports its own template, not the one that brought it in.
    EXPECT_EQ(*scene.GetSystem<TemplateInstances>()->TemplateOf(*scene.Find("North/Left")), "Post");
    // The template's original is untouched by the scene's overrides.
    EXPECT_EQ(left->GetComponent<Marker>()->tag, "post");
}

TEST_F(TemplateLibraryTest, TemplatesMayNameEachOtherAndThoseLoadedBefore) {
    templates.LoadDocuments(
        {{"Post.template.json", R"({"root": {"name": "Post", "components": [{"_type": "Marker"}]}})"}});
    // This second batch adds to the first, so Post can still be named. A and B may point at each
    // other because a reference needs no copy; nesting each other as children would never end, and
    // is refused in the next test.
    templates.LoadDocuments({{"A.template.json", R"({"root": {"name": "A", "components": [
                                 {"_type": "Gadget", "anything": "B", "markerTemplate": "Post"}]}})"},
                             {"B.template.json", R"({"root": {"name": "B", "components": [
                                 {"_type": "Gadget", "anything": "A"}]}})"}});
    auto* a = templates.Find("A")->GetComponent<Gadget>();
    auto* b = templates.Find("B")->GetComponent<Gadget>();
    EXPECT_EQ(a->anything.Root(), templates.Find("B"));
    EXPECT_EQ(a->markerTemplate.Root(), templates.Find("Post"));
    EXPECT_EQ(b->anything.Root(), templates.Find("A"));
}

// The cases share one library, so anything a failed batch left behind would show in the name check
// or disturb the cases after it.
TEST_F(TemplateLibraryTest, ABadBatchNamesFileObjectAndFieldAndKeepsNothing) {
    templates.LoadDocuments({{"Post.template.json", R"({"root": {"name": "Post"}})"}});
    struct Case {
        std::vector<AssetDatabase::Document> documents;
        std::string message;
    };
    // Faults in one batch are joined by a newline and two spaces. A nesting loop is reported in
    // the file holding the entry that closes it: building A copies B, whose child asks for A
    // again, so the message names B.template.json and object 'A/b/a'. A child without a name goes
    // by its template's name ('A/F2'), or by its index ('A/[0]') if that template is unknown.
    const Case cases[] = {
        {{{"A.template.json", R"({"root": {"name": "A", "children": [{"template": "A"}]}})"}},
         "A.template.json: object 'A/A': field 'template': template \"A\" nests itself: A -> A"},
        {{{"A.template.json", R"({"root": {"name": "A", "children": [{"template": "B", "name": "b"}]}})"},
          {"B.template.json", R"({"root": {"name": "B", "children": [{"template": "A", "name": "a"}]}})"}},
         "B.template.json: object 'A/b/a': field 'template': template \"A\" nests itself: A -> B -> A\n"
         "  A.template.json: object 'B/a/b': field 'template': template \"B\" nests itself: B -> A -> B"},
        {{{"A.template.json", R"({"root": {"name": "A", "children": [{"name": "C"}],
                                   "components": [{"_type": "Marker", "link": "Scene/C"}]}})"}},
         "A.template.json: object 'A': component Marker: field 'link': the path \"Scene/C\" names nothing: "
         "no "
         "top-level object is named \"Scene\""},
        {{{"A.template.json",
           R"({"root": {"name": "A", "children": [{"template": "Post", "overrides": {"Nope:Marker": {}}}]}})"}},
         "A.template.json: object 'A/Post': override 'Nope:Marker': the path \"Nope:Marker\" names nothing: "
         "the instance root has no child \"Nope\""},
        {{{"A.template.json",
           R"({"root": {"name": "A", "children": [{"template": "Post", "overrides": {"": {}}}]}})"}},
         "A.template.json: object 'A/Post': override '': \"\" names an object, not a component"},
        {{{"A.template.json", R"({"root": {"name": "A", "children": [
             {"template": "Flag"}, {"name": "F", "components": [{"_type": "Marker"}]},
             {"template": "F2", "overrides": 3}]}})"},
          {"F2.template.json", R"({"root": {"name": "F2", "components": [{"_type": "Marker"}]}})"}},
         "A.template.json: object 'A/[0]': field 'template': no template is named \"Flag\"\n"
         "  A.template.json: object 'A/F2': field 'overrides': expected an object, found an integer"},
        {{{"A.template.json", R"({"root": {"name": "A", "children": [{"template": "Post", "name": "P",
                                   "overrides": {":Marker": {"tag": 1}}}],
                                   "components": [{"_type": "Marker"}]}})"},
          {"Q.template.json", R"({"root": {"name": "Q", "components": [{"_type": "Marker"}]}})"}},
         "A.template.json: object 'A/P': override ':Marker': the path \":Marker\" names nothing: the "
         "instance "
         "root has no Marker"},
        {{{"Post.template.json", R"({"root": {"name": "Post"}})"}},
         "Post.template.json: template name \"Post\" is also used by Post.template.json"},
        {{{"A.template.json", R"({"root": {"template": "Post"}})"}},
         "A.template.json: field 'root': a template's root must be an object, not a copy of another "
         "template"},
        {{{"A.template.json", R"({"rooot": {}})"}},
         "A.template.json: field 'rooot': no such field\n  A.template.json: field 'root': missing or not an "
         "object"},
        {{{"A.json", R"({"root": {"name": "A"}})"}},
         "A.json: a template file's name must end with \".template.json\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Failure(c.documents), "Cannot load templates:\n  " + c.message);
        // Only the Post loaded at the start may remain, even where other documents of the batch
        // had no fault of their own.
        EXPECT_EQ(templates.Names(), (std::vector<std::string>{"Post"}));
    }
    EXPECT_TRUE(recorder.Entries().empty());
    // The two failures differ: "A" is no template at all, whereas Post exists but has no Marker on
    // its root.
    EXPECT_THROW(templates.Get("A"), KeyNotFoundException);
    EXPECT_THROW(templates.Get<Marker>("Post"), InvalidCastException);
}
