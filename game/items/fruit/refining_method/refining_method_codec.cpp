/*
 * Converts a fruit kind's refining method between the object in memory and its tagged JSON form.
 * Writing picks the form from the object's dynamic type; reading picks the class from "_type" and
 * then walks the keys that are present, so a misspelled or foreign key is an error and is not
 * dropped in silence. The two directions repeat the same key names as literals, so a renamed or
 * added field has to change in both.
 */
#include "game/items/fruit/refining_method/refining_method_codec.hpp"

#include <string>

#include "game/items/fruit/refining_method/common_refining.hpp"
#include "game/items/refiners/refiner_creator.hpp"
#include "platform/scene_data/field_codecs.hpp"

namespace Platform {

using Internal::Scripts::Fruit::RefiningMethod::CommonRefining;
using Internal::Scripts::Fruit::RefiningMethod::NoRefining;
using Internal::Scripts::Items::Refiners::RefinerCreator;

Json JsonCodec<std::shared_ptr<Internal::Scripts::Fruit::RefiningMethod::IRefiningMethod>, void>::Write(
    const std::shared_ptr<Method>& value, const WriteContext& context) {
    // The cast also gives null for an empty pointer, so a null method is stored as NoRefining and
    // is read back as an object.
    if (auto* common = dynamic_cast<const CommonRefining*>(value.get())) {
        Json out = Json::object();
        out["_type"] = "CommonRefining";
        out["_targetCreator"] = JsonCodec<RefinerCreator*>::Write(common->_targetCreator, context);
        out["_refinedView"] = JsonCodec<TemplateRef<>>::Write(common->_refinedView, context);
        return out;
    }
    return Json{{"_type", "NoRefining"}};
}

void JsonCodec<std::shared_ptr<Internal::Scripts::Fruit::RefiningMethod::IRefiningMethod>, void>::Read(
    const Json& json, std::shared_ptr<Method>& value, const ReadContext& context) {
    if (!json.is_object()) ThrowFieldType("an object with \"_type\"", json);
    auto type = json.find("_type");
    if (type == json.end() || !type->is_string())
        throw FieldError("_type", "a refining method names its implementation: CommonRefining or NoRefining");
    const std::string name = type->get<std::string>();
    if (name == "NoRefining") {
        // Even a key that CommonRefining knows is refused here: NoRefining with a "_refinedView"
        // fails and names that key.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "_type") throw FieldError(it.key(), "NoRefining has no fields");
        value = std::make_shared<NoRefining>();
        return;
    }
    if (name != "CommonRefining")
        throw FieldError("_type", "\"" + name + "\" is no refining method (CommonRefining or NoRefining)");
    auto method = std::make_shared<CommonRefining>();
    // Only keys in the JSON are visited, so a field left out keeps the value its constructor gave
    // it.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "_type") continue;
        if (it.key() == "_targetCreator")
            ReadField(*it, method->_targetCreator, context, "_targetCreator");
        else if (it.key() == "_refinedView")
            ReadField(*it, method->_refinedView, context, "_refinedView");
        else
            throw FieldError(it.key(), "CommonRefining has no such field");
    }
    // Assigned last, so an exception from a bad field leaves the caller's previous method in
    // place.
    value = std::move(method);
}

}  // namespace Platform
