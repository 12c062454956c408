/*
 * Feeds small JSON scenes to the scene loader and checks both what gets built and the exact
 * wording of what is refused. The fixture fills an asset database, then a template library that
 * points to it, then hands both to the loader; tests pass text to Load when it should succeed and
 * to Failure when its error message is wanted. Test components write their lifecycle moments to
 * one shared recorder, so a test can also prove that nothing ran. Two rules run through the tests:
 * a load is all or nothing, and references are resolved only once the objects they name exist.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/platform/scene_data/scene_test_types.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>

using namespace Platform;
using namespace SceneDataTest;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

// Gives each test a fresh scene, two assets, two templates and an empty recorder. Within one test
// the scene is shared, so a second successful Load adds to what the first one built.
class SceneLoaderTest : public ::testing::Test {
protected:
    // The body runs once the members below are constructed, so the loader already holds its
    // pointers to the database and the library when their content arrives; it sees whatever they
    // hold at the time of a load. That is why tests can add templates later and use them at once.
    SceneLoaderTest() {
        assets.LoadDocuments(
            {{"crate.asset.json", R"({"_type":"SceneCrate","_id":{"_guid":"crate-1"},"capacity":4})"},
             {"spare.asset.json", R"({"_type":"SceneCrate","_id":{"_guid":"crate-2"}})"}});
        templates.LoadDocuments(
            {{"Flag.template.json",
              R"({"root":{"name":"Flag","components":[{"_type":"Marker","tag":"flag"}]}})"},
             {"Plain.template.json", R"({"root":{"name":"Plain"}})"}});
        // Set after the templates are loaded, so the recorder holds only what the test itself
        // causes.
        moments = &recorder;
    }
    // The pointer is shared beyond this object. Clearing it here, before the members are
    // destroyed, keeps it from pointing at a recorder that is gone when the next test starts.
    ~SceneLoaderTest() override { moments = nullptr; }

    // The text never touches the disk; the file name given here is the "s.scene.json" that the
    // expected messages begin with. A SceneLoadError passes through to the caller, so a test that
    // calls Load directly fails on a bad scene.
    std::vector<SceneObject*> Load(const std::string& text) {
        return loader.Load(context.GetScene(), "s.scene.json", text);
    }

    // The message of the SceneLoadError that loading `text` raises.
    std::string Failure(const std::string& text) {
        // Only SceneLoadError is turned into text. Any other exception escapes and fails the test,
        // which keeps a wrong kind of error from passing as a message.
        try {
            Load(text);
        } catch (const SceneLoadError& error) {
            return error.what();
        }
        // Matches none of the expected messages, so a scene that loads by mistake fails the
        // comparison and shows why.
        return "(loaded)";
    }

    // The order of these members matters: they are built downwards and destroyed upwards. The
    // recorder outlives the scene context, and the database and library outlive the loader that
    // keeps their addresses.
    Recorder recorder;
    SceneContext context;
    AssetDatabase assets;
    TemplateLibrary templates{&assets};
    SceneLoader loader{&assets, &templates};
};

}  // namespace

// One document holds the whole range of field kinds, so a kind that stops loading shows here. It
// also has references in both directions: Farm names Other, which comes later in the file, and
// Other names Farm and its child's second Marker. Neither order of creation could fill both while
// building, so the paths have to be resolved afterwards.
TEST_F(SceneLoaderTest, BuildsNestedObjectsWithEveryFieldKindAndReference) {
    // Several values are picked to catch a wrong conversion: 4000000000 is above 2147483647 and
    // would not fit a signed 32-bit integer, the title has letters outside ASCII, and offset
    // leaves out two of its axes.
    auto tops = Load(R"({"objects": [
      {"name": "Farm", "position": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 0.70710677, "z": 0, "w": 0.70710677},
       "scale": {"x": 2, "y": 2, "z": 2},
       "components": [{"_type": "Gadget", "flag": true, "count": -7, "amount": 4000000000, "speed": 0.1, "weight": 2.5,
         "title": "Grüße", "mood": 2, "size": {"x": 1, "y": 2}, "offset": {"y": 5}, "box": {"x": 1, "y": 2, "z": 3, "w": 4},
         "turn": {"x": 0, "y": 1, "z": 0, "w": 0}, "tint": {"r": 0.5, "g": 0, "b": 1, "a": 0.25}, "steps": [3, 1, 2],
         "label": {"text": "hi", "size": 12}, "crate": "crate-1", "crates": ["crate-2", null, "crate-1"],
         "target": "Other", "node": "Farm/Hand", "marker": "Farm/Box:Marker[1]",
         "markers": ["Farm/Box:Marker", null, "Other:Marker"], "anything": "Plain", "markerTemplate": "Flag"}],
       "children": [
         {"name": "Box", "active": false, "components": [{"_type": "Marker", "tag": "first"},
                                                         {"_type": "Marker", "_enabled": false, "tag": "second"}]},
         {"name": "Hand"}]},
      {"name": "Other", "components": [{"_type": "Marker", "tag": "other", "link": "Farm", "partner": "Farm/Box:Marker[1]"}]}
    ]})");
    Scene& scene = context.GetScene();
    ASSERT_EQ(tops.size(), 2u);
    SceneObject* farm = scene.Find("Farm");
    SceneObject* box = scene.Find("Farm/Box");
    SceneObject* hand = scene.Find("Farm/Hand");
    SceneObject* other = scene.Find("Other");
    ASSERT_TRUE(farm && box && hand && other);
    EXPECT_EQ(tops[0], farm);
    EXPECT_EQ(farm->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // This constructor takes w first, while the file writes x, y, z, w. The file's y and w of
    // 0.70710677 therefore stand in third and first place here: a quarter turn about the y axis.
    EXPECT_EQ(farm->GetTransform().LocalRotation(), glm::quat(0.70710677f, 0, 0.70710677f, 0));
    EXPECT_EQ(farm->GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_FALSE(box->ActiveSelf());
    // Hand has no "active" field, so an object is active unless the file says otherwise.
    EXPECT_TRUE(hand->ActiveSelf());

    auto* gadget = farm->GetComponent<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_TRUE(gadget->flag);
    EXPECT_EQ(gadget->count, -7);
    EXPECT_EQ(gadget->amount, 4000000000u);
    // Exact equality holds because 0.1 from the file is rounded to the same float as the literal
    // 0.1f. Comparing with the double 0.1 would fail.
    EXPECT_EQ(gadget->speed, 0.1f);
    EXPECT_EQ(gadget->weight, 2.5);
    EXPECT_EQ(gadget->title, "Grüße");
    // An enum is written in the file as its number, so renumbering Mood would change what existing
    // files mean.
    EXPECT_EQ(gadget->mood, Mood::Busy);
    EXPECT_EQ(gadget->size, glm::vec2(1, 2));
    // Only y was written; the missing axes come out as zero.
    EXPECT_EQ(gadget->offset, glm::vec3(0, 5, 0));
    EXPECT_EQ(gadget->box, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(gadget->turn, glm::quat(0, 0, 1, 0));
    EXPECT_EQ(gadget->tint, (Color{0.5f, 0.0f, 1.0f, 0.25f}));
    EXPECT_EQ(gadget->steps, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(gadget->label.text, "hi");
    EXPECT_EQ(gadget->label.size, 12);
    // Compares addresses: the field points at the database's own object, not at a copy, so two
    // components naming crate-1 share it.
    EXPECT_EQ(gadget->crate, assets.Find<Crate>("crate-1"));
    EXPECT_EQ(gadget->crate->capacity, 4);
    // A null in the list keeps its place as a null pointer, and the order is that of the file.
    // Dropping nulls would shift the entries behind them.
    EXPECT_EQ(gadget->crates,
              (std::vector<Crate*>{assets.Find<Crate>("crate-2"), nullptr, assets.Find<Crate>("crate-1")}));
    EXPECT_EQ(gadget->target.Get(), other);
    // The path "Farm/Hand" names an object, yet this field is a reference to a Transform: without
    // a component part, the path gives the object's transform.
    EXPECT_EQ(gadget->node.Get(), &hand->GetTransform());
    // Components keep the file's order, and the index in a path counts from zero.
    // "Farm/Box:Marker[1]" is thus the second Marker, and "Farm/Box:Marker" without an index is
    // the first.
    auto boxMarkers = box->GetComponents<Marker>();
    ASSERT_EQ(boxMarkers.size(), 2u);
    EXPECT_EQ(gadget->marker.Get(), boxMarkers[1]);
    EXPECT_EQ(boxMarkers[1]->tag, "second");
    // The path reached a disabled component on an inactive object, so neither state hides a target
    // from references.
    EXPECT_FALSE(boxMarkers[1]->Enabled());
    ASSERT_EQ(gadget->markers.size(), 3u);
    EXPECT_EQ(gadget->markers[0].Get(), boxMarkers[0]);
    EXPECT_FALSE(gadget->markers[1]);
    EXPECT_EQ(gadget->markers[2].Get(), other->GetComponent<Marker>());
    // A template reference leads to the library's own root object; loading the field makes no copy
    // in the scene.
    EXPECT_EQ(gadget->anything.Root(), templates.Find("Plain"));
    EXPECT_EQ(gadget->markerTemplate.Name(), "Flag");
    // A reference typed to a component goes through the template's root to its Marker, which is
    // why a template without one is refused in the error cases below.
    EXPECT_EQ(gadget->markerTemplate->tag, "flag");
    EXPECT_EQ(other->GetComponent<Marker>()->link.Get(), farm);
    EXPECT_EQ(other->GetComponent<Marker>()->partner.Get(), boxMarkers[1]);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

// Fixes the order of moments: all creations, then the enables, then the starts at the first step.
TEST_F(SceneLoaderTest, CreatesEverythingBeforeEnablingAndStartsAtTheFirstFrame) {
    // A and B name each other as partner, so both can print the other's tag only if fields were
    // filled before any creation ran. The other two markers separate the kinds of "off": d is
    // disabled on an active object and is created but not enabled, while c sits on an inactive
    // object and gets no moment at all yet.
    Load(R"({"objects": [
      {"name": "A", "components": [{"_type": "Marker", "tag": "a", "partner": "B:Marker"}]},
      {"name": "Sleeping", "active": false, "components": [{"_type": "Marker", "tag": "c"}]},
      {"name": "B", "components": [{"_type": "Marker", "tag": "b", "partner": "A:Marker"},
                                   {"_type": "Marker", "_enabled": false, "tag": "d", "partner": "A:Marker"}]}
    ]})");
    // Every field was filled before the first creation moment: each sees its partner's tag.
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"a:create(b)", "b:create(a)", "d:create(a)",
                                                            "a:enable", "b:enable"}));
    recorder.Clear();
    // Start waits for the first frame and comes only to enabled components, so d has none.
    context.Step();
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"a:start", "b:start"}));
    recorder.Clear();
    // Waking the object gives c its creation and enable inside this call, without another step.
    // The "-" is printed because c has no partner.
    context.GetScene().Find("Sleeping")->SetActive(true);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"c:create(-)", "c:enable"}));
}

// Goes through the ways a scene file can be wrong and compares the full message, since it is what
// tells an author where to look.
TEST_F(SceneLoaderTest, ABadFileNamesFileObjectAndFieldAndBuildsNothing) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // An unfinished document: each use adds one field and then closes the component, its list,
    // object A, the object list and the document with "}]}]}". A has a child B without components,
    // so "A/B" is a valid path while "A/B:Marker" is not.
    const std::string marker =
        R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [{"_type": "Marker", )";
    // How a place is named depends on what is known of it. A component whose type can't be read is
    // given by its position, components[0]; a known one by its type, with an index from the second
    // of that type on, as in Marker[1]. An object without a usable name is given as [0], and a
    // template's copy without a name of its own goes by the template's name, Flag. Further
    // problems follow on lines of their own, indented by two spaces.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"_type": "Nope"}]}]}]})",
         "s.scene.json: object 'A/B': components[0]: field '_type': unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"_type": "SceneCrate"}]}]})",
         "s.scene.json: object 'A': components[0]: field '_type': \"SceneCrate\" is a data asset type"},
        {R"({"objects": [{"name": "A", "components": [{"tag": "x"}]}]})",
         "s.scene.json: object 'A': components[0]: field '_type': missing or not a text"},
        {marker + R"("colour": 1}]}]})",
         "s.scene.json: object 'A': component Marker: field 'colour': no such field on Marker"},
        {marker + R"("tag": 5}]}]})",
         "s.scene.json: object 'A': component Marker: field 'tag': expected a text, found an integer"},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Marker"}, {"_type": "Marker", "_enabled": 1}]}]})",
         "s.scene.json: object 'A': component Marker[1]: field '_enabled': expected true or false, found an "
         "integer"},
        // The n-th component of a type is counted among its own type only.
        {R"({"objects": [{"name": "A", "components": [{"_type": "Marker"}, {"_type": "Gadget"}, {"_type": "Marker"},
            {"_type": "Gadget", "steps": [1.5]}, {"_type": "Marker", "tag": 5}]}]})",
         "s.scene.json: object 'A': component Gadget[1]: field 'steps[0]': expected an integer, found a "
         "number\n"
         "  s.scene.json: object 'A': component Marker[2]: field 'tag': expected a text, found an integer"},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Gadget", "tint": {"r": 0.5, "b": 2}}]}]})",
         "s.scene.json: object 'A': component Gadget: field 'tint.b': must be 0 to 1, found 2"},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Gadget", "label": {"size": "big"}}]}]})",
         "s.scene.json: object 'A': component Gadget: field 'label.size': expected an integer, found a text"},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Gadget", "steps": [1, 2.5]}]}]})",
         "s.scene.json: object 'A': component Gadget: field 'steps[1]': expected an integer, found a number"},
        {marker + R"("partner": "A/Missing:Marker"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': the path \"A/Missing:Marker\" names "
         "nothing: "
         "\"A\" has no child \"Missing\""},
        {marker + R"("partner": "Z:Marker"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': the path \"Z:Marker\" names nothing: "
         "no top-level object is named \"Z\""},
        {marker + R"("partner": "A/B:Marker"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': the path \"A/B:Marker\" names "
         "nothing: "
         "\"A/B\" has no Marker"},
        {marker + R"("partner": "A:Marker[1]"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': the path \"A:Marker[1]\" names "
         "nothing: "
         "\"A\" has no Marker[1]"},
        {marker + R"("partner": "A:Wheel"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': the path \"A:Wheel\" names nothing: "
         "no component type is named \"Wheel\""},
        {marker + R"("partner": "A//B"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': \"A//B\" is not a path: empty name"},
        {marker + R"("partner": "A:Marker[x]"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': \"A:Marker[x]\" is not a path: the "
         "index must "
         "be written [n]"},
        {marker + R"("partner": "A/B"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'partner': \"A/B\" is a SceneObject, not a "
         "Marker"},
        {marker + R"("link": 3}]}]})",
         "s.scene.json: object 'A': component Marker: field 'link': expected a path (text) or null, found an "
         "integer"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}],
                          "components": [{"_type": "Marker", "link": "A/B"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'link': the path \"A/B\" is ambiguous: \"A\" has "
         "2 "
         "children named \"B\""},
        {R"({"objects": [{"name": "A"}, {"name": "A", "components": [{"_type": "Marker", "link": "A"}]}]})",
         "s.scene.json: object 'A': component Marker: field 'link': the path \"A\" is ambiguous: 2 top-level "
         "objects "
         "are named \"A\""},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Gadget", "crate": "zzz"}]}]})",
         "s.scene.json: object 'A': component Gadget: field 'crate': no asset has the identifier \"zzz\""},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Gadget", "crates": ["crate-1", 7]}]}]})",
         "s.scene.json: object 'A': component Gadget: field 'crates[1]': expected an asset identifier (text) "
         "or "
         "null, found an integer"},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Gadget", "anything": "Nope"}]}]})",
         "s.scene.json: object 'A': component Gadget: field 'anything': no template is named \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"_type": "Gadget", "markerTemplate": "Plain"}]}]})",
         "s.scene.json: object 'A': component Gadget: field 'markerTemplate': template \"Plain\" has no "
         "Marker on "
         "its root"},
        {R"({"objects": [{"name": "A", "children": [{"template": "Nope"}]}]})",
         "s.scene.json: object 'A/[0]': field 'template': no template is named \"Nope\""},
        {R"({"objects": [{"template": "Flag", "colour": 1}]})",
         "s.scene.json: object 'Flag': field 'colour': no such field"},
        {R"({"objects": [{"template": "Flag", "name": "F", "overrides": {":Marker": {"tag": 1, "_type": "Gadget"}}}]})",
         "s.scene.json: object 'F': override ':Marker': field 'tag': expected a text, found an integer\n"
         "  s.scene.json: object 'F': override ':Marker': field '_type': a component's type can't be "
         "overridden"},
        {R"({"objects": [{"template": "Flag", "overrides": {":Marker": {"link": "Flag"}, ":Gadget": {}}}]})",
         "s.scene.json: object 'Flag': override ':Gadget': the path \":Gadget\" names nothing: the instance "
         "root "
         "has no Gadget"},
        {R"({"objects": [{"name": "a/b"}]})",
         "s.scene.json: object '[0]': field 'name': \"a/b\" can't be a name (it must not be empty nor hold "
         "'/' or ':')"},
        {R"({"objects": [{"name": "A", "children": [{"active": true}]}]})",
         "s.scene.json: object 'A/[0]': field 'name': missing"},
        {R"({"objects": [{"name": "A", "position": 3}]})",
         "s.scene.json: object 'A': field 'position': expected an object with x, y, z, found an integer"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})",
         "s.scene.json: object 'A': field 'active': expected true or false, found a text"},
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         "s.scene.json: object 'A': field 'colour': no such field"},
        {R"({"objects": [{"name": "A", "children": {}}]})",
         "s.scene.json: object 'A': field 'children': expected an array, found an object"},
        {R"({"objects": [7]})", "s.scene.json: object '[0]': expected an object, found an integer"},
        {R"({"things": []})",
         "s.scene.json: field 'things': no such field\n  s.scene.json: field 'objects': missing or not an "
         "array"},
        {R"([])", "s.scene.json: the document must be a JSON object"},
    };
    for (const auto& c : cases) {
        // The whole text is compared, so an additional, unexpected problem fails the case as much
        // as a missing one.
        EXPECT_EQ(Failure(c.text), "Cannot load scene:\n  " + c.problem) << c.text;
        // The cases share one scene. This check also guarantees that the next case starts from an
        // empty one.
        EXPECT_TRUE(context.GetScene().RootObjects().empty()) << c.text;
    }
    // The array is never closed. Only the start of the message is looked for, because the rest
    // describes the syntax error in detail.
    EXPECT_NE(Failure("{\"objects\": [").find("Cannot load scene:\n  s.scene.json: Invalid JSON"),
              std::string::npos);
    // A frame after all the failed loads shows that none of them left a component waiting to be
    // started.
    context.Step();
    EXPECT_TRUE(recorder.Entries().empty());
    EXPECT_TRUE(context.Logs().Errors().empty());
}

// A sound object in the same file doesn't survive its neighbour's faults, and the faults are
// gathered instead of stopping at the first.
TEST_F(SceneLoaderTest, ListsEveryProblemAndStartsNothingOfAHalfGoodFile) {
    std::string message = Failure(R"({"objects": [
      {"name": "Good", "components": [{"_type": "Marker", "tag": "good"}]},
      {"name": "Bad", "components": [{"_type": "Marker", "tag": 1}, {"_type": "Nope"}]}
    ]})");
    // The order is not that of the file: the unknown type at components[1] comes before the bad
    // tag of components[0], because types are settled for the objects before field values are
    // read.
    EXPECT_EQ(
        message,
        "Cannot load scene:\n"
        "  s.scene.json: object 'Bad': components[1]: field '_type': unknown component type \"Nope\"\n"
        "  s.scene.json: object 'Bad': component Marker: field 'tag': expected a text, found an integer");
    context.Step();
    EXPECT_TRUE(recorder.Entries().empty());
    EXPECT_TRUE(context.GetScene().RootObjects().empty());
    // Good's Marker was valid by itself, so finding none shows that finished parts are taken back
    // too.
    EXPECT_EQ(context.GetScene().FindComponent<Marker>(true), nullptr);
}

// Paths start from the top-level objects of the file being loaded, not from those of the scene, so
// a file means the same whatever is already there.
TEST_F(SceneLoaderTest, LoadsBesideWhatTheSceneHoldsWithPathsInsideTheFile) {
    // Stands in the scene under exactly the name the first file asks for, and still must not be
    // found.
    context.GetScene().CreateObject("Outside");
    std::string message =
        Failure(R"({"objects": [{"name": "A", "components": [{"_type": "Marker", "link": "Outside"}]}]})");
    EXPECT_NE(message.find("no top-level object is named \"Outside\""), std::string::npos) << message;
    Load(R"({"objects": [{"name": "A", "components": [{"_type": "Marker", "link": "A"}]}]})");
    // Outside and A: the failed load added nothing, and the good one kept what was there.
    EXPECT_EQ(context.GetScene().RootObjects().size(), 2u);
}

TEST_F(SceneLoaderTest, LoadsFromAFileAndNamesAMissingOne) {
    KestrelTest::TempFolder folder;
    std::string path = folder.File("farm.scene.json");
    // The stream is a temporary that ends with this statement, which writes out and closes the
    // file before it is read below.
    std::ofstream(path) << R"({"objects": [{"name": "Farm"}]})";
    auto tops = loader.LoadFile(context.GetScene(), path);
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_EQ(tops[0]->Name(), "Farm");
    try {
        loader.LoadFile(context.GetScene(), folder.File("missing.scene.json"));
        // Reached only if nothing was thrown; without it a missing file that loads quietly would
        // pass.
        ADD_FAILURE();
    } catch (const SceneLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.scene.json: "), std::string::npos) << error.what();
    }
}

// Required checks its own target in a validate step. The Marker beside it is valid and would
// record moments if the load went on after the failed check.
TEST_F(SceneLoaderTest, AValidateStepStopsTheLoadNamingFileObjectAndField) {
    std::string message = Failure(R"({"objects": [{"name": "Farm", "children": [
        {"name": "Slot", "components": [{"_type": "Marker", "tag": "m"}, {"_type": "Required"}]}]}]})");
    EXPECT_NE(
        message.find("s.scene.json: object 'Farm/Slot': component Required: field 'target': must be set "
                     "in the editor"),
        std::string::npos)
        << message;
    // Nothing half-loaded runs.
    EXPECT_TRUE(recorder.Entries().empty());
    EXPECT_TRUE(context.GetScene().RootObjects().empty());
}

// Validation looks at a copy after the scene's overrides are applied, not at the values the
// template was written with.
TEST_F(SceneLoaderTest, AValidateStepSeesTheFinalValuesOfACopy) {
    // The template sets its target, so it passes its own check when loaded here and the failure
    // below can only come from the override.
    templates.LoadDocuments(
        {{"Station.template.json", R"({"root": {"name": "Station", "children": [{"name": "Spot"}],
        "components": [{"_type": "Required", "target": "Station/Spot"}]}})"}});
    // The override empties the field: the copy's final value is what is checked.
    std::string message = Failure(R"({"objects": [{"template": "Station", "name": "Pot",
        "overrides": {":Required": {"target": null}}}]})");
    // The component is named where it is declared, on the copy's object.
    EXPECT_NE(message.find("Station.template.json: object 'Pot': component Required: field 'target': must be "
                           "set in the editor"),
              std::string::npos)
        << message;
    // A copy that keeps the template's value loads, and its check runs once, before any moment.
    int before = Required::validations;
    // The copy is called Pot, but the template's path "Station/Spot" still resolves, since it is
    // read with the template's own names.
    auto tops = Load(R"({"objects": [{"template": "Station", "name": "Pot"}]})");
    ASSERT_EQ(tops.size(), 1u);
    // The counter is static and runs on across loads, so only the difference tells how often this
    // load validated.
    EXPECT_EQ(Required::validations, before + 1);
    ASSERT_TRUE(tops[0]->GetComponent<Required>()->target);
    EXPECT_EQ(tops[0]->GetComponent<Required>()->target->Name(), "Spot");
}

// A validate rule applies to the template itself, even when no scene uses it. Fields declared
// required differ: a template may leave those to its copies.
TEST_F(SceneLoaderTest, ATemplateThatBreaksAValidateRuleDoesNotLoad) {
    try {
        templates.LoadDocuments({{"Loose.template.json",
                                  R"({"root": {"name": "Loose", "components": [{"_type": "Required"}]}})"}});
        ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("Loose.template.json: object 'Loose': component Required: field 'target': must "
                            "be set in the editor"),
                  std::string::npos)
            << error.what();
    }
    // The refused template isn't kept, so no later scene can name it.
    EXPECT_EQ(templates.Find("Loose"), nullptr);
}

// A field declared required is checked once per object, after its template and the scene's
// overrides are both applied: each missing one stops the load with file, object and field.
TEST_F(SceneLoaderTest, ARequiredFieldLeftUnsetStopsTheLoadNamingFileObjectAndField) {
    // Sets spots but leaves target open, so a copy can fail in either way: by not adding target,
    // or by emptying spots.
    templates.LoadDocuments({{"Socket.template.json", R"({"root": {"name": "Socket",
        "children": [{"name": "Spot"}],
        "components": [{"_type": "Wired", "spots": ["Socket/Spot"]}]}})"}});
    // Here the problem is a fragment to search for, not the full message as in the earlier table.
    struct Case {
        const char* scene;
        const char* problem;
    };
    // For a list, "set" means not empty and without null entries: ["Farm", null] counts as missing
    // although its first entry is good. When the component comes from a template, the message
    // names the template's file but the copy's object, as with Socket.template.json and Plug.
    const Case cases[] = {
        {R"({"objects": [{"name": "Farm", "children": [{"name": "Spot"}, {"name": "Slot",
            "components": [{"_type": "Wired", "spots": ["Farm/Spot"]}]}]}]})",
         "s.scene.json: object 'Farm/Slot': component Wired: field 'target': must be set"},
        {R"({"objects": [{"name": "Farm", "components": [{"_type": "Wired", "target": "Farm"}]}]})",
         "s.scene.json: object 'Farm': component Wired: field 'spots': must be set"},
        {R"({"objects": [{"name": "Farm", "components": [{"_type": "Wired", "target": "Farm",
            "spots": ["Farm", null]}]}]})",
         "s.scene.json: object 'Farm': component Wired: field 'spots': must be set"},
        // The template leaves `target` to its copies; this copy doesn't set it.
        {R"({"objects": [{"template": "Socket", "name": "Plug"}]})",
         "Socket.template.json: object 'Plug': component Wired: field 'target': must be set"},
        // An override that empties what the template set.
        {R"({"objects": [{"name": "Mains"}, {"template": "Socket", "name": "Plug",
            "overrides": {":Wired": {"target": "Mains", "spots": []}}}]})",
         "Socket.template.json: object 'Plug': component Wired: field 'spots': must be set"},
    };
    for (const Case& c : cases) {
        // Read anew for each case, because the counter is static and earlier loads may have raised
        // it.
        const int before = Wired::validations;
        std::string message = Failure(c.scene);
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        // One line per missing field, and the component's own rules don't run on a half-set object.
        EXPECT_EQ(message.find("must be set"), message.rfind("must be set")) << message;
        // Wired's own rules may thus rely on its required fields being filled.
        EXPECT_EQ(Wired::validations, before);
        EXPECT_TRUE(context.GetScene().RootObjects().empty());
    }
    EXPECT_TRUE(recorder.Entries().empty());
}

// The counterpart of the failing cases: the same template, completed by its copy.
TEST_F(SceneLoaderTest, ARequiredFieldOnlyTheSceneCopySetsLoads) {
    // The template alone loads: its copies are what is checked.
    templates.LoadDocuments({{"Socket.template.json", R"({"root": {"name": "Socket",
        "children": [{"name": "Spot"}],
        "components": [{"_type": "Wired", "spots": ["Socket/Spot"]}]}})"}});
    ASSERT_NE(templates.Find("Socket"), nullptr);
    const int before = Wired::validations;
    // Two kinds of path meet in one component: "Mains" in the override is looked up in the scene
    // file, "Socket/Spot" in the template. The returned objects follow the file's order, so Plug
    // is the second.
    auto tops = Load(R"({"objects": [{"name": "Mains"}, {"template": "Socket", "name": "Plug",
        "overrides": {":Wired": {"target": "Mains"}}}]})");
    ASSERT_EQ(tops.size(), 2u);
    const Wired* wired = tops[1]->GetComponent<Wired>();
    ASSERT_NE(wired, nullptr);
    ASSERT_TRUE(wired->target);
    EXPECT_EQ(wired->target->Name(), "Mains");
    ASSERT_EQ(wired->spots.size(), 1u);
    EXPECT_EQ(wired->spots[0]->Name(), "Spot");
    EXPECT_FALSE(wired->extra) << "an optional field may stay unset";
    // Template values and overrides are merged before the check, so the copy is validated once and
    // not once for each layer.
    EXPECT_EQ(Wired::validations, before + 1);
}
