/*
 * Leads the player through an ordered list of tutorial steps and records the progress in the
 * profile. OnStart binds the profile and picks the first or the remembered step; Show then
 * displays its hint, points the marker and listens for the event that completes it. That event
 * reaches OnStepEnded, which shows the next step or calls Finish. The index _current is the shared
 * state: CurrentStep derives the step from it for the marker code.
 */
#include "game/tutorial/tutorial_guide.hpp"

#include <string>
#include <utility>

#include "backbone/scriptable/events/scriptable_event.hpp"
#include "backbone/scriptable/events/scriptable_event_listener.hpp"
#include "backbone/users/components/specific/tutorial/tutorial_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/tutorial/tutorial_marker.hpp"
#include "game/tutorial/tutorial_steps.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Game::Tutorial {

using Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEventListener;
using Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial::TutorialComponent;

namespace {

// The largest index, beyond any list of steps, so CurrentStep returns null for it.
constexpr std::size_t kNoStep = static_cast<std::size_t>(-1);

}  // namespace

// The hint stays invisible until Show raises its alpha, and it lets input through from the start.
void TutorialGuide::OnCreate() {
    if (auto* group = _hintGroup.Get()) {
        group->SetBlocksInput(false);
        group->SetAlpha(0.0f);
    }
}

// Null until OnStart has bound a profile and again after OnDestroy. Show and Finish use the result
// unchecked, so they must run between the two.
TutorialComponent* TutorialGuide::Progress() const {
    return _user ? &_user->GetComponent<TutorialComponent>() : nullptr;
}

const TutorialStep* TutorialGuide::CurrentStep() const {
    if (!_steps || _current >= _steps->Steps().size()) return nullptr;
    return &_steps->Steps()[_current];
}

void TutorialGuide::OnStart() {
    // The user manager replaced the carrier's user while the scene was created: bind now.
    _user = _userCarrier->Current();
    if (!_user) throw Platform::NullReferenceException("TutorialGuide: the carrier holds no profile");
    TutorialComponent& progress = *Progress();
    // A finished profile stops here: no step is shown and no listener is made.
    if (progress.IsFinished().Value()) return;
    progress.MarkAsStarted();
    std::size_t start = 0;
    const auto& remembered = progress.LastStepId();
    if (!remembered.ToString().empty()) {
        start = _steps->IndexOf(remembered);
        if (start == TutorialSteps::kNone) {
            Platform::Log::Info(
                "Tutorial: the remembered step \"" + remembered.ToString() + "\" is not a step of " +
                (_steps->SourceFile().empty() ? std::string("the tutorial") : _steps->SourceFile()) +
                "; the tutorial starts again at its first step");
            start = 0;
        }
    }
    Show(start);
}

void TutorialGuide::Show(std::size_t index) {
    // Must be set before PointMarker, which looks the step up through _current.
    _current = index;
    const TutorialStep& step = _steps->Steps()[index];
    // Stored when the step begins, not when it ends, so resuming from this id repeats the
    // unfinished step.
    Progress()->SetLastStepId(step.id);
    _hint->SetKey(step.hintKey);
    if (auto* group = _hintGroup.Get()) group->SetAlpha(1.0f);
    PointMarker();
    // Later steps reuse the listener and only swap its event. The handler is subscribed once, at
    // creation, so one event does not advance the tutorial several times.
    if (ScriptableEventListener* listener = _listener.Get()) {
        listener->SetEvent(step.completedBy);
        return;
    }
    // The listener signs up with its event when it is added: give it the event first.
    auto made = std::make_unique<ScriptableEventListener>();
    made->SetEvent(step.completedBy);
    made->Handler().Handlers().Subscribe([guide = Platform::Ref<TutorialGuide>(this)] {
        if (TutorialGuide* alive = guide.Get()) alive->OnStepEnded();
    });
    // The reference is taken before the move, which leaves made empty; the object itself now
    // belongs to the owner.
    ScriptableEventListener& listener = *made;
    Owner().AddComponent(std::move(made));
    _listener = &listener;
}

void TutorialGuide::OnStepEnded() {
    // Adding 1 to kNoStep wraps to 0, so without this check an event after Finish would show the
    // first step again.
    if (!IsRunning()) return;
    const std::size_t next = _current + 1;
    if (next >= _steps->Steps().size())
        Finish();
    else
        Show(next);
}

// With three steps, the end of index 2 gives next 3 and leads here. Resetting _current first also
// keeps OnUpdate from pointing the marker again.
void TutorialGuide::Finish() {
    _current = kNoStep;
    Progress()->MarkAsFinished();
    if (auto* group = _hintGroup.Get()) group->SetAlpha(0.0f);
    if (auto* label = _hint->Target()) label->SetText({});
    if (auto* marker = _marker.Get()) marker->SetTarget(nullptr);
    if (ScriptableEventListener* listener = _listener.Get()) GetScene().Destroy(*listener);
    _listener = nullptr;
}

void TutorialGuide::PointMarker() {
    TutorialMarker* marker = _marker.Get();
    const TutorialStep* step = CurrentStep();
    if (!marker) return;
    // An empty target or a station not found in the scene clears the marker's target; OnUpdate
    // repeats the search each frame for a step that names one.
    Platform::SceneObject* station = step && !step->target.empty() ? GetScene().Find(step->target) : nullptr;
    marker->SetTarget(station ? &station->GetTransform() : nullptr);
}

void TutorialGuide::OnUpdate() {
    // A station made after the step began (a plant grown from a seedling) is found when it appears.
    if (const TutorialStep* step = CurrentStep(); step && !step->target.empty())
        if (TutorialMarker* marker = _marker.Get(); marker && !marker->Target()) PointMarker();
}

void TutorialGuide::OnDestroy() {
    _user.reset();
}

}  // namespace Orchardly::Game::Tutorial
