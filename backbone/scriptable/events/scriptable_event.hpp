#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/data_asset.hpp"
#include "platform/core/object.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {

class ScriptableEventListener;

/// A data asset that scene listeners sign up with; raising it runs every listener's
/// response. The listener list is built at run time and never stored.
class ScriptableEvent : public Platform::DataAsset {
public:
    /// Appends the listener. One already in the list is appended again (it then runs twice
    /// per raise) and "Listener is already registered!" goes to the error log.
    void RegisterListener(ScriptableEventListener& listener);
    /// Removes the listener's first entry; one not in the list gets "Listener is not
    /// registered!" in the error log.
    void UnregisterListener(ScriptableEventListener& listener);
    /// Runs the listeners' responses from the last entry to the first. Entries removed
    /// during the raise are not run; entries added during it run from the next raise.
    /// A response's failure is not caught: it ends the raise and reaches the caller.
    void Raise();

    /// The listeners in list order (an entry per registration).
    std::vector<ScriptableEventListener*> Listeners() const;

private:
    struct Entry {
        Platform::Ref<ScriptableEventListener> listener;
        std::uint64_t serial;
    };
    bool Holds(const ScriptableEventListener& listener) const;

    std::vector<Entry> _listeners;
    std::uint64_t _lastSerial = 0;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Events
