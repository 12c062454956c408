/*
 * Stores a reference to a node as the path of the scene object that owns it, and turns such a path
 * back into a node on reading. Writing and copying go through the context's writer, reading
 * through its resolver.
 */
#include "platform/scene/scene_reference_codec.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"

namespace Platform {

Json JsonCodec<Ref<Transform>>::Write(const Ref<Transform>& value, const WriteContext& context) {
    if (!value || !context.writer) return nullptr;
    return context.writer->PathOf(value->Owner());
}

void JsonCodec<Ref<Transform>>::Read(const Json& json, Ref<Transform>& value, const ReadContext& context) {
    // Cleared first, so a stored null or a thrown error leaves the reference empty instead of
    // keeping its former target.
    value = nullptr;
    std::string path;
    if (!ReadReferenceText(json, "a path (text) or null", path)) return;
    Object* found = context.resolver ? context.resolver->ResolvePath(path) : nullptr;
    if (!found) throw FieldError({}, "the path \"" + path + "\" names nothing");
    if (auto* object = dynamic_cast<SceneObject*>(found)) {
        value = Ref<Transform>(&object->GetTransform());
    } else if (auto* component = dynamic_cast<Component*>(found)) {
        value = Ref<Transform>(&component->GetTransform());
    } else {
        throw FieldError({},
                         "\"" + path + "\" is a " + TypeDisplayName(typeid(*found)) + ", not a scene object");
    }
}

void JsonCodec<Ref<Transform>>::Copy(const Ref<Transform>& from, Ref<Transform>& to,
                                     const WriteContext& context) {
    if (!from) {
        to = nullptr;
        return;
    }
    Object* owner = &from->Owner();
    if (context.writer) owner = context.writer->Remap(owner);
    // An owner remapped to null, or to something that isn't a scene object, gives an empty
    // reference.
    auto* object = dynamic_cast<SceneObject*>(owner);
    to = object ? Ref<Transform>(&object->GetTransform()) : Ref<Transform>();
}

}  // namespace Platform
