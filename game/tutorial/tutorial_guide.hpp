#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/object.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class UiGroup;
}
namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users
namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial {
class TutorialComponent;
}
namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEventListener;
}

namespace Orchardly::Game::Tutorial {

class TutorialMarker;
class TutorialSteps;
struct TutorialStep;

/// Plays the authored tutorial once per profile: one step at a time, its hint at the top of
/// the screen and the marker over its station, until the step's event is raised; then the next
/// step. Progress lives in the profile's tutorial component: started when the guide first runs,
/// the step shown as the last step reached, finished after the last step. Before the first frame
/// (the profile is restored by then) a finished tutorial shows nothing ever again; otherwise it
/// resumes at the remembered step, or at the first one when none is remembered. A remembered
/// step that names no authored step starts the tutorial over, with one info-log line.
///
/// The hint and the marker take no taps: the tutorial never blocks play.
class TutorialGuide : public Platform::Component {
public:
    /// The step shown, or null while none is (finished, or not started yet).
    const TutorialStep* CurrentStep() const;
    std::size_t CurrentStepIndex() const { return _current; }
    bool IsRunning() const { return CurrentStep() != nullptr; }
    /// The authored steps, also once the tutorial is finished.
    const TutorialSteps* Steps() const { return _steps; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &TutorialGuide::_userCarrier).Required();
        f.Add("_steps", &TutorialGuide::_steps).Required();
        f.Add("_hint", &TutorialGuide::_hint).Required();
        f.Add("_hintGroup", &TutorialGuide::_hintGroup);
        f.Add("_marker", &TutorialGuide::_marker);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Show(std::size_t index);
    void Finish();
    void OnStepEnded();
    void PointMarker();
    Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial::TutorialComponent* Progress() const;

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    TutorialSteps* _steps = nullptr;
    Platform::Ref<Platform::LocalizedLabel> _hint;
    Platform::Ref<Platform::UiGroup> _hintGroup;
    Platform::Ref<TutorialMarker> _marker;

    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    std::size_t _current = static_cast<std::size_t>(-1);
    Platform::Ref<Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEventListener> _listener;
};

}  // namespace Orchardly::Game::Tutorial
