/*
 * Plays the pipette's two animations as coroutines, each await holding the next step until the
 * current one ends. Both tint the liquid first, then use the depth scale of `water` as the fill
 * level: StartAnimation raises it, StartExperement lowers it while a drop swells. Colour and point
 * are taken by value, so they outlive the caller's arguments.
 */
#include "game/features/pot/pipette.hpp"

#include <string>

#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace Internal::Scripts::Features::Pot {

Platform::Task Pipette::StartAnimation(Platform::Color color) {
    _waterRenderer->Material().SetColor(color);
    _water1Renderer->Material().SetColor(color);
    glm::vec3 scale = water->LocalScale();
    // Only the depth shrinks, to 0.01; the column keeps its width while it fills back to 1.
    water->SetLocalScale(glm::vec3(scale.x, scale.y, Beats::kEmptyDepth));
    pipette->SetActive(true);
    co_await Platform::Async::WaitMilliseconds(Beats::kDipMilliseconds);
    co_await Platform::Tweens::ScaleZ(*water, 1.0f, Beats::kFill);
    co_await Platform::Tweens::LocalMove(pipette->GetTransform(), kLiftedPosition, Beats::kLift);
    // Undoes the lift, so the next dip starts from the same place.
    pipette->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    pipette->SetActive(false);
}

Platform::Task Pipette::StartExperement(Platform::Color color, glm::vec3 point) {
    pipette->SetActive(true);
    _waterRenderer->Material().SetColor(color);
    _water1Renderer->Material().SetColor(color);
    _dropRenderer->Material().SetColor(color);
    drop->GetTransform().SetLocalScale(glm::vec3(0.0f));
    water->SetLocalScale(glm::vec3(1.0f));
    co_await Platform::Tweens::Move(GetTransform(), point, Beats::kToSpecimen);
    Platform::TweenSequence squeeze = Platform::Tweens::Sequence(GetScene());
    squeeze.Append(Platform::Tweens::ScaleZ(*water, Beats::kSqueezedDepth, Beats::kSqueeze));
    // Joined rather than appended: the column goes from 1 to 0.2 in the same second in which the
    // drop grows from 0 to full size.
    squeeze.Join(Platform::Tweens::Scale(drop->GetTransform(), 1.0f, Beats::kSqueeze));
    co_await squeeze;
    co_await Platform::Tweens::MoveY(drop->GetTransform(), kDropHeight, Beats::kDropFall)
        .SetEase(Platform::Ease::Linear);
    drop->SetActive(false);
}

}  // namespace Internal::Scripts::Features::Pot
