/*
 * Assembles asset documents as JSON text, loads them into a database and starts the resulting
 * profile in a scene. Control runs from `StandardProfile` through `LoadProfile`, which registers
 * the types before loading, to `StartManager`, which hands the manager plain pointers into the
 * profile's database. The counter takes its values from its creator when its model is set, and a
 * stored state pasted later replaces them. Loads, resets and stops are appended to one journal
 * shared by the whole process, which nothing here empties.
 */
#pragma once

// Test-only user components and a profile scenario shared by the backbone tests and the profile
// benchmark: a counter (scalar state, reset and session hooks), notes (a list and an asset named
// by identifier, resolved through the content table) and a component without state.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/register_types.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "backbone/users/components/user_component.hpp"
#include "backbone/users/components/user_component_creator.hpp"
#include "backbone/users/generic_interfaces/i_reset.hpp"
#include "backbone/users/generic_interfaces/i_session_stopped.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_creator.hpp"
#include "backbone/users/user_manager.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"

namespace ProfileFixture {

using Tavrin::Kestrel::Backbone::IdentifiedAsset;
using Tavrin::Kestrel::Backbone::IState;
using Tavrin::Kestrel::BackBone::Contents::Saveable;
using Tavrin::Kestrel::Backbone::Identifiers::Id;
// Inside a content class `Id` names the member function; the type is `Identifiers::Id` there.
namespace Identifiers = Tavrin::Kestrel::Backbone::Identifiers;
using Tavrin::Kestrel::BackBone::Contents::IContent;
using Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;
using Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue;
using Tavrin::Kestrel::Backbone::Users::User;
using Tavrin::Kestrel::Backbone::Users::UserCarrier;
using Tavrin::Kestrel::Backbone::Users::UserCreator;
using Tavrin::Kestrel::Backbone::Users::UserManager;
using Tavrin::Kestrel::Backbone::Users::Components::UserComponent;
using Tavrin::Kestrel::Backbone::Users::Components::UserComponentCreator;
using Serializer = ::Kestrel::Core::Backbone::Serializer;

/// What components did, in order ("load:<label>", "stop:<label>", ...).
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole program, made at the first
    // call. Entries of one test are still there in the next unless that test clears them.
    static std::vector<std::string> journal;
    return journal;
}

// Declared ahead because the component needs the creator's name as a template argument, while the
// creator's factory needs the complete component. Members that read the creator's fields are
// therefore defined after both classes.
class CounterComponentCreator;

class CounterComponent : public UserComponent<CounterComponentCreator>,
                         public Tavrin::Kestrel::Backbone::GenericInterfaces::IReset,
                         public Tavrin::Kestrel::Backbone::GenericInterfaces::ISessionStopped {
public:
    // The saved form of a counter: `Copy` takes the values from the live component and `Paste`
    // writes them back. `sessionStops` and `siblingsAtAssign` are not part of it, so they do not
    // survive a restart.
    class CounterState : public IState<CounterComponent, MainContentList> {
    public:
        // These starting values belong to the state and are separate from the creator's. `Paste`
        // copies all three members, so a stored text that lacks a key does not keep the creator's
        // value for it.
        std::uint32_t count = 0;
        std::string label;
        float ratio = 0.0f;

        void Copy(const CounterComponent& item) override {
            count = item.count;
            label = item.label;
            ratio = item.ratio;
        }
        CounterComponent& Paste(CounterComponent& item, MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            // The names are keys in the save file. Tests also write them literally, as in
            // `{"count":-1}`, so a renamed key has to change there too.
            f.Add("count", &CounterState::count);
            f.Add("label", &CounterState::label);
            f.Add("ratio", &CounterState::ratio);
        }
    };

    CounterComponent();

    SerializableQueue<std::string> GetPayload() const override {
        // The base payload comes first and this state's text is queued behind it. `SetPayload`
        // relies on the base adding no text of its own.
        auto payload = UserComponent::GetPayload();
        ::Kestrel::Core::Backbone::EnqueueState<CounterState>(payload, *this);
        return payload;
    }
    void SetPayload(SerializableQueue<std::string>& payload, MainContentList& provider) override {
        // Takes one text from the queue. A missing or unreadable text throws here, before `Paste`
        // has touched the component, so the values from the creator stay in place.
        auto state = ::Kestrel::Core::Backbone::DequeueState<CounterState>(payload);
        state.Paste(*this, provider);
    }

    void Reset() override;
    void SessionStopped() override;

    std::uint32_t count = 0;
    std::string label;
    float ratio = 0.0f;
    int sessionStops = 0;
    /// The sibling counters that existed when this one got its user.
    std::vector<std::string> siblingsAtAssign;
};

class CounterComponentCreator : public UserComponentCreator {
public:
    std::uint32_t initialCount = 0;
    std::string label = "counter";
    // Applies when the asset leaves the field out: in the standard scenario counter B gives no
    // ratio and gets 0.5, while A gives 0.1.
    float initialRatio = 0.5f;
    /// Makes the component refuse any stored state (a component's own load failure).
    bool refuseState = false;
    /// Makes the component's session hook fail.
    bool failOnStop = false;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        // Adds the base creator's fields. Without this call an asset could not set them, for
        // example `_requiredComponents`, which is not among the fields added here.
        UserComponentCreator::DescribeFields(f);
        f.Add("_initialCount", &CounterComponentCreator::initialCount);
        f.Add("_label", &CounterComponentCreator::label);
        f.Add("_initialRatio", &CounterComponentCreator::initialRatio);
        f.Add("_refuseState", &CounterComponentCreator::refuseState);
        f.Add("_failOnStop", &CounterComponentCreator::failOnStop);
    }

protected:
    // The new counter still holds zeros and an empty label; it is filled when its model is set.
    std::unique_ptr<IContent> CreateConcreteInstance() const override {
        return std::make_unique<CounterComponent>();
    }
};

inline CounterComponent::CounterComponent() {
    // The constructor has no model yet, so the creator's values are read when the event fires: 3,
    // "a" and 0.1 for counter A. The callback keeps `this`, so the component must stay at its
    // address, which holding it by `unique_ptr` ensures.
    ModelSet().Subscribe([this] {
        count = SpecificModel()->initialCount;
        label = SpecificModel()->label;
        ratio = SpecificModel()->initialRatio;
    });
    UserAssigned().Subscribe([this] {
        // The result depends on the moment of the event: a counter that is not yet in
        // `Components()` is missing from the list. Components of another type give a null cast and
        // are skipped.
        for (const auto& sibling : User()->Components())
            if (auto* counter = dynamic_cast<CounterComponent*>(sibling.get()))
                siblingsAtAssign.push_back(counter->label);
    });
}

inline void CounterComponent::Reset() {
    // Resets the count alone. Label and ratio keep what they hold, so the journal entry carries
    // the current label, which may come from a stored state.
    count = SpecificModel()->initialCount;
    Journal().push_back("reset:" + label);
}

inline void CounterComponent::SessionStopped() {
    // Counted and journalled ahead of the possible throw, so a hook that fails still leaves a
    // trace that it ran.
    ++sessionStops;
    Journal().push_back("stop:" + label);
    if (SpecificModel()->failOnStop)
        throw Platform::InvalidOperationException("counter " + label + " cannot stop");
}

inline CounterComponent& CounterComponent::CounterState::Paste(CounterComponent& item,
                                                               MainContentList&) const {
    // Checked before the first assignment: a refused state leaves the component as its creator
    // made it and adds no load entry to the journal.
    if (item.SpecificModel()->refuseState)
        throw Platform::InvalidOperationException("counter refuses its state");
    item.count = count;
    item.label = label;
    item.ratio = ratio;
    Journal().push_back("load:" + label);
    return item;
}

class NotesComponentCreator;

/// Keeps texts and a favourite asset, stored by identifier and resolved through the table.
class NotesComponent : public UserComponent<NotesComponentCreator> {
public:
    class NotesState : public IState<NotesComponent, MainContentList> {
    public:
        std::vector<std::string> notes;
        Identifiers::Id favourite;

        void Copy(const NotesComponent& item) override {
            notes = item.notes;
            // A null favourite has no identifier to ask for, so one built from an empty text is
            // stored in its place.
            favourite = item.favourite ? item.favourite->Id() : Identifiers::Id(std::string());
        }
        NotesComponent& Paste(NotesComponent& item, MainContentList& caretaker) const override {
            item.notes = notes;
            // The table is asked first, so an identifier it does not hold gives a null favourite
            // and the notes are still restored. An unknown asset is therefore no load failure.
            item.favourite = caretaker.Contains(favourite) ? caretaker[favourite] : nullptr;
            Journal().push_back("load:notes");
            return item;
        }

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("notes", &NotesState::notes);
            f.Add("favourite", &NotesState::favourite);
        }
    };

    SerializableQueue<std::string> GetPayload() const override {
        auto payload = UserComponent::GetPayload();
        ::Kestrel::Core::Backbone::EnqueueState<NotesState>(payload, *this);
        return payload;
    }
    void SetPayload(SerializableQueue<std::string>& payload, MainContentList& provider) override {
        auto state = ::Kestrel::Core::Backbone::DequeueState<NotesState>(payload);
        state.Paste(*this, provider);
    }

    std::vector<std::string> notes;
    // Not owned: after a load it points at an asset found through the content table, so that asset
    // must live as long as the pointer is used.
    IdentifiedAsset* favourite = nullptr;
};

class NotesComponentCreator : public UserComponentCreator {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
    }

protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override {
        return std::make_unique<NotesComponent>();
    }
};

class PlainComponentCreator;

/// A component without state of its own: its payload is empty.
class PlainComponent : public UserComponent<PlainComponentCreator> {};

class PlainComponentCreator : public UserComponentCreator {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
    }

protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override {
        return std::make_unique<PlainComponent>();
    }
};

inline void RegisterTypes() {
    // Registration happens once per process, however many profiles are loaded, so each loader may
    // call this without checking first.
    static bool done = false;
    if (done) return;
    done = true;
    Kestrel::Backbone::RegisterBackboneTypes();
    // These names are the `_type` values used in the documents below and have to match them
    // exactly.
    Platform::RegisterType<CounterComponentCreator>("TestCounterComponentCreator");
    Platform::RegisterType<NotesComponentCreator>("TestNotesComponentCreator");
    Platform::RegisterType<PlainComponentCreator>("TestPlainComponentCreator");
}

/// One asset document: {"_type": type, "_id": {"_guid": guid}, <fields>}.
inline Platform::AssetDatabase::Document Asset(const std::string& type, const std::string& guid,
                                               const std::string& fields = "") {
    // The parts are joined without escaping, so `fields` must be ready JSON members without a
    // leading comma. With guid `g` and fields `"x":1` the text ends in `"_guid":"g"},"x":1}`. The
    // document is named `g.asset.json`, and load errors quote that name.
    std::string text = "{\"_type\":\"" + type + "\",\"_id\":{\"_guid\":\"" + guid + "\"}";
    if (!fields.empty()) text += "," + fields;
    return {guid + ".asset.json", text + "}"};
}

inline std::string GuidList(const std::vector<std::string>& guids) {
    std::string text = "[";
    // A comma goes before each entry but the first: `g1` and `g2` give `["g1","g2"]`, and an empty
    // list gives `[]`.
    for (std::size_t i = 0; i < guids.size(); ++i)
        text += (i ? ",\"" : "\"") + guids[i] + "\"";
    return text + "]";
}

// The fixture profile's identifiers.
inline const std::string kUserCreator = "7d0c5a4e-2b1f-4c39-9e57-1a2b3c4d5e6f";
inline const std::string kCarrier = "0f4e8d2c-6b1a-4f39-8e57-aabbccddeeff";
inline const std::string kTable = "a1b2c3d4-e5f6-4a1b-9c2d-3e4f5a6b7c8d";
inline const std::string kCounterA = "11111111-1111-4111-8111-111111111111";
inline const std::string kCounterB = "22222222-2222-4222-8222-222222222222";
inline const std::string kNotes = "33333333-3333-4333-8333-333333333333";
inline const std::string kPlain = "44444444-4444-4444-8444-444444444444";

/// The loaded profile assets of a scenario.
struct Profile {
    // Owns the assets that the pointers below lead to, so they are valid only while it lives.
    // Because it sits behind a `unique_ptr`, a profile can be moved or returned while the database
    // keeps its address.
    std::unique_ptr<Platform::AssetDatabase> database = std::make_unique<Platform::AssetDatabase>();
    UserCarrier* carrier = nullptr;
    MainContentList* table = nullptr;
    UserCreator* userCreator = nullptr;

    template <class T>
    T* Find(const std::string& guid) const {
        return database->Find<T>(guid);
    }
};

/// Loads the documents and picks the carrier, table and user creator by the fixture's ids.
inline Profile LoadProfile(const std::vector<Platform::AssetDatabase::Document>& documents) {
    // Has to come before loading, since the documents name their types by the registered names.
    RegisterTypes();
    Profile profile;
    profile.database->LoadDocuments(documents);
    profile.carrier = profile.database->Find<UserCarrier>(kCarrier);
    profile.table = profile.database->Find<MainContentList>(kTable);
    profile.userCreator = profile.database->Find<UserCreator>(kUserCreator);
    return profile;
}

/// The standard scenario: counters A ("a", 3) and B ("b", 5), notes, a plain component, in that
/// order; `extraCounterFields` is added to A's creator (e.g. "\"_requiredComponents\":[...]").
inline Profile StandardProfile(const std::string& extraCounterFields = "",
                               std::vector<std::string> order = {kCounterA, kCounterB, kNotes, kPlain}) {
    std::string aFields = "\"_initialCount\":3,\"_label\":\"a\",\"_initialRatio\":0.1";
    if (!extraCounterFields.empty()) aFields += "," + extraCounterFields;
    // `order` decides nothing but the user creator's component list. All four component creators
    // are loaded and listed in the table in any case, so a test can drop or reorder components and
    // their identifiers still resolve.
    return LoadProfile({
        Asset("TestCounterComponentCreator", kCounterA, aFields),
        Asset("TestCounterComponentCreator", kCounterB, "\"_initialCount\":5,\"_label\":\"b\""),
        Asset("TestNotesComponentCreator", kNotes),
        Asset("TestPlainComponentCreator", kPlain),
        Asset("UserCreator", kUserCreator, "\"_componentCreators\":" + GuidList(order)),
        Asset("UserCarrier", kCarrier, "\"_defaultUser\":\"" + kUserCreator + "\""),
        Asset("MainContentList", kTable,
              "\"_items\":" + GuidList({kUserCreator, kCounterA, kCounterB, kNotes, kPlain})),
    });
}

/// Adds an object carrying a user manager wired to the profile; it starts at once.
inline UserManager& StartManager(Platform::Scene& scene, const Profile& profile) {
    UserManager* manager = nullptr;
    {
        // The carrier and the table are set inside the build scope, ahead of the manager's start.
        // The inner braces close the scope before the return, so the caller gets a manager that
        // has already started. The reference is good while the scene keeps the object.
        Platform::Scene::BuildScope build(scene);
        manager = &scene.CreateObject("Profile").AddComponent<UserManager>();
        manager->SetUserCarrier(profile.carrier);
        manager->SetContentTable(profile.table);
    }
    return *manager;
}

}  // namespace ProfileFixture
