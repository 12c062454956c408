/*
 * Checks how creators make contents, how a content accepts its model, and how its saved state is
 * taken and applied. A creator builds a concrete content, which then receives that creator as its
 * model and answers with the creator's identifier. Two small content and creator pairs supply a
 * matching and a mismatching type, and counters on one of them show whether a refused call had any
 * effect. Failures are told apart by exception type and message text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backbone/contents/content.hpp"
#include "backbone/contents/creator.hpp"
#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/contents/saveable.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/core/errors.hpp"

using namespace Tavrin::Kestrel::BackBone::Contents;
using Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;
using Tavrin::Kestrel::Backbone::Identifiers::Id;
using Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue;
using Serializer = Kestrel::Core::Backbone::Serializer;

namespace {

class SeedCreator;
class OtherCreator;

class Seed : public Content<SeedCreator> {
public:
    Seed() {
        // Subscribing in the constructor means the handler is in place before a creator can set
        // the model, so the notification from Create is counted too.
        ModelSet().Subscribe([this] { ++modelSetCalls; });
    }
    int modelSetCalls = 0;
    int payloadsApplied = 0;
    void SetPayload(SerializableQueue<std::string>& payload, MainContentList& provider) override {
        // The base call comes first, so a payload counts as applied only if the base did not
        // throw.
        Content::SetPayload(payload, provider);
        ++payloadsApplied;
    }
};

// Tied to the other creator type, so it serves as the wrong target for a typed Create.
class Pebble : public Content<OtherCreator> {};

class SeedCreator : public Creator {
protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override { return std::make_unique<Seed>(); }
};

class OtherCreator : public Creator {
protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override { return std::make_unique<Pebble>(); }
};

}  // namespace

TEST(Creator, CreateSetsTheModelAndTheIdentifier) {
    SeedCreator creator;
    std::unique_ptr<IContent> a = creator.Create();
    std::unique_ptr<IContent> b = creator.Create();
    EXPECT_EQ(a->Model(), static_cast<ICreator*>(&creator));
    EXPECT_EQ(a->Id(), creator.Id());
    // The identifier belongs to the creator, so two contents from one creator share it and it
    // cannot tell instances apart.
    EXPECT_EQ(a->Id(), b->Id());
    auto* seed = dynamic_cast<Seed*>(a.get());
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->SpecificModel(), &creator);
    EXPECT_EQ(seed->modelSetCalls, 1);
}

TEST(Creator, TypedCreateFailsWithUnableToCast) {
    SeedCreator creator;
    std::unique_ptr<Seed> seed = creator.Create<Seed>();
    EXPECT_EQ(seed->Id(), creator.Id());
    try {
        // This compiles for a mismatching content type; the mismatch shows at run time, when the
        // Seed that was made turns out not to be a Pebble.
        creator.Create<Pebble>();
        FAIL() << "expected a failure";
    } catch (const Platform::InvalidCastException& error) {
        EXPECT_STREQ(error.what(), "Unable to cast");
    }
}

TEST(Content, SetModelChecksInOrderAndKeepsTheFirstModel) {
    SeedCreator first;
    SeedCreator second;
    OtherCreator other;
    Seed fresh;
    try {
        fresh.SetModel(nullptr);
        // Reached only if SetModel did not throw; FAIL() then returns from the test body.
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "Null model can not be set");
    }
    try {
        fresh.SetModel(&other);
        FAIL();
    } catch (const Platform::OperationCanceledException& error) {
        EXPECT_STREQ(error.what(), "Not correct model type caught");
    }
    // Both refused calls must leave the content as it was, with no model and no notification, so
    // that a valid model can still be set.
    EXPECT_EQ(fresh.Model(), nullptr);
    EXPECT_EQ(fresh.modelSetCalls, 0);

    fresh.SetModel(&first);
    EXPECT_EQ(fresh.modelSetCalls, 1);
    // Once set, "already set" comes before every other check, even for null.
    for (ICreator* model :
         {static_cast<ICreator*>(&second), static_cast<ICreator*>(nullptr), static_cast<ICreator*>(&other)}) {
        try {
            // On a fresh content, null and the other creator type each gave a message of their own
            // above. Getting the same message for all three here shows that the check for an
            // existing model runs first.
            fresh.SetModel(model);
            FAIL();
        } catch (const Platform::OperationCanceledException& error) {
            EXPECT_STREQ(error.what(), "Model is already set!");
        }
    }
    EXPECT_EQ(fresh.SpecificModel(), &first);
    EXPECT_EQ(fresh.modelSetCalls, 1);
}

TEST(Content, WithoutModelHasNoIdentifier) {
    Seed fresh;
    // The identifier is read through the model, so asking for it before a model is set is an error
    // and does not give an empty identifier.
    EXPECT_THROW(fresh.Id(), Platform::NullReferenceException);
}

TEST(Saveable, StateCopiesIdentifierAndEmptyPayload) {
    SeedCreator creator;
    auto seed = creator.Create<Seed>();
    Saveable::State state = seed->GetState();
    EXPECT_EQ(state.id, creator.Id());
    EXPECT_EQ(state.payload.Count(), 0u);
    // The raw strings are split around the identifier because it is generated at run time.
    EXPECT_EQ(Serializer::Serialize(state),
              R"({"id":{"_guid":")" + creator.Id().ToString() + R"("},"payload":{"_items":[]}})");
    Saveable::State fresh;
    // A default state has an absent identifier, which is different from one holding empty text.
    EXPECT_FALSE(fresh.id.Guid().has_value());
    EXPECT_EQ(fresh.payload.Count(), 0u);
}

TEST(Saveable, PasteChecksTheIdentifierBeforeApplying) {
    SeedCreator creator;
    SeedCreator stranger;
    MainContentList table;
    auto seed = creator.Create<Seed>();

    // Both creators have the same class, so the refusal below can come only from the identifiers.
    // The stranger's content is destroyed at the end of this statement, and its state is used on
    // its own.
    Saveable::State foreign = stranger.Create<Seed>()->GetState();
    try {
        seed->SetState(foreign, table);
        FAIL();
    } catch (const Platform::OperationCanceledException& error) {
        EXPECT_STREQ(error.what(), "Ids mismatch");
    }
    // Zero shows that the identifier was compared before SetPayload was reached.
    EXPECT_EQ(seed->payloadsApplied, 0);

    Saveable::State own = seed->GetState();
    // With one entry queued, a SetState that drained the caller's record would leave a count of 0
    // below.
    own.payload.Enqueue("kept");
    seed->SetState(own, table);
    EXPECT_EQ(seed->payloadsApplied, 1);
    EXPECT_EQ(own.payload.Count(), 1u) << "applying a record does not consume it";
}
