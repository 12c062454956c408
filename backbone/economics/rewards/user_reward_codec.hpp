/*
 * Converts reward pointers to and from JSON by pairing each concrete class with a `_type` string.
 * Writing finds the class with dynamic casts, reading finds it by that string, and both leave the
 * remaining fields to the record functions. A collection's field is itself a reward list, so the
 * two codecs call into each other for nested groups. A new reward kind needs a branch in both
 * `Write` and `Read`, with the same string.
 */
#pragma once

// The stored form of rewards held by reference (includes the JSON library: for sources only).
// A reward is an object naming its kind, {"_type": "CurrencyReward", "_currencyVolume": {...}}
// or {"_type": "UserRewardsCollection", "_rewards": [...]}, or null for none.

#include <memory>
#include <string>

#include "backbone/economics/rewards/currency_reward.hpp"
#include "backbone/economics/rewards/user_rewards_collection.hpp"
#include "platform/json/json.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {

// Both kinds are declared before either is defined: a collection's list holds rewards, and a
// reward may be a collection.

template <>
struct JsonCodec<std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserReward>> {
    using UserReward = Tavrin::Kestrel::Backbone::Users::Rewards::UserReward;
    static Json Write(const std::shared_ptr<UserReward>& value, const WriteContext& context);
    static void Read(const Json& json, std::shared_ptr<UserReward>& value, const ReadContext& context);
};

template <>
struct JsonCodec<
    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection::RewardList>> {
    using RewardList = Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection::RewardList;
    static Json Write(const std::shared_ptr<RewardList>& value, const WriteContext& context);
    static void Read(const Json& json, std::shared_ptr<RewardList>& value, const ReadContext& context);
};

inline Json JsonCodec<std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserReward>>::Write(
    const std::shared_ptr<UserReward>& value, const WriteContext& context) {
    using Tavrin::Kestrel::Backbone::Users::Rewards::CurrencyReward;
    using Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection;
    if (!value) return nullptr;
    Json out = Json::object();
    if (auto* currency = dynamic_cast<const CurrencyReward*>(value.get())) {
        out["_type"] = "CurrencyReward";
        // The record's fields are merged in beside the tag, not nested under it. `update`
        // overwrites equal keys, so a reward field that was itself named `_type` would replace the
        // tag.
        out.update(WriteRecord(*currency, context));
    } else if (auto* collection = dynamic_cast<const UserRewardsCollection*>(value.get())) {
        out["_type"] = "UserRewardsCollection";
        out.update(WriteRecord(*collection, context));
    } else {
        // `typeid` on a reference to a polymorphic class gives the object's real class, so the
        // message names the unsupported subclass and not `UserReward`.
        const UserReward& reward = *value;
        throw InvalidOperationException("A reward of kind " + TypeDisplayName(typeid(reward)) +
                                        " has no stored form");
    }
    return out;
}

inline void JsonCodec<std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserReward>>::Read(
    const Json& json, std::shared_ptr<UserReward>& value, const ReadContext& context) {
    using Tavrin::Kestrel::Backbone::Users::Rewards::CurrencyReward;
    using Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection;
    if (json.is_null()) {
        value.reset();
        return;
    }
    if (!json.is_object()) ThrowFieldType("a reward object or null", json);
    auto type = json.find("_type");
    if (type == json.end() || !type->is_string())
        throw FieldError("_type", "a reward names its kind: \"CurrencyReward\" or \"UserRewardsCollection\"");
    // `json` is const, so the tag is removed from a copy; the record reader then gets the reward's
    // own fields only.
    Json fields = json;
    fields.erase("_type");
    const std::string kind = type->get<std::string>();
    if (kind == "CurrencyReward") {
        auto reward = std::make_shared<CurrencyReward>();
        // `value` is assigned only after the whole record was read, so an exception here leaves
        // the previous reward in place.
        ReadRecord(fields, *reward, context);
        value = std::move(reward);
    } else if (kind == "UserRewardsCollection") {
        auto reward = std::make_shared<UserRewardsCollection>();
        ReadRecord(fields, *reward, context);
        value = std::move(reward);
    } else {
        throw FieldError("_type", "unknown reward kind \"" + kind + "\"");
    }
}

inline Json
JsonCodec<std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection::RewardList>>::
    Write(const std::shared_ptr<RewardList>& value, const WriteContext& context) {
    // A null list is written like an empty one, so a null comes back from a round trip as an empty
    // list.
    return JsonCodec<RewardList>::Write(value ? *value : RewardList(), context);
}

inline void
JsonCodec<std::shared_ptr<Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection::RewardList>>::
    Read(const Json& json, std::shared_ptr<RewardList>& value, const ReadContext& context) {
    // Reads into a new list, not the one `value` points at: another holder may share that list and
    // would see its rewards change. It also keeps the old list when reading throws.
    auto list = std::make_shared<RewardList>();
    JsonCodec<RewardList>::Read(json, *list, context);
    value = std::move(list);
}

}  // namespace Platform
