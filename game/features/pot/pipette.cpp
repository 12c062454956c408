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
    water->SetLocalScale(glm::vec3(scale.x, scale.y, 0.01f));
    pipette->SetActive(true);
    co_await Platform::Async::WaitMilliseconds(2.0);
    co_await Platform::Tweens::ScaleZ(*water, 1.0f, 2.0);
    co_await Platform::Tweens::LocalMove(pipette->GetTransform(), kLiftedPosition, 1.0);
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
    co_await Platform::Tweens::Move(GetTransform(), point, 1.0);
    Platform::TweenSequence squeeze = Platform::Tweens::Sequence(GetScene());
    squeeze.Append(Platform::Tweens::ScaleZ(*water, 0.2f, 1.0));
    squeeze.Join(Platform::Tweens::Scale(drop->GetTransform(), 1.0f, 1.0));
    co_await squeeze;
    co_await Platform::Tweens::MoveY(drop->GetTransform(), kDropHeight, 0.3).SetEase(Platform::Ease::Linear);
    drop->SetActive(false);
}

}  // namespace Internal::Scripts::Features::Pot
