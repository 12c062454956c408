#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/scene/named_actions.hpp"

namespace Platform {
class DataAsset;
template <class T, class Enable>
struct JsonCodec;
}  // namespace Platform

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {

/// Operations that authored responses may call by name: the engine's one registry of named
/// actions, shared with button clicks.
using ResponseActions = Platform::NamedActions;

/// An editor-bound response: the authored calls, run in order, then the handlers added by
/// code. Its stored form is a list of calls, each naming its target (a scene object or
/// component by path as "_target", or a data asset by identifier as "_asset") and an action
/// of `ResponseActions` as "_action"; null stands for no response. The action is looked up
/// when the data is read, so an unknown name fails the load. A call whose target was
/// destroyed is skipped. Failures of a call are not caught.
class EventResponse {
public:
    struct Call {
        Platform::Ref<Platform::Object> target;
        bool targetIsAsset = false;
        std::string action;
        ResponseActions::Invoker invoke;
    };

    EventResponse() = default;
    EventResponse(const EventResponse&) = delete;
    EventResponse& operator=(const EventResponse&) = delete;

    /// Runs the response: the authored calls, then the added handlers.
    void Invoke() const;
    /// True when there is nothing to run.
    bool Empty() const { return _calls.empty() && !_handlers.HasSubscribers(); }

    const std::vector<Call>& Calls() const { return _calls; }
    /// Appends a call as authored data would; fails with an argument error when `target` has
    /// no action of this name.
    void AddCall(Platform::Object& target, const std::string& action);
    void ClearCalls() { _calls.clear(); }

    /// Handlers added by code, called after the authored calls (not stored).
    Platform::Subscribable<>& Handlers() { return _handlers; }

private:
    template <class, class>
    friend struct Platform::JsonCodec;

    std::vector<Call> _calls;
    Platform::Event<> _handlers;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Events

namespace Platform {

template <>
struct JsonCodec<Tavrin::Kestrel::Backbone::Scriptable::Events::EventResponse, void> {
    using Response = Tavrin::Kestrel::Backbone::Scriptable::Events::EventResponse;
    static Json Write(const Response& response, const WriteContext& context);
    static void Read(const Json& json, Response& response, const ReadContext& context);
    /// Copies the authored calls (scene targets re-pointed into the copy), not the handlers.
    static void Copy(const Response& from, Response& to, const WriteContext& context);
};

}  // namespace Platform
