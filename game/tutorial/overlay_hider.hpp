#pragma once

#include <utility>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class UiGroup;
}

namespace Orchardly::Game::Tutorial {

/// Keeps a farm overlay (the tutorial's hint, the balance, the cart) out of the way of the
/// minigames and the staged station scenes: while `_watched` (the farm's joystick, which they
/// take away) is inactive, or while one of `_panels` (the minigames' panels) shows, `_group`
/// fades out over `_fadeSeconds`; once they are gone, the group fades in again. A faded-out
/// group lets every tap through. With neither set the overlay always shows.
///
/// Only the group's alpha changes: the overlay's own components keep running (the tutorial
/// still hears the steps that end during a minigame).
class OverlayHider : public Platform::Component {
public:
    /// True while the overlay is (being) hidden.
    bool IsHiding() const { return _hiding; }

    void SetWatched(Platform::SceneObject* watched) { _watched = watched; }
    void SetPanels(std::vector<Platform::Ref<Platform::SceneObject>> panels) { _panels = std::move(panels); }
    void SetGroup(Platform::UiGroup* group) { _group = group; }
    void SetFadeSeconds(float seconds) { _fadeSeconds = seconds; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_watched", &OverlayHider::_watched);
        f.Add("_panels", &OverlayHider::_panels);
        f.Add("_group", &OverlayHider::_group).Required();
        f.Add("_fadeSeconds", &OverlayHider::_fadeSeconds);
    }

protected:
    /// Refuses the file naming the field when the group is missing or the fade is negative.
    void Validate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    bool ShouldHide() const;

    Platform::Ref<Platform::SceneObject> _watched;
    std::vector<Platform::Ref<Platform::SceneObject>> _panels;
    Platform::Ref<Platform::UiGroup> _group;
    float _fadeSeconds = 0.33f;
    bool _hiding = false;
};

}  // namespace Orchardly::Game::Tutorial
