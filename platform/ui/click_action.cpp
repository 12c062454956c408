/*
 * Converts click bindings to and from JSON and copies them, making sure that a binding read from
 * data has a target and a resolved action.
 */
#include "platform/ui/click_action.hpp"

#include "platform/scene/scene_reference_codec.hpp"

namespace Platform {

Json JsonCodec<ClickBinding, void>::Write(const ClickBinding& binding, const WriteContext& context) {
    return WriteRecord(binding, context);
}

void JsonCodec<ClickBinding, void>::Read(const Json& json, ClickBinding& binding,
                                         const ReadContext& context) {
    // Filled in separately, so a failed read leaves the caller's binding unchanged.
    ClickBinding read;
    ReadRecord(json, read, context);
    if (!read.target) throw FieldError("target", "a click binding must name its target component");
    read.invoke = NamedActions::Find(*read.target.Get(), read.action);
    if (!read.invoke) throw FieldError("action", NamedActions::NoSuchAction(*read.target.Get(), read.action));
    binding = std::move(read);
}

void JsonCodec<ClickBinding, void>::Copy(const ClickBinding& from, ClickBinding& to,
                                         const WriteContext& context) {
    // Brings the resolved invoker along; the target is then copied again through the context.
    to = from;
    CopyValue(from.target, to.target, context);
}

}  // namespace Platform
