// The notice a player gets when progress can't be saved, on the shipped farm: shown the first
// time a save fails, in the player's language, gone after a while, and shown again only after a
// save succeeded in between.

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_manager.hpp"
#include "game/register_types.hpp"
#include "game/ui/save_notice.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Internal::Scripts::UI::SaveNotice;
using Tavrin::Kestrel::Backbone::Users::UserManager;
using Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent;

/// The shipped farm with its profile saving into `dataFolder`.
class Farm {
public:
    explicit Farm(const std::string& dataFolder) : _game(dataFolder) { _game.Context().Step(); }
    ~Farm() { Platform::Files::SetBeforeReplace({}); }

    Platform::Scene& Scene() { return _game.Scene(); }
    KestrelTest::SceneContext& Context() { return _game.Context(); }
    SaveNotice& Notice() { return *Scene().FindComponent<SaveNotice>(); }
    bool Shown() { return Platform::UiGroup::EffectiveAlpha(Notice().Owner()) > 0.5f; }
    std::string Text() {
        auto* label = Notice().Owner().GetComponentsInChildren<Platform::LocalizedLabel>().front();
        return label->Target() ? label->Target()->Text() : "";
    }
    void Change(const std::string& nickname) {
        auto* manager = Scene().FindComponent<UserManager>();
        manager->Carrier()->Current()->GetComponent<NicknameComponent>().SetNickname(nickname);
    }

private:
    OrchardlyTest::ShippedGame _game;
};

}  // namespace

TEST(SaveNotice, ShowsTheFirstFailedSaveAndAgainOnlyAfterASuccess) {
    KestrelTest::TempFolder temp;
    Platform::Files::WriteAllBytes(temp.File("plain"), {'x'});  // a file where the folder would be
    Farm farm(temp.File("plain/data"));
    EXPECT_FALSE(farm.Shown()) << "nothing failed yet";
    farm.Change("Quince");
    farm.Context().RunFor(2.5);
    ASSERT_TRUE(farm.Shown());
    EXPECT_EQ(farm.Text(), "Progress can't be saved:\nthe folder can't be written");
    farm.Context().RunFor(SaveNotice::kShownSeconds);
    EXPECT_FALSE(farm.Shown()) << "it goes after a while";

    // Failing again, with no success in between: not shown again.
    farm.Change("Medlar");
    farm.Context().RunFor(2.5);
    farm.Scene().ApplicationPause(true);
    farm.Context().Step();
    EXPECT_FALSE(farm.Shown());

    // The folder can be made: saved; then the disk fills, and the player is told again.
    std::filesystem::remove(temp.File("plain"));
    farm.Change("Sloe");
    farm.Context().RunFor(2.5);
    ASSERT_TRUE(Platform::Files::Exists(temp.File("plain/data/main.save")));
    EXPECT_FALSE(farm.Shown());
    Platform::Files::SetBeforeReplace(
        [](const std::string&) { throw Platform::SystemIOException("No space left on device", ENOSPC); });
    farm.Change("Loquat");
    farm.Context().RunFor(2.5);
    EXPECT_TRUE(farm.Shown());
    EXPECT_EQ(farm.Text(), "Progress can't be saved:\nthe disk is full");
    EXPECT_TRUE(farm.Context().Logs().Errors().empty()) << farm.Context().Logs().Errors().front();
}

TEST(SaveNotice, EveryCauseHasATextInEveryShippedLocale) {
    for (auto failure : {SaveNotice::SaveFailure::DiskFull, SaveNotice::SaveFailure::FolderUnwritable,
                         SaveNotice::SaveFailure::OtherGame, SaveNotice::SaveFailure::Other}) {
        const std::string key = SaveNotice::KeyOf(failure);
        for (const char* locale : {"de", "en", "es", "fr", "pt", "ru"}) {
            const std::string table = OrchardlyTest::FarmFixture::SourcePath(
                std::string("assets/localization/tables/profile_play.") + locale + ".asset.json");
            EXPECT_NE(Platform::Files::ReadAllText(table).find("\"key\": \"" + key + "\""), std::string::npos)
                << key << " in " << locale;
        }
    }
}
