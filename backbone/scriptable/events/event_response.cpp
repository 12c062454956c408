/*
 * Runs event responses and moves them between memory and JSON. Reading turns each entry into a
 * call whose action is already bound to an invoker, so running it needs no lookup by name; AddCall
 * binds in the same way for code. Writing keeps only the target and the action name, from which a
 * later read finds the invoker again. Handlers added by code take part in running alone.
 */
#include "backbone/scriptable/events/event_response.hpp"

#include <utility>

#include "platform/assets/data_asset.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/field_codecs.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
void EventResponse::Invoke() const {
    // A call may change this response (a listener taking itself apart): walk a copy.
    std::vector<Call> calls = _calls;
    for (const Call& call : calls)
        if (Platform::Object* target = call.target.Get()) call.invoke(*target);
    // Reached only when every authored call has returned: an exception from one of them also keeps
    // the handlers from running.
    _handlers.Invoke();
}

void EventResponse::AddCall(Platform::Object& target, const std::string& action) {
    ResponseActions::Invoker invoke = ResponseActions::Find(target, action);
    if (!invoke) throw Platform::ArgumentException(ResponseActions::NoSuchAction(target, action));
    // Whether the target is a data asset is settled here once; Write picks the key by it, and Copy
    // uses it to leave assets shared.
    _calls.push_back(Call{Platform::Ref<Platform::Object>(&target),
                          dynamic_cast<Platform::DataAsset*>(&target) != nullptr, action, std::move(invoke)});
}

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Events

namespace Platform {
namespace {

using Tavrin::Kestrel::Backbone::Scriptable::Events::EventResponse;
using Tavrin::Kestrel::Backbone::Scriptable::Events::ResponseActions;

EventResponse::Call ReadCall(const Json& json, const ReadContext& context) {
    if (!json.is_object()) ThrowFieldType("an object with \"_action\" and \"_target\" or \"_asset\"", json);
    std::vector<std::string_view> names{"_target", "_asset", "_action"};
    CheckKnownKeys(json, names);
    EventResponse::Call call;
    auto target = json.find("_target");
    auto asset = json.find("_asset");
    bool hasTarget = target != json.end() && !target->is_null();
    bool hasAsset = asset != json.end() && !asset->is_null();
    // A null counts as absent, so an entry with a null "_target" and a filled "_asset" is an asset
    // call; equal flags mean that both were given or neither.
    if (hasTarget == hasAsset) throw FieldError({}, "a call names exactly one of \"_target\" and \"_asset\"");
    if (hasTarget) {
        ReadField(*target, call.target, context, "_target");
    } else {
        DataAsset* found = nullptr;
        ReadField(*asset, found, context, "_asset");
        call.target = Ref<Object>(found);
        call.targetIsAsset = true;
    }
    auto action = json.find("_action");
    if (action == json.end()) throw FieldError("_action", "missing");
    ReadField(*action, call.action, context, "_action");
    // Comes after the target is read, since the lookup takes the object as well as the name.
    call.invoke = ResponseActions::Find(*call.target.Get(), call.action);
    if (!call.invoke)
        throw FieldError("_action", ResponseActions::NoSuchAction(*call.target.Get(), call.action));
    return call;
}

}  // namespace

Json JsonCodec<EventResponse, void>::Write(const Response& response, const WriteContext& context) {
    Json out = Json::array();
    for (const auto& call : response._calls) {
        Json entry = Json::object();
        if (call.targetIsAsset) {
            Object* target = call.target.Get();
            entry["_asset"] = JsonCodec<DataAsset*>::Write(dynamic_cast<DataAsset*>(target), context);
        } else {
            entry["_target"] = JsonCodec<Ref<Object>>::Write(call.target, context);
        }
        entry["_action"] = call.action;
        out.push_back(std::move(entry));
    }
    return out;
}

void JsonCodec<EventResponse, void>::Read(const Json& json, Response& response, const ReadContext& context) {
    if (json.is_null()) {
        response._calls.clear();
        return;
    }
    if (!json.is_array()) ThrowFieldType("an array of calls or null", json);
    std::vector<EventResponse::Call> calls;
    for (std::size_t i = 0; i < json.size(); ++i) {
        try {
            calls.push_back(ReadCall(json[i], context));
        } catch (const FieldError& error) {
            // Adds the position to the error, so a failure in the third call is reported within
            // [2].
            throw error.Within("[" + std::to_string(i) + "]");
        }
    }
    // Replaced only after all entries were read, so a bad entry leaves the previous calls as they
    // were.
    response._calls = std::move(calls);
}

void JsonCodec<EventResponse, void>::Copy(const Response& from, Response& to, const WriteContext& context) {
    std::vector<EventResponse::Call> calls = from._calls;
    for (auto& call : calls) {
        if (call.targetIsAsset || !context.writer) continue;
        // The invoker needs no change, as it is handed its target on each run.
        if (Object* target = call.target.Get()) call.target = Ref<Object>(context.writer->Remap(target));
    }
    to._calls = std::move(calls);
}

}  // namespace Platform
