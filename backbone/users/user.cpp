#include "backbone/users/user.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "backbone/users/generic_interfaces/i_session_stopped.hpp"
#include "platform/assets/data_asset.hpp"
#include "platform/core/log.hpp"
#include "platform/reflect/fields.hpp"

namespace Tavrin::Kestrel::Backbone::Users {
namespace {

using BackBone::Contents::SaveableState;
using Components::IUserComponent;
using ::Kestrel::Core::Backbone::Serializer;
using ::Kestrel::Core::Backbone::StoredMember;
using Texts = SerializableStructs::SerializableQueue<std::string>;
constexpr std::size_t kBeforeAll = static_cast<std::size_t>(-1);

/// The component by its creator's name where the creator asset has one, with its type and
/// identifier: component "economic_component_creator" (EconomicComponentCreator 9cd1d1f3-...).
std::string Describe(const IUserComponent& component) {
    const BackBone::Contents::ICreator* model = component.Model();
    if (!model) return "component without a creator";
    const std::string guid = model->Id().ToString();
    const std::string type = Platform::TypeDisplayName(typeid(*model));
    std::string name;
    if (auto* asset = dynamic_cast<const Platform::DataAsset*>(model)) name = asset->DisplayName();
    if (name.empty() || name == guid) return "component " + type + " (" + guid + ")";
    return "component \"" + name + "\" (" + type + " " + guid + ")";
}

}  // namespace

// ---- What a newer build stored --------------------------------------------------------------

struct User::Carried {
    /// A stored state whose identifier matches no component, as it was read, and the component
    /// whose state came before it in the file (`kBeforeAll`: none did).
    struct Record {
        std::size_t after;
        std::string text;
    };
    struct Component {
        /// The last state applied to it (in `stored`), until a save compares its texts with
        /// what the component writes.
        std::size_t received = kNone;
        /// For each text the component writes, the stored top-level members its record lacks.
        std::vector<std::vector<StoredMember>> members;
        /// Stored texts beyond those the component writes.
        std::vector<std::string> extraTexts;
    };

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<Record> records;
    std::vector<Component> components;  // by the component's place in the user
    /// The stored states, until the first save has compared them with what is written.
    std::vector<SaveableState> stored;
    std::vector<StoredMember> userMembers;
    std::vector<std::string> userTexts;

    /// Adds to the payload that the component at `index` wrote what its stored state held
    /// beyond it.
    void AddTo(std::size_t index, Texts& payload) {
        if (index >= components.size()) return;
        Component& component = components[index];
        std::vector<std::string>& texts = payload.Items();
        if (component.received < this->stored.size()) {
            // Once: a record writes the same keys at every save.
            const std::vector<std::string>& stored = this->stored[component.received].payload.Items();
            component.members.assign(texts.size(), {});
            for (std::size_t i = 0; i < texts.size() && i < stored.size(); ++i)
                if (auto object = ::Kestrel::Core::Backbone::ReadStoredObject(stored[i]))
                    component.members[i] =
                        ::Kestrel::Core::Backbone::MembersMissingFrom(object->members, texts[i]);
            if (stored.size() > texts.size())
                component.extraTexts.assign(stored.begin() + static_cast<std::ptrdiff_t>(texts.size()),
                                            stored.end());
        }
        component.received = kNone;
        for (std::size_t i = 0; i < texts.size() && i < component.members.size(); ++i)
            ::Kestrel::Core::Backbone::AppendMembers(texts[i], component.members[i]);
        for (const std::string& text : component.extraTexts)
            payload.Enqueue(text);
    }
};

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
    auto payload = Content::GetPayload();
    UserState state;
    state.Copy(*this);
    payload.Enqueue(WriteUserStateText(state));
    if (_carried)
        for (const std::string& text : _carried->userTexts)
            payload.Enqueue(text);
    return payload;
}

std::size_t User::UnknownComponentStates() const {
    return _carried ? _carried->records.size() : 0;
}

std::string User::WriteUserStateText(const UserState& state) const {
    if (!_carried || (_carried->records.empty() && _carried->userMembers.empty()))
        return Serializer::Serialize(state);
    std::string text = "{\"componentStates\":[";
    bool first = true;
    auto add = [&](const std::string& record) {
        if (!first) text += ',';
        first = false;
        text += record;
    };
    auto addRecordsAfter = [&](std::size_t after) {
        for (const Carried::Record& record : _carried->records)
            if (record.after == after) add(record.text);
    };
    addRecordsAfter(kBeforeAll);
    for (std::size_t i = 0; i < state.componentStates.size(); ++i) {
        add(Serializer::Serialize(state.componentStates[i]));
        addRecordsAfter(i);
    }
    // Records after a component that is no longer there (the state was changed by hand).
    for (const Carried::Record& record : _carried->records)
        if (record.after != kBeforeAll && record.after >= state.componentStates.size()) add(record.text);
    text += ']';
    text += '}';
    ::Kestrel::Core::Backbone::AppendMembers(text, _carried->userMembers);
    return text;
}

void User::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                      BackBone::Contents::Lists::MainContentList& provider) {
    _failedComponentLoads = 0;
    _carried.reset();
    if (payload.Count() == 0)
        throw Platform::Explained(Platform::ArgumentOutOfRangeException(),
                                  "the profile's payload holds no user state text");
    const std::string text = payload.Dequeue();
    UserState state;
    try {
        state = Serializer::Deserialize<UserState>(text);
    } catch (Platform::Exception& error) {
        // Lines and columns count in the user state text, not in the file around it.
        error.SetExplanation("its user state text: " + Platform::Log::Describe(error));
        throw;
    }
    if (auto stored = ::Kestrel::Core::Backbone::ReadStoredObject(text, "componentStates")) {
        if (stored->listItems.size() == state.componentStates.size()) state._readTexts = stored->listItems;
        state._otherMembers = std::move(stored->members);
    }
    state.Apply(*this, provider, &state.componentStates);
    state._readTexts.clear();  // views into `text`
    if (_carried) _carried->userTexts = payload.Items();
}

// ---- User::UserState ----------------------------------------------------------------------

void User::UserState::Copy(const User& item) {
    componentStates.clear();
    componentStates.reserve(item._components.size());
    for (std::size_t i = 0; i < item._components.size(); ++i) {
        componentStates.push_back(item._components[i]->GetState());
        if (item._carried) item._carried->AddTo(i, componentStates.back().payload);
    }
    if (item._carried) item._carried->stored = {};  // every component has compared its texts
}

User& User::UserState::Paste(User& item, BackBone::Contents::Lists::MainContentList& caretaker) const {
    return Apply(item, caretaker, nullptr);
}

User& User::UserState::Apply(User& item, BackBone::Contents::Lists::MainContentList& caretaker,
                             std::vector<SaveableState>* owned) const {
    struct Pair {
        IUserComponent* component;
        std::size_t index;  // the component's place in the user
        const SaveableState* state;
    };
    item._carried = std::make_unique<Carried>();
    Carried& carried = *item._carried;
    carried.components.resize(item._components.size());
    carried.userMembers = _otherMembers;

    // Every stored state with the component's identifier, in stored order, for each component
    // in the user's order (indexed, so large profiles pair in linear time).
    struct Stored {
        std::vector<const SaveableState*> states;
        bool claimed = false;  // by some component
    };
    std::unordered_map<Identifiers::Id, Stored> byId;
    for (const auto& state : componentStates)
        byId[state.id].states.push_back(&state);
    std::deque<Pair> pairs;
    std::size_t claimed = 0;
    for (std::size_t i = 0; i < item._components.size(); ++i) {
        IUserComponent* component = item._components[i].get();
        if (auto found = byId.find(component->Id()); found != byId.end()) {
            for (const SaveableState* state : found->second.states)
                pairs.push_back({component, i, state});
            if (!found->second.claimed) claimed += found->second.states.size();
            found->second.claimed = true;
        }
    }

    // States that no component reads are kept as read, each after the component whose state
    // came before it in the file: the n-th state of an identifier stands for the n-th
    // component made by that creator.
    const bool asRead = _readTexts.size() == componentStates.size();
    std::unordered_map<Identifiers::Id, std::vector<std::size_t>> componentsById;
    if (claimed < componentStates.size())
        for (std::size_t i = 0; i < item._components.size(); ++i)
            componentsById[item._components[i]->Id()].push_back(i);
    std::unordered_map<Identifiers::Id, std::size_t> occurrences;
    std::size_t after = kBeforeAll;
    for (std::size_t s = 0; claimed < componentStates.size() && s < componentStates.size(); ++s) {
        const SaveableState& state = componentStates[s];
        auto owners = componentsById.find(state.id);
        if (owners == componentsById.end()) {
            carried.records.push_back({after, asRead
                                                  ? ::Kestrel::Core::Backbone::CompactJsonText(_readTexts[s])
                                                  : Serializer::Serialize(state)});
            continue;
        }
        const std::size_t n = occurrences[state.id]++;
        after = owners->second[std::min(n, owners->second.size() - 1)];
    }

    std::vector<const IUserComponent*> loaded;
    const std::string from = item._stateSource.empty() ? "" : " from \"" + item._stateSource + "\"";
    auto apply = [&](const Pair& pair) {
        try {
            pair.component->SetState(*pair.state, caretaker);
            carried.components[pair.index].received =
                static_cast<std::size_t>(pair.state - componentStates.data());
        } catch (const std::exception& error) {
            ++item._failedComponentLoads;
            Platform::Log::Error("Cannot apply the stored state of " + Describe(*pair.component) + from +
                                 ": " + Platform::Log::Describe(error));
        } catch (...) {
            ++item._failedComponentLoads;
            Platform::Log::Error("Cannot apply the stored state of " + Describe(*pair.component) + from +
                                 ": unknown error");
        }
        loaded.push_back(pair.component);
    };
    std::size_t waiting = 0;  // pairs put back since the last one that was applied
    while (!pairs.empty()) {
        Pair pair = pairs.front();
        pairs.pop_front();
        if (waiting < pairs.size() + 1) {
            if (!pair.component->CanLoad(loaded)) {
                pairs.push_back(pair);
                ++waiting;
                continue;
            }
            waiting = 0;
            apply(pair);
            continue;
        }
        // A whole round found nothing loadable: what is left waits for components that never
        // load. It is applied anyway, in queue order, so that no stored state is lost.
        pairs.push_front(pair);
        std::vector<const IUserComponent*> reported;
        for (const Pair& left : pairs) {
            if (std::find(reported.begin(), reported.end(), left.component) != reported.end()) continue;
            reported.push_back(left.component);
            Platform::Log::Info("The stored state of " + Describe(*left.component) +
                                " is applied before its required components, which never load");
        }
        for (const Pair& left : pairs)
            apply(left);
        break;
    }
    // Moving keeps the states where they were: the indices above stay good.
    if (owned)
        carried.stored = std::move(*owned);
    else
        carried.stored = componentStates;
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users
