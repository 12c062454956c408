/*
 * Polls the user manager's notice count every frame and, when it differs from the last one
 * handled, sets the label's key and restarts a countdown. The countdown drives the group's alpha,
 * so a newer notice replaces the text and extends the display instead of queueing.
 */
#include "game/ui/save_notice.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::UI {

const char* SaveNotice::KeyOf(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::DiskFull:
            return "save.failed.disk_full";
        case SaveFailure::FolderUnwritable:
            return "save.failed.folder";
        case SaveFailure::OtherGame:
            return "save.failed.other_game";
        default:
            return "save.failed.other";
    }
}

void SaveNotice::OnStart() {
    if (!_group || !_label)
        Platform::Log::Error("SaveNotice on '" + Owner().Name() +
                             "': fields '_group' and '_label' must be set");
    SetAlpha(0.0f);
}

void SaveNotice::SetAlpha(float alpha) {
    if (Platform::UiGroup* group = _group.Get()) group->SetAlpha(alpha);
}

void SaveNotice::OnUpdate() {
    if (!_manager) _manager = GetScene().FindComponent<Tavrin::Kestrel::Backbone::Users::UserManager>();
    // Compares counts, not reasons, so the same failure reported twice shows twice. Several
    // notices between two frames collapse into the last.
    if (auto* manager = _manager.Get(); manager && manager->Notices() != _shownNotices) {
        _shownNotices = manager->Notices();
        if (Platform::LocalizedLabel* label = _label.Get()) label->SetKey(KeyOf(manager->LastNotice()));
        _left = kShownSeconds;
    }
    if (_left <= 0.0) return;
    _left = std::max(0.0, _left - GetScene().GetTime().FrameDeltaTime());
    // The cap keeps alpha at 1 until 0.33 s remain; 0.165 s left gives 0.5, and the final pass
    // writes 0.
    SetAlpha(static_cast<float>(std::min(1.0, _left / kFadeSeconds)));
}

}  // namespace Internal::Scripts::UI
