#pragma once

#include <string>
#include <utility>

#include "backbone/contents/i_state.hpp"
#include "backbone/contents/identifiers/id.hpp"
#include "backbone/reactive/i_readonly_reactive.hpp"
#include "backbone/reactive/reactive.hpp"
#include "backbone/users/components/specific/tutorial/tutorial_component_creator.hpp"
#include "backbone/users/components/user_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial {

/// The player's progress through the tutorial: whether it was started and finished (cells that
/// readers follow but don't write) and the last step reached. During a run the flags only go
/// from false to true; a loaded state sets them to what was stored.
class TutorialComponent : public UserComponent<TutorialComponentCreator> {
public:
    class TutorialState : public IState<TutorialComponent, BackBone::Contents::Lists::MainContentList> {
    public:
        bool isFinished = false;
        bool isStarted = false;
        Identifiers::Id lastStepId;

        void Copy(const TutorialComponent& item) override;
        /// Writes the finished cell, then the last step, then the started cell.
        TutorialComponent& Paste(TutorialComponent& item,
                                 BackBone::Contents::Lists::MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("isFinished", &TutorialState::isFinished);
            f.Add("isStarted", &TutorialState::isStarted);
            f.Add("lastStepId", &TutorialState::lastStepId);
        }
    };

    TutorialComponent();
    ~TutorialComponent() override;

    const RX::Reactive::IReadonlyReactive<bool>& IsFinished() const { return _isFinished; }
    const RX::Reactive::IReadonlyReactive<bool>& IsStarted() const { return _isStarted; }
    /// Absent until a step is set; after a save and a load of none, the empty text.
    const Identifiers::Id& LastStepId() const { return _lastStepId; }

    void MarkAsStarted() { _isStarted.SetValue(true); }
    void MarkAsFinished() { _isFinished.SetValue(true); }
    /// Kept as given, without notice.
    void SetLastStepId(Identifiers::Id id) { _lastStepId = std::move(id); }

    SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    void SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                    BackBone::Contents::Lists::MainContentList& provider) override;

private:
    RX::Reactive::Reactive<bool> _isFinished{false};
    RX::Reactive::Reactive<bool> _isStarted{false};
    Identifiers::Id _lastStepId;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial
