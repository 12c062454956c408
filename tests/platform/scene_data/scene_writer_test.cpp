/*
 * Checks the writer that turns live scenes and templates back into JSON text. Most tests load
 * text, write it again and compare character by character, so the constants below serve as both
 * input and expected output. Others change objects at run time to see when a template copy is
 * still written as a copy with overrides, or build objects that can't be expressed in a file and
 * expect an exception. The fixture supplies the crates and the three templates the texts refer to.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/scene_writer.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/platform/scene_data/scene_test_types.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using namespace SceneDataTest;
using KestrelTest::SceneContext;

namespace {

// Spacing, key order and the final line break all count, because the writer's result is compared
// with this text as a whole.
const char* const kPost = R"({
  "root": {
    "name": "Post",
    "components": [{"_type": "Marker", "tag": "post"}]
  }
}
)";

// Fence is built from copies of another template. Left changes nothing but its name, so it has no
// overrides, while Right lists only what differs from Post. Reference paths start at the
// template's root, hence "Fence/Left:Marker".
const char* const kFence = R"({
  "root": {
    "name": "Fence",
    "children": [
      {"template": "Post", "name": "Left"},
      {
        "template": "Post",
        "name": "Right",
        "position": {"x": 2, "y": 0, "z": 0},
        "overrides": {":Marker": {"tag": "right", "partner": "Fence/Left:Marker"}}
      }
    ]
  }
}
)";

// Values at their defaults are left out: Pole has no "position", and "active" and "_enabled"
// appear only where they are false.
const char* const kFlag = R"({
  "root": {
    "name": "Flag",
    "components": [{"_type": "Marker", "tag": "flag", "link": "Flag/Pole"}],
    "children": [
      {
        "name": "Pole",
        "active": false,
        "rotation": {"x": 0, "y": 0.70710677, "z": 0, "w": 0.70710677},
        "scale": {"x": 1, "y": 3, "z": 1},
        "components": [{"_type": "Marker", "_enabled": false, "partner": "Flag:Marker"}]
      }
    ]
  }
}
)";

// Override keys are relative to the copy's root ("Left:Marker"), whereas references start at the
// top of the file ("North/Left:Marker"). The Flag copy has no "name" because it keeps its
// template's, while the Fence copy is renamed to North.
const char* const kScene = R"({
  "objects": [
    {
      "name": "Farm",
      "position": {"x": 1, "y": 2, "z": 3},
      "components": [
        {
          "_type": "Gadget",
          "flag": true,
          "count": -7,
          "amount": 4000000000,
          "speed": 0.1,
          "weight": 2.5,
          "title": "Grüße \"quoted\"",
          "mood": 2,
          "size": {"x": 1, "y": 2},
          "offset": {"x": 0, "y": 5, "z": 0},
          "box": {"x": 1, "y": 2, "z": 3, "w": 4},
          "turn": {"x": 0, "y": 1, "z": 0, "w": 0},
          "tint": {"r": 0.5, "g": 0, "b": 1, "a": 0.25},
          "steps": [3, 1, 2],
          "label": {"text": "hi", "size": 12},
          "crate": "crate-1",
          "crates": ["crate-2", null, "crate-1"],
          "target": "Other",
          "node": "Farm/Hand",
          "marker": "Farm/Box:Marker[1]",
          "markers": ["Farm/Box:Marker", null, "North/Left:Marker"],
          "anything": "Fence",
          "markerTemplate": "Flag"
        }
      ],
      "children": [
        {
          "name": "Box",
          "active": false,
          "components": [
            {"_type": "Marker", "tag": "first"},
            {"_type": "Marker", "_enabled": false, "tag": "second", "partner": "Farm/Box:Marker"}
          ]
        },
        {"name": "Hand"},
        {"template": "Flag", "position": {"x": 0, "y": 0, "z": -1}}
      ]
    },
    {
      "name": "Other",
      "components": [{"_type": "Marker", "tag": "other", "link": "Farm/Flag/Pole"}]
    },
    {
      "template": "Fence",
      "name": "North",
      "active": false,
      "overrides": {
        "Left:Marker": {"tag": "north-left", "partner": "Other:Marker"},
        "Right:Marker": {"_enabled": false}
      }
    }
  ]
}
)";

class SceneWriterTest : public ::testing::Test {
protected:
    // The crates need only their identifiers here, since the scene text refers to them by nothing
    // else.
    SceneWriterTest() {
        assets.LoadDocuments({{"crate.asset.json", R"({"_type":"SceneCrate","_id":{"_guid":"crate-1"}})"},
                              {"spare.asset.json", R"({"_type":"SceneCrate","_id":{"_guid":"crate-2"}})"}});
        templates.LoadDocuments(
            {{"Post.template.json", kPost}, {"Fence.template.json", kFence}, {"Flag.template.json", kFlag}});
    }

    // Takes the scene as a parameter so that a test can also load into a second context.
    std::vector<SceneObject*> Load(Scene& scene, const std::string& text) {
        return SceneLoader(&assets, &templates).Load(scene, "s.scene.json", text);
    }

    SceneContext context;
    AssetDatabase assets;
    TemplateLibrary templates{&assets};
    SceneWriter writer{&templates};
};

}  // namespace

TEST_F(SceneWriterTest, ALoadedSceneWritesBackAsTheSameText) {
    auto tops = Load(context.GetScene(), kScene);
    EXPECT_EQ(writer.WriteScene(tops), kScene);
    // The whole scene gives the same text as the list of loaded objects, because it holds nothing
    // else.
    EXPECT_EQ(writer.WriteScene(context.GetScene()), kScene);
}

TEST_F(SceneWriterTest, LoadedTemplatesWriteBackAsTheSameText) {
    EXPECT_EQ(writer.WriteTemplate(*templates.Find("Post")), kPost);
    EXPECT_EQ(writer.WriteTemplate(*templates.Find("Fence")), kFence);
    EXPECT_EQ(writer.WriteTemplate(*templates.Find("Flag")), kFlag);
}

// Covers three outcomes for template copies: a changed field becomes an override, a changed
// structure is spelled out, and a copy made by code is written like a loaded one.
TEST_F(SceneWriterTest, ChangesMadeAtRunTimeAreWrittenAndReadBack) {
    Scene& scene = context.GetScene();
    Load(scene,
         R"({"objects": [{"name": "Gate"}, {"template": "Fence"}, {"template": "Fence", "name": "South"}]})");
    // An override appears for a changed field; a copy whose objects no longer match is spelled out.
    scene.Find("Fence/Right")->GetComponent<Marker>()->link = Ref<SceneObject>(scene.Find("Gate"));
    // The extra Marker means South no longer matches Fence, nor Left its Post, so both are written
    // as plain objects. Right still matches Post and stays a copy, now carrying Fence's changes as
    // its own overrides, with the partner path rewritten from "Fence/Left:Marker" to
    // "South/Left:Marker".
    scene.Find("South/Left")->AddComponent<Marker>().tag = "added";
    // A copy made by code is written as its template.
    templates.Get<Marker>("Post").Instantiate(scene, glm::vec3(4, 0, 0), glm::quat(1, 0, 0, 0)).tag =
        "spawned";
    const std::string written = writer.WriteScene(scene);
    EXPECT_EQ(written, R"({
  "objects": [
    {"name": "Gate"},
    {
      "template": "Fence",
      "overrides": {"Right:Marker": {"link": "Gate"}}
    },
    {
      "name": "South",
      "children": [
        {
          "name": "Left",
          "components": [{"_type": "Marker", "tag": "post"}, {"_type": "Marker", "tag": "added"}]
        },
        {
          "template": "Post",
          "name": "Right",
          "position": {"x": 2, "y": 0, "z": 0},
          "overrides": {":Marker": {"tag": "right", "partner": "South/Left:Marker"}}
        }
      ]
    },
    {
      "template": "Post",
      "position": {"x": 4, "y": 0, "z": 0},
      "overrides": {":Marker": {"tag": "spawned"}}
    }
  ]
}
)");
    // A second, empty scene proves that the written text loads on its own and that writing it
    // again changes nothing.
    SceneContext again;
    Load(again.GetScene(), written);
    EXPECT_EQ(writer.WriteScene(again.GetScene()), written);
}

TEST_F(SceneWriterTest, RefusesWhatAFileCantHold) {
    Scene& scene = context.GetScene();
    auto& root = scene.CreateObject("Root");
    auto& outside = scene.CreateObject("Outside");
    auto& marker = root.AddComponent<Marker>();
    // Takes the write as a function so that it runs inside the try block. A write that succeeds is
    // reported as a failure.
    auto expectFailure = [&](const std::function<std::string()>& write, const std::string& message) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    };
    // Writing Root as a template covers only Root and what is below it, so no path can lead to
    // Outside.
    marker.link = Ref<SceneObject>(outside);
    expectFailure(
        [&] { return writer.WriteTemplate(root); },
        "Cannot write object 'Root': component Marker: field 'link': \"Outside\" is outside the objects "
        "being written");
    // With two children of the same name, "Root/Twin" could mean either, so the writer refuses the
    // reference.
    auto& twin = scene.CreateObject("Twin", &root.GetTransform());
    scene.CreateObject("Twin", &root.GetTransform());
    marker.link = Ref<SceneObject>(twin);
    expectFailure(
        [&] { return writer.WriteTemplate(root); },
        "Cannot write object 'Root': component Marker: field 'link': a path to \"Twin\" would be ambiguous: "
        "\"Root\" has several children named \"Twin\"");
    // Clears the previous problem, which would otherwise be able to hide the next one.
    marker.link = nullptr;
    // A second top-level Root makes even the Marker's reference to itself ambiguous, since its
    // path would begin with that name.
    scene.CreateObject("Root");
    marker.partner = Ref<Marker>(marker);
    expectFailure(
        [&] { return writer.WriteScene(scene); },
        "Cannot write object 'Root': component Marker: field 'partner': a path to \"Root\" would be "
        "ambiguous: 2 top-level objects are named \"Root\"");
    outside.AddComponent<Unregistered>();
    expectFailure(
        [&] { return writer.WriteTemplate(outside); },
        "Cannot write object 'Outside': component type SceneDataTest::Unregistered is not registered");
    // The slash separates names in paths, so an object called "a/b" would read as b inside a.
    auto& slashed = scene.CreateObject("a/b");
    expectFailure(
        [&] { return writer.WriteTemplate(slashed); },
        "Cannot write object 'a/b': the name \"a/b\" can't be stored (it must not be empty nor hold '/' or "
        "':')");
}

// With the option on, defaults are written as well, including null references and the empty list
// of children. Otherwise this object would shrink to its name and a Marker with only "_type".
TEST_F(SceneWriterTest, WritesEveryKeyWhenAsked) {
    auto tops =
        Load(context.GetScene(), R"({"objects": [{"name": "A", "components": [{"_type": "Marker"}]}]})");
    EXPECT_EQ(SceneWriter(&templates, SceneWriteOptions{true}).WriteScene(tops), R"({
  "objects": [
    {
      "name": "A",
      "active": true,
      "position": {"x": 0, "y": 0, "z": 0},
      "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
      "scale": {"x": 1, "y": 1, "z": 1},
      "components": [
        {"_type": "Marker", "_enabled": true, "tag": "", "link": null, "partner": null}
      ],
      "children": []
    }
  ]
}
)");
}
