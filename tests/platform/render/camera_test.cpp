/*
 * Checks how the camera converts between world, screen and clip space, and which camera counts as
 * the main one. Each test gets a fresh scene whose camera starts at the origin looking along +Z,
 * then sets its pose, field of view or screen size as needed. Screen points are in pixels from the
 * lower left corner, and their third component is the depth along the view axis, not the straight
 * distance to the point.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/screen.hpp"

using namespace Platform;

namespace {

// The tolerance is absolute and applies to each component. A failure is reported at this helper,
// so the message prints both vectors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, tolerance)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class CameraTest : public ::testing::Test {
protected:
    // Has to come first: the two references below are initialised from it in order of declaration.
    Scene scene;
    SceneObject& node = scene.CreateObject("Main Camera");
    Camera& camera = node.AddComponent<Camera>();
};

}  // namespace

TEST_F(CameraTest, PointOnTheViewAxisLandsAtTheScreenCentre) {
    node.GetTransform().SetPosition({2, 5, -3});
    node.GetTransform().SetEulerAngles({30, 45, 0});
    glm::vec3 ahead = node.GetTransform().Position() + node.GetTransform().Forward() * 7.0f;
    // The centre of a 1080 by 1920 screen. The depth is 7 because the point lies 7 units along the
    // view direction.
    ExpectNear(camera.WorldToScreenPoint(ahead), {540, 960, 7});
}

TEST_F(CameraTest, FrustumEdgesMapToScreenEdges) {
    // 90 degrees vertical on a square screen: at depth 1 the picture spans -1..1 both ways.
    Screen::Of(scene).SetSize(1000, 1000);
    camera.SetFieldOfView(90);
    ExpectNear(camera.WorldToScreenPoint({1, 1, 1}), {1000, 1000, 1});
    // At depth 2 the picture spans -2..2, so x = -2 is the left edge and y = 0 the middle.
    ExpectNear(camera.WorldToScreenPoint({-2, 0, 2}), {0, 500, 2});
    // +X is right and +Y is up on screen.
    EXPECT_GT(camera.WorldToScreenPoint({0.1f, 0, 1}).x, 500);
    EXPECT_GT(camera.WorldToScreenPoint({0, 0.1f, 1}).y, 500);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
    struct Case {
        glm::vec3 position, euler;
        int width, height;
        float fov;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1080, 1920, 60},
        {{0, 8, -6}, {50, 0, 0}, 1080, 1920, 60},  // looking down at the farm from behind
        {{3, 2, 1}, {10, 200, 5}, 720, 1280, 40},
        {{-4, 1, 9}, {-20, 90, 0}, 1920, 1080, 75},  // landscape window
    };
    const glm::vec3 points[] = {{0, 0, 5}, {1.5f, -0.5f, 3}, {-2, 2, 12}, {0.25f, 0, 0.75f}};
    for (const auto& c : cases) {
        Screen::Of(scene).SetSize(c.width, c.height);
        camera.SetFieldOfView(c.fov);
        node.GetTransform().SetPosition(c.position);
        node.GetTransform().SetEulerAngles(c.euler);
        // The points are in the camera's own space, so local.z is the expected depth in any pose.
        // They may lie off the screen: in the first case the picture at depth 3 reaches only about
        // 0.97 sideways, yet x = 1.5 must still come back.
        for (glm::vec3 local : points) {
            glm::vec3 world = node.GetTransform().TransformPoint(local);
            glm::vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            ExpectNear(camera.ScreenToWorldPoint(screen), world);
            // A tap on that pixel casts a ray through the point.
            Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            // Distance along the ray to the spot nearest the point, which needs a direction of
            // unit length. It isn't the depth, except on the view axis.
            float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world);
        }
    }
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    glm::vec3 behind = camera.WorldToScreenPoint({0, 1, -4});
    EXPECT_LT(behind.z, 0);
    // Exactly in the camera's plane: finite, never a division by zero.
    glm::vec3 beside = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(beside.x));
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithScreenProjection) {
    node.GetTransform().SetPosition({1, 2, 3});
    node.GetTransform().SetEulerAngles({15, 30, 0});
    glm::vec3 world = node.GetTransform().TransformPoint({0.5f, -0.3f, 4});
    glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(world, 1.0f);
    // Dividing by w gives -1..1 across the picture, which is then stretched to pixels: 0 becomes
    // 540 in x and 960 in y.
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    glm::vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, screen.y, 1e-2f);
    // Strictly within -1..1 means between the near and far planes.
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveEnabledMainOne) {
    EXPECT_EQ(Camera::Main(scene), &camera);
    // This camera is main by default too, but the one created earlier keeps its place.
    auto& other = scene.CreateObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &camera);
    node.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &other);
    other.SetIsMain(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    node.SetActive(true);
    // The object is active again, but a disabled camera doesn't count, and the other has given up
    // being main.
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    camera.SetEnabled(true);
    scene.Destroy(node);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}
