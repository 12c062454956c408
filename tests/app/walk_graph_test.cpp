// The scripted player's walk graph: routes over the open ground round the scene's solid colliders.

#include "app/autoplay/walk_graph.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/plane_collider.hpp"
#include "tests/support/scene_context.hpp"

namespace {

using Orchardly::Autoplay::Footprint;
using Orchardly::Autoplay::WalkGraph;
using Platform::Scene;
using Platform::SceneObject;

// The scene shared by the walk graph tests: a ground plane and a walker at the origin, to which a
// test adds its boxes. Members initialise in the order they are written, so context must come
// before scene and scene before walker, because Walker() already creates objects through scene.
struct Farm {
    KestrelTest::SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& walker = Walker();

    // Runs as each test ends, so an error logged at any point while the scene was built or read
    // fails that test too.
    ~Farm() { EXPECT_TRUE(context.Logs().Errors().empty()); }

    // The body's centre is half its height, so the capsule stands on the ground and spans y 0 to
    // 1.7. Its 0.35 radius is what the distances in the tests are measured against.
    SceneObject& Walker() {
        scene.CreateObject("ground").AddComponent<Platform::PlaneCollider>();
        SceneObject& character = scene.CreateObject("walker");
        auto& body = character.AddComponent<Platform::CharacterController>();
        body.SetRadius(0.35f);
        body.SetHeight(1.7f);
        body.SetCenter({0.0f, 0.85f, 0.0f});
        return character;
    }
    // The size is the full extent, not half of it: a centre x of -1 with a width of 6 covers x
    // from -4 to 2. Returning the collider lets a caller change it further, as the trigger case
    // does.
    Platform::BoxCollider& Box(const std::string& name, glm::vec3 centre, glm::vec3 size,
                               Platform::Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(centre);
        auto& box = object.AddComponent<Platform::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // The tests add their boxes before calling this, and pass the spot they want to reach as the
    // place.
    WalkGraph Graph(const std::vector<glm::vec3>& places) { return WalkGraph::Read(scene, walker, places); }
};

// Goal test in ground coordinates, where the vec2 holds x and z. Both values are captured by copy,
// so the predicate stays valid after the arguments are gone.
auto Near(glm::vec2 goal, float within) {
    return [goal, within](const glm::vec2& point) { return glm::length(point - goal) <= within; };
}

/// Every corner open, every leg clear, the last corner in the goal.
void ExpectWalkable(const WalkGraph& graph, glm::vec3 from, const std::vector<glm::vec3>& route,
                    glm::vec2 goal, float within) {
    // An empty route means no way was found. A failed ASSERT leaves only this helper, so the
    // calling test carries on after it.
    ASSERT_FALSE(route.empty());
    glm::vec2 here(from.x, from.z);
    for (const glm::vec3& corner : route) {
        glm::vec2 next(corner.x, corner.z);
        EXPECT_TRUE(graph.Open(next)) << next.x << ", " << next.y;
        // Legs are checked from the previous corner, the first one from the start. The start
        // itself is not required to be open.
        EXPECT_TRUE(graph.Clear(here, next))
            << here.x << ", " << here.y << " to " << next.x << ", " << next.y;
        here = next;
    }
    // The small slack absorbs rounding, since a corner may lie right on the goal's rim.
    EXPECT_LE(glm::length(here - goal), within + 1e-4f);
}

TEST(WalkGraph, OpenGroundIsOneStraightLeg) {
    Farm farm;
    WalkGraph graph = farm.Graph({{0, 0, 6}});
    std::vector<glm::vec3> route = graph.Route({0, 0, 0}, Near({0, 6}, 0.3f));
    ExpectWalkable(graph, {0, 0, 0}, route, {0, 6}, 0.3f);
    // The route leaves out the start, so a direct walk is a single corner: its end.
    EXPECT_EQ(route.size(), 1u);
}

TEST(WalkGraph, GoesRoundAWallThroughItsGap) {
    Farm farm;
    // A wall across the way, open only past its right end.
    farm.Box("wall", {-1.0f, 0.5f, 3.0f}, {6.0f, 1.0f, 0.3f});
    WalkGraph graph = farm.Graph({{0, 0, 6}});
    EXPECT_FALSE(graph.Open({0.0f, 3.0f}));
    // At z 3.45 the point is 0.30 from the wall's face at 3.15, less than the 0.35 radius, so it
    // is closed although the wall does not cover it.
    EXPECT_FALSE(graph.Open({0.0f, 3.0f + 0.15f + 0.3f}));  // within the walker's radius of it
    EXPECT_TRUE(graph.Open({2.6f, 3.0f}));
    EXPECT_FALSE(graph.Clear({0, 0}, {0, 6}));
    std::vector<glm::vec3> route = graph.Route({0, 0, 0}, Near({0, 6}, 0.3f));
    ExpectWalkable(graph, {0, 0, 0}, route, {0, 6}, 0.3f);
    bool pastTheEnd = false;
    for (const glm::vec3& corner : route)
        pastTheEnd = pastTheEnd || corner.x > 2.0f + 0.35f;
    // The wall ends at x 2, so a walker of radius 0.35 clears it only beyond 2.35; some corner has
    // to lie out there.
    EXPECT_TRUE(pastTheEnd);
    EXPECT_GE(route.size(), 2u);
}

// The four boxes overlap at the corners and leave no gap. The middle is open ground, 1.35 from the
// inner faces, yet cannot be reached from outside.
TEST(WalkGraph, NoRouteIntoAClosedPen) {
    Farm farm;
    farm.Box("north", {0.0f, 0.5f, 7.5f}, {3.3f, 1.0f, 0.3f});
    farm.Box("south", {0.0f, 0.5f, 4.5f}, {3.3f, 1.0f, 0.3f});
    farm.Box("west", {-1.5f, 0.5f, 6.0f}, {0.3f, 1.0f, 3.3f});
    farm.Box("east", {1.5f, 0.5f, 6.0f}, {0.3f, 1.0f, 3.3f});
    WalkGraph graph = farm.Graph({{0, 0, 6}});
    EXPECT_TRUE(graph.Open({0.0f, 6.0f}));
    EXPECT_TRUE(graph.Route({0, 0, 0}, Near({0, 6}, 0.3f)).empty());
    // A goal reaching over the fence is met from outside.
    std::vector<glm::vec3> route = graph.Route({0, 0, 0}, Near({0, 6}, 2.2f));
    // The south fence's outer face is at z 4.35, so the walker can stand at about z 4.0. That is
    // 2.0 from the middle and inside the 2.2 goal.
    ExpectWalkable(graph, {0, 0, 0}, route, {0, 6}, 2.2f);
}

TEST(WalkGraph, OnlySolidsTheWalkerWouldMeetAreObstacles) {
    Farm farm;
    // Each stands at its own place on the way up; the graph says which close the ground.
    farm.Box("crate", {0.0f, 0.3f, 2.0f}, {1.0f, 0.6f, 1.0f});
    farm.Box("zone", {0.0f, 0.5f, 4.0f}, {1.0f, 1.0f, 1.0f}).SetIsTrigger(true);
    farm.Box("branch", {0.0f, 2.5f, 6.0f}, {1.0f, 0.5f, 1.0f});  // over the walker's head
    farm.Box("tile", {0.0f, 0.01f, 8.0f}, {1.0f, 0.02f, 1.0f});  // flat on the ground
    farm.Box("held", {0.0f, 1.0f, 10.0f}, {1.0f, 0.5f, 1.0f}, &farm.walker.GetTransform());
    WalkGraph graph = farm.Graph({{0, 0, 12}});
    const std::pair<float, bool> cases[] = {
        {2.0f, true}, {4.0f, false}, {6.0f, false}, {8.0f, false}, {10.0f, false}};
    for (auto [z, obstacle] : cases) {
        SCOPED_TRACE(z);
        // Each point is the centre of its box, so it is closed only if that box counts as an
        // obstacle.
        EXPECT_EQ(graph.Open({0.0f, z}), !obstacle);
    }
    EXPECT_EQ(graph.Obstacles().size(), 1u);  // the ground plane and the walker's own body neither
}

TEST(WalkGraph, AStartTooCloseToAnObstacleStepsOutFirst) {
    Farm farm;
    farm.Box("crate", {0.0f, 0.3f, 1.0f}, {1.0f, 0.6f, 1.0f});
    WalkGraph graph = farm.Graph({{0, 0, 6}});
    glm::vec3 start(0.0f, 0.0f, 0.35f);  // touching the crate's front
    // The crate's front is at z 0.5, so the start is 0.15 from it, inside the walker's radius.
    ASSERT_FALSE(graph.Open({start.x, start.z}));
    std::vector<glm::vec3> route = graph.Route(start, Near({0, 6}, 0.3f));
    ASSERT_FALSE(route.empty());
    EXPECT_TRUE(graph.Open({route.front().x, route.front().z}));
    EXPECT_LE(glm::length(glm::vec2(route.front().x, route.front().z) - glm::vec2(start.x, start.z)), 1.5f);
    // The leg out of the closed start cannot be clear, so the check begins at the first corner and
    // covers the rest, which must not be empty.
    ExpectWalkable(graph, route.front(), {route.begin() + 1, route.end()}, {0, 6}, 0.3f);
}

TEST(WalkGraph, AFootprintMeasuresFromItsEdge) {
    Footprint box{{-1.0f, 2.0f}, {1.0f, 3.0f}};
    EXPECT_FLOAT_EQ(box.Distance({0.0f, 2.5f}), 0.0f);
    EXPECT_FLOAT_EQ(box.Distance({0.0f, 4.0f}), 1.0f);
    EXPECT_FLOAT_EQ(box.Distance({-4.0f, 2.5f}), 3.0f);
    // The nearest corner is (1, 3), so the offsets are 3 and 4 and the distance is 5. Adding the
    // offsets would give 7.
    EXPECT_FLOAT_EQ(box.Distance({4.0f, 7.0f}), 5.0f);  // from the corner
}

}  // namespace
