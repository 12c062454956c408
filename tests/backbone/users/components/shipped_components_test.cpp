/*
 * Loads the profile assets from the source tree and checks that the default user they describe is
 * complete and starts with the expected settings. It works on the real asset files, so editing
 * those files can break it without any code change.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/register_types.hpp"
#include "backbone/users/components/audio_settings_component.hpp"
#include "backbone/users/components/inventory.hpp"
#include "backbone/users/components/localization_component.hpp"
#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/components/specific/tutorial/tutorial_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_creator.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/log.hpp"

namespace Components = Tavrin::Kestrel::Backbone::Users::Components;
using Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;
using Tavrin::Kestrel::Backbone::Users::UserCarrier;

TEST(ShippedProfileComponents, TheDefaultUserHasEveryProfileComponentAndTheTableNamesTheirCreators) {
    // Must come before loading, since documents are turned into objects of registered types.
    Kestrel::Backbone::RegisterBackboneTypes();
    // Created before the folder is loaded, so the final check covers messages from loading as well
    // as from making the user.
    Platform::LogCapture logs;
    Platform::AssetDatabase database;
    database.LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/profile");
    auto* carrier = database.First<UserCarrier>();
    auto* table = database.First<MainContentList>();
    // Fatal checks, because both pointers are dereferenced below.
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(table, nullptr);
    auto& user = *carrier->Current();
    // Checks every creator the default user is built from. The type name in the message tells
    // which one the table lacks.
    for (const auto* creator : carrier->DefaultUserCreator()->ComponentCreators())
        EXPECT_TRUE(table->Contains(creator->Id())) << typeid(*creator).name();

    // The shipped inventory has no default items and allows several items of one creator.
    auto& inventory = user.GetComponent<Components::Inventory>();
    EXPECT_TRUE(inventory.SpecificModel()->DefaultItems().empty());
    EXPECT_FALSE(inventory.SpecificModel()->ItemsMustBeExclusive());
    auto& audio = user.GetComponent<Components::AudioSettingsComponent>();
    EXPECT_EQ(audio.MasterVolume().Value(), 1.0f);
    EXPECT_TRUE(audio.MusicState().Value());
    auto& language = user.GetComponent<Components::LocalizationComponent>();
    // Forcing is on, but no locale has been remembered yet.
    EXPECT_TRUE(language.SpecificModel()->ShouldForceLanguageChange());
    EXPECT_EQ(language.LocaleId().Code(), "");
    EXPECT_FALSE(user.GetComponent<Components::NicknameComponent>().Nickname().has_value());
    EXPECT_FALSE(user.GetComponent<Components::Specific::Tutorial::TutorialComponent>().IsStarted().Value());
    // An info is enough to fail here, not just an error.
    EXPECT_TRUE(logs.Entries().empty());
}
