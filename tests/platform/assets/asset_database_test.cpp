/*
 * Checks the loading of JSON documents into linked data assets. The small asset classes here
 * register a type name and describe their fields, and Doc builds the text for them. A load creates
 * the assets, resolves references by guid, validates and then enables them. If any document is
 * bad, the load throws an AssetLoadError naming the fault and the database keeps none of the
 * batch.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/field_codecs.hpp"

using namespace Platform;

namespace {

class Crate : public DataAsset {
public:
    std::uint32_t capacity = 4;
    Crate* next = nullptr;
    int enabled = 0;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("capacity", &Crate::capacity);
        // In the document a pointer is the guid of its target, and the pointer's type limits which
        // assets it accepts.
        f.Add("next", &Crate::next);
    }
    // Counts calls instead of setting a flag, so a second enable would show.
    void OnEnable() override { ++enabled; }
};

class Barrel : public DataAsset {};

/// Its recipe must name an ingredient: a rule only a check of the loaded value can make.
class Recipe : public DataAsset {
public:
    Crate* ingredient = nullptr;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("ingredient", &Recipe::ingredient);
    }
    void Validate() override {
        if (!ingredient) throw AuthoringError("ingredient", "must be set in the editor");
    }
    void OnEnable() override { enabled = true; }
    bool enabled = false;
};

// The type names must be known before a document is read. This object's constructor registers them
// during static initialisation, ahead of the tests.
struct Registration {
    Registration() {
        RegisterType<Crate>("Crate");
        RegisterType<Barrel>("Barrel");
        RegisterType<Recipe>("Recipe");
    }
} registration;

// The rest is pasted in after the _id object, so it must bring its own leading comma. Nothing is
// escaped.
std::string Doc(const std::string& type, const std::string& guid, const std::string& rest = "") {
    return "{\"_type\":\"" + type + "\",\"_id\":{\"_guid\":\"" + guid + "\"}" + rest + "}";
}

}  // namespace

TEST(AssetDatabase, LoadsResolvesForwardReferencesAndEnablesOnce) {
    AssetDatabase database;
    // Asset a names b before b's document has been reached, so references can't be resolved while
    // reading in order.
    database.LoadDocuments({{"a.asset.json", Doc("Crate", "a", ",\"next\":\"b\",\"capacity\":9")},
                            {"b.asset.json", Doc("Crate", "b", ",\"next\":null")}});
    auto* a = database.Find<Crate>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->capacity, 9u);
    EXPECT_EQ(a->next, database.Find<Crate>("b"));
    EXPECT_EQ(a->enabled, 1);
    // Writing puts _type first, then the fields in the order described, then _id. The pointer goes
    // back to the guid "b".
    EXPECT_EQ(database.Write(*a),
              "{\n  \"_type\": \"Crate\",\n  \"capacity\": 9,\n  \"next\": \"b\",\n  \"_id\": {\n"
              "    \"_guid\": \"a\"\n  }\n}");
}

TEST(AssetDatabase, BadDataNamesFileAndFieldAndLoadsNothing) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {Doc("Crate", "a", ",\"next\":\"zzz\""),
         "bad.asset.json: field 'next': no asset has the identifier \"zzz\""},
        {Doc("Crate", "a", ",\"next\":\"barrel\""),
         "field 'next': asset \"barrel\" is a Barrel, not a Crate"},
        {Doc("Crate", "a", ",\"capacity\":-1"), "field 'capacity': -1 is out of range"},
        {Doc("Crate", "a", ",\"colour\":1"), "field 'colour': no such field on Crate"},
        {Doc("Sack", "a"), "field '_type': unknown data asset type \"Sack\""},
        {"{\"_type\":\"Crate\"}", "field '_id': missing"},
        {Doc("Crate", "barrel"), "identifier \"barrel\" is also used by ok.asset.json"},
        {"[1,2", "bad.asset.json: Invalid JSON"},
    };
    for (const auto& c : cases) {
        AssetDatabase database;
        try {
            // The good document comes first, so an empty database afterwards proves that it was
            // dropped too. Its guid also serves two cases: a reference to the wrong type and a
            // duplicate identifier.
            database.LoadDocuments({{"ok.asset.json", Doc("Barrel", "barrel")}, {"bad.asset.json", c.text}});
            ADD_FAILURE() << c.text;
        } catch (const AssetLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_TRUE(database.Assets().empty());
    }
}

TEST(AssetDatabase, AValidateStepStopsTheLoadNamingFileAndField) {
    AssetDatabase database;
    try {
        database.LoadDocuments({{"r.asset.json", Doc("Recipe", "r")}, {"c.asset.json", Doc("Crate", "c")}});
        ADD_FAILURE() << "loaded";
    } catch (const AssetLoadError& error) {
        EXPECT_NE(
            std::string(error.what()).find("r.asset.json: field 'ingredient': must be set in the editor"),
            std::string::npos)
            << error.what();
    }
    // The valid Crate is discarded with the bad Recipe. The second load reuses both guids, which
    // works only if the failed one left nothing behind.
    EXPECT_EQ(database.FindByGuid("c"), nullptr);
    // A forward reference is set by the time the check runs.
    database.LoadDocuments(
        {{"r.asset.json", Doc("Recipe", "r", ",\"ingredient\":\"c\"")}, {"s.asset.json", Doc("Crate", "c")}});
    auto* recipe = dynamic_cast<Recipe*>(database.FindByGuid("r"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_TRUE(recipe->enabled);
}
