/*
 * Fits a UI root to the screen and lists what to draw in which order. Creation, a screen size
 * change and a new reference resolution all lead to Refresh, which derives the scale first and
 * then the rectangle from it. The drawing order comes from sorting the canvases and walking each
 * one's object tree.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/scene/scene.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"

namespace Platform {
namespace {

// Adds a parent before its children, depth first. An inactive or destroyed object ends the walk
// there, so its whole subtree is left out.
void Collect(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        Collect(child->Owner(), out);
}

}  // namespace

float Canvas::ScaleFor(glm::vec2 pixels, glm::vec2 reference) {
    // Keeps both divisors at 1 or more, so a zero reference can't divide by zero.
    reference = glm::max(reference, glm::vec2(1.0f));
    // The reference's short side goes along the screen's short side, so a phone turned to
    // landscape keeps the portrait's sizes (and its tap targets) instead of shrinking the
    // whole design into the short height.
    const float shortScale = std::min(pixels.x, pixels.y) / std::min(reference.x, reference.y);
    const float longScale = std::max(pixels.x, pixels.y) / std::max(reference.x, reference.y);
    // The smaller ratio keeps the whole reference visible: 1600x1200 against 1080x1920 gives
    // min(1.11, 0.83) = 0.83, a canvas of 1920x1440 units.
    return std::min(shortScale, longScale);
}

void Canvas::OnCreate() {
    if (!GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
    // The handler captures this, so OnDestroy resets the connection.
    _screenChanged = Screen::Of(GetScene()).SizeChanged.Connect([this] { Refresh(); });
    Refresh();
}

void Canvas::OnDestroy() {
    _screenChanged.Reset();
}

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
    _referenceResolution = resolution;
    // Before creation the value is only stored; OnCreate then lays out with it.
    if (WasCreated()) Refresh();
}

void Canvas::Refresh() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Screen& screen = Screen::Of(GetScene());
    glm::vec2 pixels(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    _scaleFactor = ScaleFor(pixels, _referenceResolution);
    _safeArea = screen.SafeArea();
    GetTransform().SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    // Size times local scale gives back the screen's pixels, and with a centred pivot the position
    // at half of them puts the lower left corner at the origin.
    rect->SetSizeDelta(pixels / _scaleFactor);
    rect->SetAnchoredPosition(pixels * 0.5f);
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (SceneObject* root : scene.RootObjects())
        for (Canvas* canvas : root->GetComponents<Canvas>())
            if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    // The sort must be stable for equal orders to keep scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return canvases;
}

std::vector<SceneObject*> Canvas::DrawOrder() const {
    std::vector<SceneObject*> objects;
    Collect(Owner(), objects);
    return objects;
}

}  // namespace Platform
