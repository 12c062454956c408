#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/surface_pass.hpp"
#include "platform/render_gl/render_settings.hpp"

using namespace Platform;

namespace {

struct HazeFrame {
    RenderSettings settings;
    FrameContext frame;

    HazeFrame(glm::vec3 eye, glm::vec3 target) {
        settings.fogStart = 18.0f;
        settings.fogEnd = 60.0f;
        frame.settings = &settings;
        frame.eye = eye;
        frame.viewport = {720, 1280};
        glm::mat4 projection = glm::perspective(glm::radians(60.0f), 720.0f / 1280.0f, 0.1f, 200.0f);
        frame.viewProjection = projection * glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    }

    /// Where the ray through a pixel's row and column meets the ground (y = 0) and how far from
    /// the eye; negative when it doesn't.
    float GroundDistance(float column, float row) const {
        glm::vec2 ndc(column / 720.0f * 2.0f - 1.0f, row / 1280.0f * 2.0f - 1.0f);
        glm::mat4 inverse = glm::inverse(frame.viewProjection);
        glm::vec4 a = inverse * glm::vec4(ndc, -1, 1), b = inverse * glm::vec4(ndc, 1, 1);
        glm::vec3 from = glm::vec3(a) / a.w, direction = glm::vec3(b) / b.w - from;
        float along = -from.y / direction.y;
        if (along < 0.0f) return -1.0f;
        return glm::distance(from + direction * along, frame.eye);
    }
};

}  // namespace

TEST(HazeRows, TheBandWithoutHazeSeesTheGroundOnlyNearerThanWhereTheHazeStarts) {
    HazeFrame view({0, 10, 12}, {0, 0, -2});
    int rows = RowsNearerThanHaze(view.frame, 0.0f);
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, 1280);
    // Every pixel in the band (a grid of them) sees the ground where the haze is still nothing.
    for (float row = 0.5f; row < static_cast<float>(rows); row += 7.0f) {
        for (float column = 0.5f; column < 720.0f; column += 31.0f) {
            float distance = view.GroundDistance(column, row);
            ASSERT_GE(distance, 0.0f);
            EXPECT_LE(distance, 18.0f + 0.01f * 42.0f) << "row " << row << ", column " << column;
        }
    }
    // A little above it some of the ground lies in the haze: the band is not cut too short.
    float above = static_cast<float>(std::min(rows + 24, 1279));
    EXPECT_GT(std::max(view.GroundDistance(0.5f, above), view.GroundDistance(719.5f, above)), 18.0f);
}

TEST(HazeRows, NoBandWhereEvenTheNearestRowsSeeTheHaze) {
    HazeFrame far({0, 30, 40}, {0, 0, 0});  // the bottom of the picture is over 18 m away
    EXPECT_EQ(RowsNearerThanHaze(far.frame, 0.0f), 0);
    HazeFrame upwards({0, 1, 0}, {0, 12, -10});  // even the bottom rows look above the horizon
    EXPECT_EQ(RowsNearerThanHaze(upwards.frame, 0.0f), 0);
}

TEST(HazeRows, ABoxIsNearerThanTheHazeOnlyWhenItsFarthestCornerIs) {
    HazeFrame view({0, 10, 12}, {0, 0, 0});
    EXPECT_TRUE(NearerThanHaze(view.frame, Bounds::FromMinMax({-2, 0, -2}, {2, 1, 2})));
    // Its nearest corner is close, its farthest 18.5 m away.
    EXPECT_FALSE(NearerThanHaze(view.frame, Bounds::FromMinMax({-1, 0, -4.5f}, {1, 1, 2})));
}
