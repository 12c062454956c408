/*
 * Loads the profile assets of the source tree into a database and checks that carrier, default
 * user and content table fit together without a single log entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/register_types.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/log.hpp"

using Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;
using Tavrin::Kestrel::Backbone::Identifiers::Id;
using Tavrin::Kestrel::Backbone::Users::UserCarrier;

TEST(ShippedProfileAssets, LoadIntoACarrierWithAFreshUser) {
    Kestrel::Backbone::RegisterBackboneTypes();
    // Capture starts before the folder is loaded, so messages from loading count too.
    Platform::LogCapture logs;
    Platform::AssetDatabase database;
    database.LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/profile");
    auto* carrier = database.First<UserCarrier>();
    auto* table = database.First<MainContentList>();
    // Asserted rather than expected, because the lines below dereference these pointers.
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(carrier->Current(), nullptr);
    EXPECT_EQ(carrier->Current()->Id(), Id("75174cfa-6e44-4b28-a827-87e518feee05"));
    EXPECT_TRUE(table->Contains(carrier->DefaultUserCreator()->Id()));
    EXPECT_TRUE(logs.Entries().empty());
}
