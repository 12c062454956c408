#pragma once

#include <memory>
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/text_label.hpp"

namespace Platform {
class RectTransform;
}
namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users

namespace Orchardly::Game::Progress {

class FarmLevels;
class UnlockTable;

/// The farm's level beside the balance ("Level 3" over a bar filled by the way to the next) and
/// one line with the next goal ("Next: Golden pear seedling at level 4", or the next level once
/// nothing is left to unlock), shown once the tutorial
/// is finished. Reaching a level turns that line into a notice naming what the level unlocked
/// for `_noticeSeconds`, during the tutorial too. Both follow the wallet's experience.
class LevelHud : public Platform::Component {
public:
    static constexpr const char* kLevelKey = "progress.level";
    static constexpr const char* kNextKey = "progress.next";
    static constexpr const char* kNextLevelKey = "progress.next_level";
    static constexpr const char* kTopKey = "progress.top";
    static constexpr const char* kLevelUpKey = "progress.level_up";
    static constexpr const char* kLevelUpPlainKey = "progress.level_up.plain";

    /// The level shown now.
    unsigned Level() const { return _level; }
    /// How far the bar is filled, 0 to 1.
    float Progress() const { return _progress; }
    /// Level-up notices shown since the start.
    int NoticesShown() const { return _notices; }
    bool NoticeShowing() const { return _noticeLeft > 0.0; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &LevelHud::_userCarrier).Required();
        f.Add("_levels", &LevelHud::_levels).Required();
        f.Add("_unlocks", &LevelHud::_unlocks);
        f.Add("_levelLabel", &LevelHud::_levelLabel);
        f.Add("_fill", &LevelHud::_fill);
        f.Add("_fillWidth", &LevelHud::_fillWidth);
        f.Add("_goal", &LevelHud::_goal);
        f.Add("_goalLabel", &LevelHud::_goalLabel);
        f.Add("_noticeSeconds", &LevelHud::_noticeSeconds);
    }

protected:
    /// Binds the profile (restored by now); the level it holds then is no news.
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();
    void ShowNotice(unsigned from, unsigned to);
    void ShowGoal();
    bool TutorialFinished() const;

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    FarmLevels* _levels = nullptr;
    UnlockTable* _unlocks = nullptr;
    Platform::Ref<Platform::LocalizedLabel> _levelLabel;
    Platform::Ref<Platform::RectTransform> _fill;
    float _fillWidth = 0.0f;
    Platform::Ref<Platform::SceneObject> _goal;
    Platform::Ref<Platform::LocalizedLabel> _goalLabel;
    float _noticeSeconds = 4.0f;

    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    Platform::Subscribable<>::Connection _walletChanged;
    unsigned _level = 0;
    float _progress = 0.0f;
    int _notices = 0;
    double _noticeLeft = 0.0;
    bool _dirty = true;
    bool _goalShown = false;
};

}  // namespace Orchardly::Game::Progress
