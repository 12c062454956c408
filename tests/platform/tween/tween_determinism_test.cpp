#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ios>

#include <glm/gtc/quaternion.hpp>

#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/shake_tweens.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;

namespace {

/// FNV-1a over the bit patterns of floats.
class Hash {
public:
    void Mix(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            _hash ^= (bits >> (8 * i)) & 0xFFu;
            _hash *= 1099511628211ull;
        }
    }
    void Mix(const glm::vec3& v) {
        for (int i = 0; i < 3; ++i)
            Mix(v[i]);
    }
    void Mix(const glm::quat& q) {
        for (float value : {q.w, q.x, q.y, q.z})
            Mix(value);
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 1469598103934665603ull;
};

/// Every kind of tween at once under 60 Hz frames (not a whole number of 100 ns ticks), with
/// every node's pose hashed each frame: eases, loops, a nested sequence, a shake and a punch.
std::uint64_t RunTweens(std::uint64_t seed = 1234) {
    KestrelTest::SceneContext context(1.0 / 60.0);
    Scene& scene = context.GetScene();
    Random::SetSeed(seed);
    Transform* nodes[6];
    for (int i = 0; i < 6; ++i) {
        nodes[i] = &scene.CreateObject("node").GetTransform();
        nodes[i]->SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
    }
    Tweens::Move(*nodes[0], {1.3f, -0.7f, 2.1f}, 1.1);  // the default easing
    Tweens::LocalRotate(*nodes[0], {33, 71, -12}, 0.9).SetEase(Ease::InOutBack);
    Tweens::MoveY(*nodes[1], 2.0f, 0.7).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Tweens::ScaleZ(*nodes[1], 0.3f, 0.45).SetEase(Ease::Flash).SetLoops(3, LoopType::Restart);
    Tweens::Rotate(*nodes[2], {0, 170, 25}, 1.7).SetEase(Ease::OutCubic).SetDelay(0.25);
    TweenSequence inner = Tweens::Sequence(scene)
                              .Append(Tweens::LocalMoveX(*nodes[3], -1.5f, 0.6).SetEase(Ease::InQuad))
                              .Join(Tweens::Scale(*nodes[3], 1.7f, 0.4).SetEase(Ease::OutBack));
    Tweens::Sequence(scene)
        .Append(Tweens::LocalMoveZ(*nodes[3], 0.8f, 0.5).SetEase(Ease::Linear))
        .Append(inner)
        .Append(Tweens::LocalRotate(*nodes[3], {-40, 10, 5}, 0.5).SetEase(Ease::InOutCubic))
        .SetEase(Ease::InOutQuad);
    Tweens::ShakePosition(*nodes[4], 1.5, glm::vec3(0.4f, 0.2f, 0.3f), 12, 80, false, true)
        .SetEase(Ease::Flash);
    Tweens::PunchScale(*nodes[5], glm::vec3(0.25f), 1.2, 8, 0.7f);
    Hash hash;
    for (int frame = 0; frame < 150; ++frame) {
        context.Step();
        for (Transform* node : nodes) {
            hash.Mix(node->Position());
            hash.Mix(node->Rotation());
            hash.Mix(node->LocalScale());
        }
    }
    return hash.Value();
}

// What this scenario gives: on our native targets (g++ 12 with glibc on x86-64; the dev, asan
// and release builds alike, fused multiply-adds off), and in the browser build (emscripten's
// clang with its own maths library, whose sines differ in the last bits: the sine eases, shakes
// and Euler-angle rotations come out a hair apart). A change of compiler, flags, maths library
// or platform that changes any tween's result changes these values.
#if defined(__EMSCRIPTEN__)
constexpr std::uint64_t kRecordedTweenHash = 0x8729cef982a7984dull;
#else
constexpr std::uint64_t kRecordedTweenHash = 0x23ec9c0ae1f93991ull;
#endif

}  // namespace

TEST(TweenDeterminism, EveryKindOfTweenGivesTheRecordedHash) {
    const std::uint64_t first = RunTweens();
    EXPECT_EQ(RunTweens(), first);
    EXPECT_NE(RunTweens(1235), first);  // the shake's draws reach the hash
    EXPECT_EQ(first, kRecordedTweenHash) << "this build gives 0x" << std::hex << first;
}
