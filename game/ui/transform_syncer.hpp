#pragma once

#include <vector>

#include "backbone/scriptable/providers/camera_provider.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Platform {
class Camera;
}

namespace Internal::Scripts::Items {
class InteractableBase;
}

namespace Internal::Scripts::UI {

class InteractionButton;

/// Keeps a button by its station: every frame the station's position, raised by
/// `_targetVerticalGap`, is projected through the provided camera and `_target` is placed at
/// that screen pixel. A station that draws meshes then has the button moved beside what it
/// draws (not a minigame's staged set under it, which stands out of the farm's view) (on the side away from
/// the character, else the other side, else above), wherever the button stays on the screen, so it never
/// hides the fruit, the crate or the farmer. Wherever it goes, it keeps clear of the HUD's rows that the
/// `HudClearance` of the layer it floats in names, going down below them where it would lie on one. A point
/// behind the camera hides nothing and moves nothing.
class TransformSyncer : public Platform::Component {
public:
    void SetTarget(Platform::RectTransform* target) { _target = target; }
    void SetTargetVerticalGap(float gap) { _targetVerticalGap = gap; }
    void SetFollowTarget(InteractionButton* button);
    void SetCameraProvider(Tavrin::Kestrel::Backbone::Scriptable::Providers::CameraProvider* provider) {
        _cameraProvider = provider;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_target", &TransformSyncer::_target);
        f.Add("_targetVerticalGap", &TransformSyncer::_targetVerticalGap);
        f.Add("_followTarget", &TransformSyncer::_followTarget);
        f.Add("_cameraProvider", &TransformSyncer::_cameraProvider);
    }

protected:
    void OnLateUpdate() override;

private:
    std::vector<Platform::UiRect> HudRows() const;
    void PlaceBeside(Platform::RectTransform& target, const Items::InteractableBase& station,
                     const Platform::Camera& camera, const std::vector<Platform::UiRect>& hud) const;
    void KeepBelowHud(Platform::RectTransform& target, const std::vector<Platform::UiRect>& hud) const;

    Platform::Ref<Platform::RectTransform> _target;
    float _targetVerticalGap = 0.0f;
    Platform::Ref<InteractionButton> _followTarget;
    Tavrin::Kestrel::Backbone::Scriptable::Providers::CameraProvider* _cameraProvider = nullptr;
};

}  // namespace Internal::Scripts::UI
