#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backbone/contents/content.hpp"
#include "backbone/contents/i_state.hpp"
#include "backbone/contents/saveable.hpp"
#include "backbone/serializer/carried_members.hpp"
#include "backbone/users/components/i_user_component.hpp"
#include "backbone/users/generic_interfaces/i_reset.hpp"
#include "backbone/users/user_creator.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Backbone::Users {

/// The player's profile: a content of a `UserCreator`, made of the components its creator lists,
/// in that order. The user owns its components (`std::unique_ptr`); each knows its user.
class User : public BackBone::Contents::Content<UserCreator>, public virtual GenericInterfaces::IReset {
public:
    /// The user's own record: one `Saveable::State` per component, in the user's order.
    class UserState : public Backbone::IState<User, BackBone::Contents::Lists::MainContentList> {
    public:
        std::vector<BackBone::Contents::SaveableState> componentStates;

        void Copy(const User& item) override;
        /// Applies each stored state to the components with its identifier, in the user's order,
        /// holding a state back until the components its creator requires are loaded. A state
        /// that fails to apply is written to the error log and the others go on. States that
        /// can never become loadable (a requirement without stored state, or not among the
        /// user's components) are applied anyway once nothing else can load, with an info-log
        /// line, so their data is not lost at the next save.
        ///
        /// What this build does not read is kept by the user and written back by its next
        /// `GetPayload` as it was read: states whose identifier matches no component, in their
        /// place among the others, and the top-level fields (and extra payload texts) of a
        /// component's stored texts that its record doesn't write. Of a state that failed to
        /// apply nothing is carried: the user manager keeps the whole file aside.
        User& Paste(User& item, BackBone::Contents::Lists::MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("componentStates", &UserState::componentStates);
        }

    private:
        friend class User;
        /// `Paste`; with `owned` (this record's own states, which the caller gives up) the
        /// user keeps them without a copy.
        User& Apply(User& item, BackBone::Contents::Lists::MainContentList& caretaker,
                    std::vector<BackBone::Contents::SaveableState>* owned) const;
        /// Not stored: the text of each of `componentStates` as read, views into the text that
        /// `User::SetPayload` applies (valid only while it does), so that states no component
        /// reads are written back byte for byte. When empty they are written as records.
        std::vector<std::string_view> _readTexts;
        /// Not stored: the members of the user state text other than "componentStates".
        std::vector<::Kestrel::Core::Backbone::StoredMember> _otherMembers;
    };

    /// Subscribes the handler that, when the model is set, makes every component from the
    /// creator's list: create it, assign this user, append it.
    User();
    ~User() override;

    const std::vector<std::unique_ptr<Components::IUserComponent>>& Components() const { return _components; }

    /// The first component, in the user's order, that is a `TComponent`; none fails with an
    /// invalid-operation error.
    template <class TComponent>
    TComponent& GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<TComponent*>(component.get())) return *match;
        throw Platform::InvalidOperationException(Platform::kNoMatchingElement);
    }

    /// `Reset` on every component that implements `IReset`, in order, then `Reseted`. A failing
    /// component stops the walk and `Reseted` is not raised.
    void Reset() override;
    /// `SessionStopped` on every component that implements `ISessionStopped`, in order.
    void SessionStopped();
    Platform::Event<>& Reseted() { return _reseted; }

    /// One text, the serialized `UserState`, after the base's (empty) payload.
    SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    /// Takes that text from the front and applies it. Nothing is applied when the text is
    /// missing or isn't a `UserState`.
    void SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                    BackBone::Contents::Lists::MainContentList& provider) override;

    /// Component states that failed to apply during the last `SetPayload`.
    std::size_t FailedComponentLoads() const { return _failedComponentLoads; }
    /// Where the state applied next comes from (a file's path), named in the error lines of
    /// components that fail to apply; empty for none.
    void SetStateSource(std::string source) { _stateSource = std::move(source); }
    /// Stored states of the last `SetPayload` whose identifier matched no component (a newer
    /// build's components): kept and written back by every save.
    std::size_t UnknownComponentStates() const;

private:
    struct Carried;

    void MakeComponents();
    /// The user state text: as `Serializer::Serialize(state)` writes it, with the carried
    /// records and fields.
    std::string WriteUserStateText(const UserState& state) const;

    std::vector<std::unique_ptr<Components::IUserComponent>> _components;
    Platform::Event<> _reseted;
    std::size_t _failedComponentLoads = 0;
    std::string _stateSource;
    /// What the last applied state held that this build doesn't read (none until one is
    /// applied). Filled in lazily by the first save, which learns each record's own keys.
    std::unique_ptr<Carried> _carried;
};

}  // namespace Tavrin::Kestrel::Backbone::Users
