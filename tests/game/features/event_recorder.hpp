/*
 * Hooks a test onto one authored event asset and keeps the game time of its raises for later
 * comparison. The constructor does all the wiring: it looks the asset up by guid, builds a
 * listener object in the scene and connects a handler that appends to a list, which the accessors
 * read back.
 */
#pragma once

#include <string>
#include <vector>

#include "backbone/scriptable/events/scriptable_event.hpp"
#include "backbone/scriptable/events/scriptable_event_listener.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/scene/scene.hpp"

namespace OrchardlyTest {

/// A listener on one authored event asset that records the game time of every raise.
class EventRecorder {
public:
    EventRecorder(Platform::Scene& scene, const Platform::AssetDatabase& assets, const std::string& guid)
        : _scene(scene) {
        using namespace Tavrin::Kestrel::Backbone::Scriptable::Events;
        auto* event = assets.Find<ScriptableEvent>(guid);
        if (!event) throw Platform::NullReferenceException("no event asset " + guid);
        // Created with its event set, as a loaded listener would be.
        Platform::Scene::BuildScope build(scene);
        auto& listener = scene.CreateObject("Recorder " + guid).AddComponent<ScriptableEventListener>();
        listener.SetEvent(event);
        // The handler captures this, so the recorder must stay at the same address for as long as
        // the event can be raised.
        _connection = listener.Handler().Handlers().Connect(
            [this] { _times.push_back(_scene.GetTime().TimeSinceStart()); });
    }

    const std::vector<double>& Times() const { return _times; }
    std::size_t Count() const { return _times.size(); }

private:
    Platform::Scene& _scene;
    std::vector<double> _times;
    // Declared last and so destroyed first, before the list that the handler writes to.
    Platform::Subscribable<>::Connection _connection;
};

namespace EventGuids {
inline constexpr const char* kOrangeSliced = "a1637c65-ed77-4fec-8e7a-2e30d40722e3";
inline constexpr const char* kPotFilled = "3e5f0b22-a8b5-4bb2-a85d-85e8bba61920";
inline constexpr const char* kPotStirred = "7956c909-8a91-4b5b-abaa-7d676e314a9a";
inline constexpr const char* kPipetteUsed = "62e6f066-af53-43d4-b672-b58ab010d81a";
}  // namespace EventGuids

}  // namespace OrchardlyTest
