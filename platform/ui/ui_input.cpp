/*
 * Finds what a press lands on by listing each canvas parent-first and walking the list backwards,
 * so the element met first is the one on top. HitTest and IsReachable both ask LetsThrough, and so
 * agree on which groups open their subtree to taps. Nothing is kept between calls.
 */
#include "platform/ui/ui_input.hpp"

#include <vector>

#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace Platform {
namespace {

bool LetsThrough(const SceneObject& object) {
    for (const UiGroup* group : object.GetComponents<UiGroup>())
        if (group->LetsInputThrough()) return true;
    return false;
}

// One group that lets input through outweighs the blocking ones on the same object.
bool Blocks(const SceneObject& object) {
    bool any = false;
    for (const UiGroup* group : object.GetComponents<UiGroup>())
        if (group->Enabled()) any = true;
    return any && !LetsThrough(object);
}

void CollectReachable(SceneObject& object, std::vector<SceneObject*>& out) {
    // Returning before the push drops the whole subtree as well: children are reached through
    // their parent alone.
    if (!object.ActiveSelf() || object.IsDestroyed() || LetsThrough(object)) return;
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectReachable(child->Owner(), out);
}

}  // namespace

UiHit UiInput::HitTest(const Scene& scene, const glm::vec2& screen) {
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene);
    std::vector<SceneObject*> objects;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        objects.clear();
        CollectReachable((*canvas)->Owner(), objects);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            SceneObject& object = **it;
            auto* rect = object.GetComponent<RectTransform>();
            if (!rect || !rect->ContainsScreenPoint(screen)) continue;
            for (const auto& component : object.Components()) {
                if (component->IsDestroyed()) continue;
                auto* handler = dynamic_cast<PointerHandler*>(component.get());
                if (handler && handler->AcceptsPointer()) return {component.get(), handler, false};
            }
            // Tested after the handlers, so a button on the panel's own object still gets its
            // press.
            if (Blocks(object)) return {nullptr, nullptr, true};
        }
    }
    return {};
}

bool UiInput::IsReachable(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    bool underCanvas = false;
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        const SceneObject& owner = node->Owner();
        if (LetsThrough(owner)) return false;
        // Only a canvas on the root counts; one further down doesn't make its subtree reachable.
        if (!node->Parent())
            for (const Canvas* canvas : owner.GetComponents<Canvas>())
                if (canvas->IsActiveAndEnabled()) underCanvas = true;
    }
    return underCanvas;
}

}  // namespace Platform
