#pragma once

// The stored form of a stat entry: its declared fields, and a model it can't do without.
// Included where stats container creators are registered or read.

#include "backbone/stats/stat_creation_data.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {

template <class TValue, class TStat, class TModel>
struct JsonCodec<TavrinGames::Kestrel::Stats::StatCreationData<TValue, TStat, TModel>> {
    using Data = TavrinGames::Kestrel::Stats::StatCreationData<TValue, TStat, TModel>;

    static Json Write(const Data& data, const WriteContext& context) { return WriteRecord(data, context); }
    /// An entry without a model (missing or null) is an authoring error here, when the asset
    /// loads, rather than a failure to make the stat when the profile starts.
    static void Read(const Json& json, Data& data, const ReadContext& context) {
        Data read;
        ReadRecord(json, read, context);
        if (!read.model) throw FieldError("model", "a stat entry needs its model (an identifier, not null)");
        data = read;
    }
    static void Copy(const Data& from, Data& to, const WriteContext& context) {
        to = from;
        RecordCopier<Data> copier{from, to, context};
        Data::DescribeFields(copier);
    }
};

}  // namespace Platform
