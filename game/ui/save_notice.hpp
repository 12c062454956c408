#pragma once

#include <cstdint>

#include "backbone/users/user_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class LocalizedLabel;
class UiGroup;
}  // namespace Platform

namespace Internal::Scripts::UI {

/// Tells the player, in their language, that progress can't be saved and why (a full disk, a
/// folder that can't be written, another game running): shown for `kShownSeconds` whenever the
/// scene's user manager gives a new notice (the first failed save, and again only after a save
/// succeeded), then faded out. Counts frame time, so it shows and goes while the game stands still.
///
///     {"_type": "SaveNotice", "_group": "Canvas/SaveNotice:UiGroup",
///      "_label": "Canvas/SaveNotice/Text:LocalizedLabel"}
class SaveNotice : public Platform::Component {
public:
    using SaveFailure = Tavrin::Kestrel::Backbone::Users::UserManager::SaveFailure;

    static constexpr double kShownSeconds = 6.0;
    static constexpr double kFadeSeconds = 0.33;

    /// The string-table key of the notice for `failure`.
    static const char* KeyOf(SaveFailure failure);
    /// True while a notice shows.
    bool Showing() const { return _left > 0.0; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_group", &SaveNotice::_group);
        f.Add("_label", &SaveNotice::_label);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetAlpha(float alpha);

    Platform::Ref<Platform::UiGroup> _group;
    Platform::Ref<Platform::LocalizedLabel> _label;
    Platform::Ref<Tavrin::Kestrel::Backbone::Users::UserManager> _manager;
    std::uint64_t _shownNotices = 0;
    double _left = 0.0;
};

}  // namespace Internal::Scripts::UI
