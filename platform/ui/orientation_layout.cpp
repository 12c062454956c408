/*
 * Switches a list of UI objects between their authored anchored positions and a landscape set,
 * matched by index. OnStart records the authored positions before its first Apply, which could
 * otherwise overwrite them. After that each SizeChanged reruns Apply, until OnDestroy drops the
 * connection.
 */
#include "platform/ui/orientation_layout.hpp"

#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"

namespace Platform {

void OrientationLayout::Validate() {
    if (_targets.size() != _landscapePositions.size())
        throw AuthoringError("_landscapePositions", "must hold one position for each of '_targets'");
}

void OrientationLayout::OnStart() {
    _authored.clear();
    for (const auto& target : _targets) {
        const SceneObject* object = target.Get();
        const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        // A target without a rectangle still gets an entry, so the indices stay in step with
        // `_targets`.
        _authored.push_back(rect ? rect->AnchoredPosition() : glm::vec2(0.0f));
    }
    _screenChanged = Screen::Of(GetScene()).SizeChanged.Connect([this] { Apply(); });
    Apply();
}

void OrientationLayout::OnDestroy() {
    _screenChanged.Reset();
}

void OrientationLayout::Apply() {
    const Screen& screen = Screen::Of(GetScene());
    // A square screen counts as upright: 1080x1080 uses the authored positions.
    const bool landscape = screen.Width() > screen.Height();
    for (std::size_t i = 0; i < _targets.size() && i < _authored.size(); ++i) {
        SceneObject* object = _targets[i].Get();
        RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const glm::vec2 place =
            landscape && i < _landscapePositions.size() ? _landscapePositions[i] : _authored[i];
        if (rect->AnchoredPosition() != place) rect->SetAnchoredPosition(place);
    }
}

}  // namespace Platform
