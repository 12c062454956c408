/*
 * Builds a profile from the components its creator lists, and stores and restores them as one
 * record. The components exist only once the model is set, since that event runs MakeComponents.
 * UserState::Copy gathers one state per component; on the way back SetPayload reads a UserState,
 * whose Paste hands the states out in dependency order. A state that fails to apply doesn't stop
 * the others, it only raises _failedComponentLoads, which callers read after loading.
 */
#include "backbone/users/user.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <unordered_map>
#include <utility>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "backbone/users/generic_interfaces/i_session_stopped.hpp"
#include "platform/core/log.hpp"
#include "platform/reflect/fields.hpp"

namespace Tavrin::Kestrel::Backbone::Users {
namespace {

using BackBone::Contents::SaveableState;
using Components::IUserComponent;

// Names a component in log lines by its quoted identifier and its creator's type; without a model
// only the empty quotes remain.
std::string Describe(const IUserComponent& component) {
    const BackBone::Contents::ICreator* model = component.Model();
    std::string text = "\"" + (model ? model->Id().ToString() : std::string()) + "\"";
    if (model) text += " (" + Platform::TypeDisplayName(typeid(*model)) + ")";
    return text;
}

}  // namespace

// ---- User ---------------------------------------------------------------------------------

User::User() {
    // The components can't be made in the constructor itself, because the list comes from
    // SpecificModel(), which is known only once the model is set.
    ModelSet().Subscribe([this] { MakeComponents(); });
}

User::~User() = default;

void User::MakeComponents() {
    const auto& creators = SpecificModel()->ComponentCreators();
    for (std::size_t i = 0; i < creators.size(); ++i) {
        Components::UserComponentCreator* creator = creators[i];
        if (!creator)
            throw Platform::NullReferenceException("User creator \"" + Id().ToString() +
                                                   "\" lists no component creator at position " +
                                                   std::to_string(i));
        std::unique_ptr<IUserComponent> component = creator->Create<IUserComponent>();
        // The user is assigned before the component joins _components. With creators A, B and C, a
        // UserAssigned handler of B therefore finds A through GetComponent, but neither B itself
        // nor C.
        component->AssignUser(*this);
        _components.push_back(std::move(component));
    }
}

void User::Reset() {
    for (const auto& component : _components)
        if (auto* resettable = dynamic_cast<GenericInterfaces::IReset*>(component.get())) resettable->Reset();
    _reseted.Invoke();
}

void User::SessionStopped() {
    for (const auto& component : _components)
        if (auto* listener = dynamic_cast<GenericInterfaces::ISessionStopped*>(component.get()))
            listener->SessionStopped();
}

SerializableStructs::SerializableQueue<std::string> User::GetPayload() const {
    // SetPayload takes the record from the front without calling the base, so the two match only
    // while the base adds nothing to the queue.
    auto payload = Content::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<UserState>(payload, *this);
    return payload;
}

void User::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                      BackBone::Contents::Lists::MainContentList& provider) {
    // Zeroed before the text is read, so that a count from an earlier load can't survive when
    // reading throws.
    _failedComponentLoads = 0;
    auto state = ::Kestrel::Core::Backbone::DequeueState<UserState>(payload);
    state.Paste(*this, provider);
}

// ---- User::UserState ----------------------------------------------------------------------

void User::UserState::Copy(const User& item) {
    componentStates.clear();
    componentStates.reserve(item._components.size());
    for (const auto& component : item._components)
        componentStates.push_back(component->GetState());
}

// Works in three steps: index the stored states by identifier, pair them with this user's
// components, then run the pairs through a queue that puts back those that can't load yet. A
// stored state whose identifier no component has forms no pair and is skipped.
User& User::UserState::Paste(User& item, BackBone::Contents::Lists::MainContentList& caretaker) const {
    struct Pair {
        IUserComponent* component;
        const SaveableState* state;
    };
    // Every stored state with the component's identifier, in stored order, for each component
    // in the user's order (indexed, so large profiles pair in linear time).
    std::unordered_map<Identifiers::Id, std::vector<const SaveableState*>> byId;
    // The index holds pointers into componentStates, so that vector must not change until the last
    // state is applied.
    for (const auto& state : componentStates)
        byId[state.id].push_back(&state);
    std::deque<Pair> pairs;
    for (const auto& component : item._components)
        if (auto found = byId.find(component->Id()); found != byId.end())
            for (const SaveableState* state : found->second)
                pairs.push_back({component.get(), state});

    std::vector<const IUserComponent*> loaded;
    auto apply = [&](const Pair& pair) {
        try {
            pair.component->SetState(*pair.state, caretaker);
        } catch (const std::exception& error) {
            ++item._failedComponentLoads;
            Platform::Log::Error("Cannot apply the stored state of component " + Describe(*pair.component) +
                                 ": " + Platform::Log::Describe(error));
        } catch (...) {
            ++item._failedComponentLoads;
            Platform::Log::Error("Cannot apply the stored state of component " + Describe(*pair.component) +
                                 ": unknown error");
        }
        // Marked as loaded even when SetState threw, so that components requiring this one go
        // ahead instead of waiting for a load that isn't tried again.
        loaded.push_back(pair.component);
    };
    std::size_t waiting = 0;  // pairs put back since the last one that was applied
    while (!pairs.empty()) {
        Pair pair = pairs.front();
        pairs.pop_front();
        // The popped pair is counted back in with the + 1. With two stuck pairs, waiting is 0 and
        // then 1, both below 2, and each goes to the back; at the third pop it is 2, so the whole
        // queue has been tried in vain.
        if (waiting < pairs.size() + 1) {
            if (!pair.component->CanLoad(loaded)) {
                pairs.push_back(pair);
                ++waiting;
                continue;
            }
            // The component about to load may unlock pairs already put back, so they all get a new
            // round.
            waiting = 0;
            apply(pair);
            continue;
        }
        // A whole round found nothing loadable: what is left waits for components that never
        // load. It is applied anyway, in queue order, so that no stored state is lost.
        pairs.push_front(pair);
        // A component with several stored states has several pairs here, but gets one log line.
        std::vector<const IUserComponent*> reported;
        for (const Pair& left : pairs) {
            if (std::find(reported.begin(), reported.end(), left.component) != reported.end()) continue;
            reported.push_back(left.component);
            Platform::Log::Info("The stored state of component " + Describe(*left.component) +
                                " is applied before its required components, which never load");
        }
        for (const Pair& left : pairs)
            apply(left);
        break;
    }
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users
