/*
 * Keeps a UI rectangle over a point in the world. Creation checks the authored fields once; the
 * late update then works out the screen place afresh each frame, so a new target takes effect
 * without any further call. The group's alpha is the visibility state: the late update writes it
 * and IsShown reads it back.
 */
#include "game/tutorial/tutorial_marker.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "backbone/scriptable/providers/camera_provider.hpp"
#include "platform/core/errors.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Game::Tutorial {

void TutorialMarker::OnCreate() {
    // The first failing field wins, so an error names just one. The finite check matters for
    // infinity, which is above 0 but would hold the phase at 0 and stop the bounce.
    const char* missing = !_cameraProvider                                            ? "_cameraProvider"
                          : !_rect.Get()                                              ? "_rect"
                          : !_group.Get()                                             ? "_group"
                          : !(std::isfinite(_bounceSeconds) && _bounceSeconds > 0.0f) ? "_bounceSeconds"
                                                                                      : nullptr;
    if (missing)
        throw Platform::InvalidOperationException("TutorialMarker on '" + Owner().Name() + "': field '" +
                                                  missing + "' must be set (a period above 0)");
    _group->SetBlocksInput(false);
    // Stays hidden until a late update has found a place for it.
    _group->SetAlpha(0.0f);
}

bool TutorialMarker::IsShown() const {
    const Platform::UiGroup* group = _group.Get();
    return group && group->Alpha() > 0.0f && Owner().ActiveInHierarchy();
}

void TutorialMarker::OnLateUpdate() {
    // Time also adds up while the marker is hidden, so the bounce doesn't restart when it returns.
    _elapsed += GetScene().GetTime().DeltaTime();
    Platform::UiGroup* group = _group.Get();
    Platform::RectTransform* rect = _rect.Get();
    Platform::Transform* target = _target.Get();
    Platform::Camera* camera = _cameraProvider->Item().Get();
    if (!group || !rect) return;
    if (!target || !camera) {
        group->SetAlpha(0.0f);
        return;
    }
    glm::vec3 point = target->Position();
    point.y += _verticalGap;
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    if (screen.z <= 0.0f) {
        group->SetAlpha(0.0f);
        return;
    }
    // Reference units to pixels: the bounce keeps its size on every screen.
    float scale = 1.0f;
    // The search starts at the parent and stops at the nearest canvas; with none above, the scale
    // stays 1.
    for (Platform::Transform* node = rect->GetTransform().Parent(); node; node = node->Parent())
        if (auto* canvas = node->Owner().GetComponent<Platform::Canvas>()) {
            scale = canvas->ScaleFactor();
            break;
        }
    // With the defaults and 1.0 s elapsed, the remainder is 0.2 s, the phase 0.25 and the sine
    // about 0.71, so the lift is about 21 pixels at scale 1 and 42 at scale 2.
    const double phase = std::fmod(_elapsed, static_cast<double>(_bounceSeconds)) / _bounceSeconds;
    const float lift =
        _bounceHeight * scale * static_cast<float>(std::abs(std::sin(phase * std::numbers::pi)));
    rect->SetPosition(glm::vec3(screen.x, screen.y + lift, 0.0f));
    group->SetAlpha(1.0f);
}

}  // namespace Orchardly::Game::Tutorial
