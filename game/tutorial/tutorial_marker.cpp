/*
 * Moves a UI marker over a world point in a late update, so it follows where things ended up that
 * frame. The update projects the raised target, adds the bounce, writes the rectangle's position,
 * and only then lets KeepClear push it down. Because the position is computed afresh each frame,
 * these pushes don't add up. The group's alpha is the shared state: the update writes it and
 * IsShown reads it.
 */
#include "game/tutorial/tutorial_marker.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "backbone/scriptable/providers/camera_provider.hpp"
#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Game::Tutorial {

void TutorialMarker::Validate() {
    // Names just the first field that fails, in this order. OnLateUpdate divides by the period, so
    // 0 would turn the phase, and with it the position, into NaN.
    const char* missing = !_cameraProvider                                            ? "_cameraProvider"
                          : !_rect.Get()                                              ? "_rect"
                          : !_group.Get()                                             ? "_group"
                          : !(std::isfinite(_bounceSeconds) && _bounceSeconds > 0.0f) ? "_bounceSeconds"
                                                                                      : nullptr;
    if (missing) throw Platform::AuthoringError(missing, "must be set (a period above 0)");
}

void TutorialMarker::OnCreate() {
    Platform::UiGroup* group = _group.Get();
    if (!group) return;  // a marker made in code gets its group later
    group->SetBlocksInput(false);
    // Stays invisible until OnLateUpdate has placed it, so it isn't seen at its authored position.
    group->SetAlpha(0.0f);
}

bool TutorialMarker::IsShown() const {
    const Platform::UiGroup* group = _group.Get();
    return group && group->Alpha() > 0.0f && Owner().ActiveInHierarchy();
}

void TutorialMarker::KeepClear(Platform::RectTransform& rect) const {
    auto bounds = [](const Platform::RectTransform& r) {
        auto corners = r.WorldCorners();
        glm::vec2 lo(corners[0]), hi(corners[0]);
        for (const auto& c : corners) {
            lo = glm::min(lo, glm::vec2(c));
            hi = glm::max(hi, glm::vec2(c));
        }
        return std::pair<glm::vec2, glm::vec2>(lo, hi);
    };
    // A listed element that draws nothing itself is a layer (the interaction buttons): its
    // children are kept clear of.
    std::vector<const Platform::RectTransform*> clear;
    for (const auto& ref : _keepClearOf) {
        const Platform::SceneObject* other = ref.Get();
        if (!other || !other->ActiveInHierarchy() || Platform::UiGroup::EffectiveAlpha(*other) <= 0.0f)
            continue;
        // An element with its own graphic counts as one rectangle, and its children are not looked
        // at.
        if (other->GetComponent<Platform::Graphic>()) {
            if (const auto* otherRect = other->GetComponent<Platform::RectTransform>())
                clear.push_back(otherRect);
            continue;
        }
        for (const Platform::Transform* child : other->GetTransform().Children())
            if (child->Owner().ActiveSelf())
                if (const auto* childRect = child->Owner().GetComponent<Platform::RectTransform>())
                    clear.push_back(childRect);
    }
    // Moving below one element may land on the next one down: a pass per element at most.
    for (std::size_t pass = 0; pass <= clear.size(); ++pass) {
        bool moved = false;
        for (const Platform::RectTransform* otherRect : clear) {
            // Measured again for each element, since an earlier one in this pass may have moved
            // the marker.
            auto [lo, hi] = bounds(rect);
            auto [otherLo, otherHi] = bounds(*otherRect);
            // Edges that merely touch don't count as an overlap.
            if (hi.x <= otherLo.x || lo.x >= otherHi.x || hi.y <= otherLo.y || lo.y >= otherHi.y) continue;
            glm::vec3 position = rect.Position();
            // Puts the marker's top one unit under the element's bottom: with a top at 960 and a
            // bottom at 940 it moves down 21, to 939. Moves only go down, so an element once
            // cleared stays cleared.
            position.y -= hi.y - otherLo.y + 1.0f;
            rect.SetPosition(position);
            moved = true;
        }
        if (!moved) return;
    }
}

void TutorialMarker::OnLateUpdate() {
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
    // A point at or behind the camera's plane still projects to x and y, but they don't show where
    // the target is.
    if (screen.z <= 0.0f) {
        group->SetAlpha(0.0f);
        return;
    }
    // Reference units to pixels: the bounce keeps its size on every screen.
    float scale = 1.0f;
    // The nearest canvas above the marker sets the scale; without one it stays 1.
    for (Platform::Transform* node = rect->GetTransform().Parent(); node; node = node->Parent())
        if (auto* canvas = node->Owner().GetComponent<Platform::Canvas>()) {
            scale = canvas->ScaleFactor();
            break;
        }
    // The phase runs from 0 up to 1 in each period, and half a sine wave makes one hop of it. With
    // a period of 0.8, an elapsed time of 2.0 leaves 0.4, so the phase is 0.5 and the lift is at
    // its full height.
    const double phase = std::fmod(_elapsed, static_cast<double>(_bounceSeconds)) / _bounceSeconds;
    const float lift =
        _bounceHeight * scale * static_cast<float>(std::abs(std::sin(phase * std::numbers::pi)));
    rect->SetPosition(glm::vec3(screen.x, screen.y + lift, 0.0f));
    // Must follow SetPosition, as it measures the rectangle where it now stands, bounce included.
    KeepClear(*rect);
    group->SetAlpha(1.0f);
}

}  // namespace Orchardly::Game::Tutorial
