#include <gtest/gtest.h>

#include "platform/render_gl/detail/shadow_blobs.hpp"

using namespace Platform;

namespace {

Bounds Box(glm::vec3 min, glm::vec3 max) {
    return Bounds::FromMinMax(min, max);
}

}  // namespace

TEST(ShadowBlobs, PartsOfOneObjectThatTouchCastOneShadow) {
    int crate = 0, field = 0;
    std::vector<ShadowCaster> casters = {
        {Box({-0.5f, 0, -0.4f}, {0.5f, 0.7f, 0.4f}), 1.0f, &crate},     // body
        {Box({0.45f, 0, 0.35f}, {0.55f, 0.7f, 0.45f}), 1.0f, &crate},   // a corner post
        {Box({-0.2f, 0.6f, -0.1f}, {0.1f, 0.9f, 0.2f}), 0.5f, &crate},  // fruit on top
        {Box({3, 0, 3}, {3.4f, 0.3f, 3.4f}), 1.0f, &field},             // a rock
        {Box({-3, 0, 3}, {-2.6f, 0.3f, 3.4f}), 1.0f, &field},           // another, far from it
        {Box({0.52f, 0, 0.42f}, {0.9f, 0.3f, 0.8f}), 1.0f, &field},     // touching the crate, another object
    };
    auto blobs = MakeShadowBlobs(casters, {0, 5, -5}, 32);
    ASSERT_EQ(blobs.size(), 4u);
    const ShadowBlob& box = blobs[0];  // nearest the eye
    EXPECT_NEAR(box.centre.x, 0.025f, 1e-5f);
    EXPECT_FLOAT_EQ(box.centre.y, 0.0f);  // at the bottom of the whole crate
    EXPECT_NEAR(box.radii.x, 1.05f * 0.5f * 1.1f, 1e-5f);
    EXPECT_NEAR(box.radii.y, 0.85f * 0.5f * 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(box.strength, 1.0f);
}

TEST(ShadowBlobs, KeepsTheNearestAndGivesTinyThingsAShadowToo) {
    int group = 0;
    std::vector<ShadowCaster> casters;
    for (int i = 0; i < 10; ++i) {
        float x = static_cast<float>(i) * 2.0f;
        casters.push_back({Box({x, 0, 0}, {x + 0.01f, 0.1f, 0.01f}), 0.4f, &group});
    }
    auto blobs = MakeShadowBlobs(casters, {7.0f, 0, 0}, 3);
    ASSERT_EQ(blobs.size(), 3u);
    EXPECT_NEAR(blobs[0].centre.x, 6.005f, 1e-4f);
    EXPECT_NEAR(blobs[1].centre.x, 8.005f, 1e-4f);
    EXPECT_NEAR(blobs[2].centre.x, 4.005f, 1e-4f);
    EXPECT_EQ(blobs[0].radii, glm::vec2(0.05f));
    EXPECT_FLOAT_EQ(blobs[0].strength, 0.4f);
    EXPECT_TRUE(MakeShadowBlobs({}, {0, 0, 0}, 3).empty());
}

// Trees are the largest things on the farm: a few of them far off keep their shadows when many
// sprouts crowd the camera.
TEST(ShadowBlobs, LargeObjectsFarOffOutrankSmallOnesNearby) {
    int sprouts = 0, trees = 0;
    std::vector<ShadowCaster> casters;
    for (int i = 0; i < 40; ++i) {
        float x = static_cast<float>(i % 8) * 0.3f, z = static_cast<float>(i / 8) * 0.3f;
        casters.push_back({Box({x, 0, z}, {x + 0.06f, 0.15f, z + 0.06f}), 1.0f, &sprouts});
    }
    for (int i = 0; i < 4; ++i) {
        float x = static_cast<float>(i) * 6.0f - 9.0f;
        casters.push_back({Box({x - 1.5f, 0, 20}, {x + 1.5f, 5, 23}), 1.0f, &trees});
    }
    auto blobs = MakeShadowBlobs(casters, {1, 3, -3}, 32);
    ASSERT_EQ(blobs.size(), 32u);
    int treeShadows = 0;
    for (const ShadowBlob& blob : blobs)
        if (blob.centre.z > 20.0f) ++treeShadows;
    EXPECT_EQ(treeShadows, 4);
    EXPECT_GT(blobs[0].radii.x, 1.0f);  // the biggest first
}

// A fence's shadow is a thin strip: a character of the same width nearer the camera keeps its
// round shadow before it, and what lies out of the view takes no place at all.
TEST(ShadowBlobs, ThinFootprintsComeAfterRoundOnesAndWhatIsNotSeenTakesNoPlace) {
    int fence = 0, farmer = 0, staged = 0;
    std::vector<ShadowCaster> casters = {
        {Box({-1, 0, 9.95f}, {1, 0.8f, 10.05f}), 1.0f, &fence},
        {Box({-0.35f, 0, 7.7f}, {0.35f, 1.65f, 8.3f}), 1.0f, &farmer},
        {Box({20, 0, 8}, {24, 3, 12}), 1.0f, &staged},  // a big set far off to the side
    };
    glm::vec3 eye{0, 10, 0};
    auto one = MakeShadowBlobs(casters, eye, 2);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_GT(one[0].centre.x, 20.0f);          // unseen, the big set comes first
    EXPECT_NEAR(one[1].centre.z, 8.0f, 1e-4f);  // then the farmer, before the fence
    auto seen = MakeShadowBlobs(casters, eye, 2, [](const Bounds& b) { return b.Max().x < 10.0f; });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].centre.z, 8.0f, 1e-4f);
    EXPECT_NEAR(seen[1].centre.z, 10.0f, 1e-4f);
    for (const ShadowBlob& blob : seen)
        EXPECT_LT(blob.centre.x, 10.0f);
    EXPECT_TRUE(MakeShadowBlobs(casters, eye, 3, [](const Bounds&) { return false; }).empty());
}
