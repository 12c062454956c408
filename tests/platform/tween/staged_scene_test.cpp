// The worked example of docs/engine.md: a station stages a scene with a camera move to a
// node and back, a fade and a wait.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/async/task.hpp"
#include "platform/async/waits.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

/// Stands in for a material: an alpha behind a getter and a setter.
class AlphaMaterial : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

private:
    float _alpha = 1.0f;
};

/// How a material shortcut reads once materials exist: one line over the generic tween.
Tween FadeAlpha(AlphaMaterial& material, float alpha, double duration) {
    return Tweens::To(material, &AlphaMaterial::Alpha, &AlphaMaterial::SetAlpha, alpha, duration);
}

class Showcase : public Component {
public:
    Transform* camera = nullptr;
    Transform* view = nullptr;
    AlphaMaterial* character = nullptr;
    Recorder* recorder = nullptr;

    /// Camera move to a point, as one awaitable sequence: position and rotation together.
    TweenSequence MoveToPoint(const glm::vec3& position, const glm::quat& rotation, double duration) {
        return Tweens::Sequence(GetScene())
            .Join(Tweens::Move(*camera, position, duration))
            .Join(Tweens::Rotate(*camera, rotation, duration));
    }

    Task Play() {
        const glm::vec3 homePosition = camera->Position();
        const glm::quat homeRotation = camera->Rotation();
        FadeAlpha(*character, 0.0f, 0.33);                              // not awaited
        co_await MoveToPoint(view->Position(), view->Rotation(), 1.0);  // awaited
        Note("at view");
        co_await Async::Wait(1.0);
        Note("waited");
        co_await FadeAlpha(*character, 1.0f, 0.33);
        Note("faded in");
        co_await MoveToPoint(homePosition, homeRotation, 1.0);
        Note("home");
    }

private:
    void Note(const std::string& what) {
        recorder->Add(what + "@" + std::to_string(GetScene().GetTime().FrameCount()));
    }
};

class StagedSceneTest : public ::testing::Test {
protected:
    StagedSceneTest() {
        Scene& scene = context.GetScene();
        camera = &scene.CreateObject("camera").GetTransform();
        camera->SetPosition(glm::vec3(0, 5, -5));
        camera->SetEulerAngles(glm::vec3(30, 0, 0));
        view = &scene.CreateObject("view").GetTransform();
        view->SetPosition(glm::vec3(2, 1.5f, 3));
        view->SetEulerAngles(glm::vec3(10, 45, 0));
        auto& station = scene.CreateObject("station");
        character = &scene.CreateObject("character").AddComponent<AlphaMaterial>();
        showcase = &station.AddComponent<Showcase>();
        showcase->camera = camera;
        showcase->view = view;
        showcase->character = character;
        showcase->recorder = &recorder;
    }

    Recorder recorder;
    SceneContext context;  // 0.02 s frames
    Transform* camera = nullptr;
    Transform* view = nullptr;
    AlphaMaterial* character = nullptr;
    Showcase* showcase = nullptr;
};

}  // namespace

TEST_F(StagedSceneTest, PlaysEveryStepOnItsFrame) {
    const glm::vec3 home = camera->Position();
    const glm::quat homeRotation = camera->Rotation();
    showcase->Play().Forget();
    context.Step(17);  // 0.34 s: the fade out (0.33 s) is over
    EXPECT_EQ(character->Alpha(), 0.0f);
    context.Step(33);
    // Each awaited step ends in the first frame at or after its end; the next starts there.
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"at view@50"}));
    EXPECT_EQ(camera->Position(), view->Position());
    EXPECT_NEAR(glm::abs(glm::dot(camera->Rotation(), view->Rotation())), 1.0f, 1e-6);
    context.Step(200);
    EXPECT_EQ(recorder.Entries(),
              (std::vector<std::string>{"at view@50", "waited@100", "faded in@117", "home@167"}));
    EXPECT_EQ(character->Alpha(), 1.0f);
    EXPECT_EQ(camera->Position(), home);
    EXPECT_NEAR(glm::abs(glm::dot(camera->Rotation(), homeRotation)), 1.0f, 1e-6);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(StagedSceneTest, DestroyedStationStopsItsSceneWhereItStands) {
    showcase->Play().Forget();
    context.Step(75);  // waiting at the view
    context.GetScene().Destroy(showcase->Owner());
    context.Step(200);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"at view@50"}));
    EXPECT_EQ(camera->Position(), view->Position());  // no fade in, no return
    EXPECT_EQ(character->Alpha(), 0.0f);
}

TEST_F(StagedSceneTest, DestroyedCameraEndsTheSceneQuietly) {
    showcase->Play().Forget();
    context.Step(20);
    context.GetScene().Destroy(camera->Owner());
    context.Step(200);
    EXPECT_TRUE(recorder.Entries().empty());  // the move never completed, so nothing followed
    EXPECT_TRUE(context.Logs().Errors().empty());
}
