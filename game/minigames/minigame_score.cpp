/*
 * Keeps the tally of a game and shows it on the panel. Begin comes first: until it sets a positive
 * stage count, Judge does nothing. Judge updates the counters before anything is displayed, and
 * the call that completes the count also shows the result. Verdict and result share Hide and Pop,
 * which cancel running tweens before they set alpha and scale.
 */
#include "game/minigames/minigame_score.hpp"

#include <glm/vec3.hpp>

#include "platform/input/haptics.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Internal::Scripts::MiniGames {

namespace {

void Hide(Platform::UiGroup* group) {
    if (!group) return;
    Platform::Tweens::Kill(*group);
    Platform::Tweens::Kill(group->GetTransform());
    group->SetAlpha(0.0f);
    group->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

void MinigameScore::Begin(int stages, std::string resultKey) {
    // A negative count becomes 0, and with 0 stages Judge returns at once and no result is shown.
    _stages = stages < 0 ? 0 : stages;
    _judged = 0;
    _won = 0;
    _resultKey = std::move(resultKey);
    Hide(_verdict.Get());
    Hide(_result.Get());
    ShowCount();
}

void MinigameScore::ShowCount() {
    if (auto* count = _count.Get()) count->SetText(std::to_string(_won) + " / " + std::to_string(_stages));
}

void MinigameScore::Pop(Platform::UiGroup& group, double hold) {
    // The previous verdict's fade may still be waiting out its delay; left alive, it would hide
    // the new one too early.
    Platform::Tweens::Kill(group);
    Platform::Transform& node = group.GetTransform();
    Platform::Tweens::Kill(node);
    group.SetAlpha(1.0f);
    node.SetLocalScale(glm::vec3(0.6f));
    // The hold counts from here, not from the end of the pop: a verdict grows until 0.15 s, starts
    // to fade at 0.8 s and is gone at 0.95 s.
    Platform::Tweens::Scale(node, 1.0f, kPopSeconds);
    // A verdict goes again; the result stays (hold < 0) until the panel fades out.
    if (hold >= 0.0) Platform::Tweens::Fade(group, 0.0f, kPopSeconds).SetDelay(hold);
}

void MinigameScore::Judge(bool win) {
    // After Begin(3) the third call brings `_judged` to 3 and shows the result; a fourth changes
    // nothing and gives no pulse.
    if (_judged >= _stages) return;
    ++_judged;
    if (win) ++_won;
    Platform::Haptics::Pulse(win ? Platform::Haptics::kHitMilliseconds
                                 : Platform::Haptics::kMissMilliseconds);
    ShowCount();
    if (auto* label = _verdictLabel.Get()) label->SetKey(win ? kHitKey : kMissKey);
    if (auto* verdict = _verdict.Get()) Pop(*verdict, kVerdictSeconds);
    if (!ResultShown()) return;
    if (auto* label = _resultLabel.Get()) {
        // No win takes the "none" text even when a result key was given; 2 wins with an empty key
        // fall back to the general fruits text.
        if (_won == 0 || _resultKey.empty())
            label->SetKey(_won == 0 ? kNoneKey : "minigame.result.fruits", {std::to_string(_won)});
        else
            label->SetKey(_resultKey, {std::to_string(_won)});
    }
    if (auto* result = _result.Get()) Pop(*result, -1.0);
}

void MinigameScore::PlaceVerdictAt(const glm::vec3& world) {
    auto* verdict = _verdict.Get();
    auto* rect = verdict ? verdict->GetComponent<Platform::RectTransform>() : nullptr;
    Platform::Camera* camera = Platform::Camera::Main(GetScene());
    if (!rect || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return;  // behind the camera: it stays where it is
    const auto corners = rect->WorldCorners();
    // The height is the length of the rect's left edge: a verdict 60 high for a point at y 300 is
    // placed at 360.
    const float height = corners[1].y - corners[0].y;
    // Its centre a little above the point, so the burst at the stalk stays in sight.
    rect->SetPosition({screen.x, screen.y + height, 0.0f});
}

}  // namespace Internal::Scripts::MiniGames
