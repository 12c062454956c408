#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/ui/localized_text.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/game/minigames/minigame_scene.hpp"

namespace OrchardlyTest {
namespace {

using Internal::Scripts::UI::LocalizedText;
using Internal::Scripts::UI::LocalizedTexts;

TEST(MinigameTexts, EveryShippedLocaleHasEveryKeyThePanelsShow) {
    MinigameScene s;
    std::set<std::string> keys;
    for (Platform::SceneObject* root : s.GetScene().RootObjects())
        for (const LocalizedText* text : root->GetComponentsInChildren<LocalizedText>(true))
            keys.insert(text->Key());
    ASSERT_EQ(keys, (std::set<std::string>{"minigame.touch", "minigame.cut.hint", "minigame.push.hint"}));
    const Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active();
    ASSERT_NE(settings, nullptr);
    for (const Platform::Locale* locale : settings->AvailableLocales()) {
        std::set<std::string> found;
        for (const LocalizedTexts* texts : LocalizedTexts::Loaded())
            if (texts->GetLocale() == locale)
                for (const auto& entry : texts->Entries())
                    if (!entry.text.empty()) found.insert(entry.key);
        for (const std::string& key : keys)
            EXPECT_TRUE(found.count(key)) << locale->Identifier().Code() << " lacks " << key;
    }
}

TEST(MinigameTexts, LabelsFollowTheSelectedLocale) {
    MinigameScene s;
    auto& hint = *s.GetScene().Find("Canvas/PushMinigamePanel/Hint")->GetComponent<Platform::TextLabel>();
    auto& touch =
        *s.GetScene().Find("Canvas/PushMinigamePanel/Touch/Label")->GetComponent<Platform::TextLabel>();
    EXPECT_EQ(hint.Text(), "Tap to saw!");
    EXPECT_EQ(touch.Text(), "Touch");
    Platform::LocalizationSettings& settings = *Platform::LocalizationSettings::Active();
    settings.SetSelectedLocale(settings.GetLocale("de"));
    EXPECT_EQ(hint.Text(), "Tippen zum Sägen!");
    EXPECT_EQ(touch.Text(), "Tippen");
    settings.SetSelectedLocale(settings.GetLocale("en"));
    EXPECT_EQ(touch.Text(), "Touch");
    // A key no locale has shows as itself, so a missing text is seen, not hidden.
    auto& text = *s.GetScene().Find("Canvas/PushMinigamePanel/Hint")->GetComponent<LocalizedText>();
    text.SetKey("minigame.missing");
    EXPECT_EQ(hint.Text(), "minigame.missing");
}

}  // namespace
}  // namespace OrchardlyTest
