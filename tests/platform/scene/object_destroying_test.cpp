/*
 * Checks that a scene system hears of a destroyed object while its subtree is still intact. The
 * watcher looks at the parts below the object during the notice and stores the outcome, which the
 * test compares after an explicit destroy and again after a teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;

namespace {

class Part : public Component {};

/// Notes each object it is told about and whether its subtree was still alive then.
class Watcher : public SceneSystem {
public:
    std::vector<std::string> seen;
    void ObjectDestroying(SceneObject& object) override {
        bool alive = true;
        // An object without parts would also count as alive, so the test gives one to each object.
        for (Part* part : object.GetComponentsInChildren<Part>(true))
            alive = alive && !part->IsDestroyed();
        seen.push_back(object.Name() + (alive ? " alive" : " ended"));
    }
};

}  // namespace

TEST(SceneSystems, HearOfAnObjectBeforeItAndItsSubtreeAreDestroyed) {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    auto& watcher = scene.AddSystem<Watcher>();
    SceneObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Part>();
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Part>();
    scene.Destroy(parent);
    scene.Destroy(parent);  // once only
    // Only the object passed to Destroy is announced; its child gets no notice of its own.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"parent alive"}));
    SceneObject& other = scene.CreateObject("other");
    other.AddComponent<Part>();
    // Teardown announces what is still there, without repeating "parent".
    scene.Teardown();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"parent alive", "other alive"}));
}
