/*
 * Switches the selected locale in a running scene and checks that two labels held by reference
 * change their text in place, first to German, then back to English, and that an unknown key is
 * displayed and logged.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/localization/localization_settings.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/game/minigames/minigame_scene.hpp"

namespace OrchardlyTest {
namespace {

using Platform::LocalizedLabel;

TEST(MinigameTexts, LabelsFollowTheSelectedLocale) {
    MinigameScene s;
    auto& hint = *s.GetScene().Find("Canvas/PushMinigamePanel/Hint")->GetComponent<Platform::TextLabel>();
    auto& touch =
        *s.GetScene().Find("Canvas/PushMinigamePanel/Touch/Label")->GetComponent<Platform::TextLabel>();
    EXPECT_EQ(hint.Text(), "Tap to saw!");
    EXPECT_EQ(touch.Text(), "Touch");
    Platform::LocalizationSettings& settings = *Platform::LocalizationSettings::Active();
    // Nothing steps the scene between this call and the checks below, so the labels have to update
    // within the locale change itself.
    settings.SetSelectedLocale(settings.GetLocale("de"));
    EXPECT_EQ(hint.Text(), "Tippen zum Sägen!");
    EXPECT_EQ(touch.Text(), "Tippen");
    settings.SetSelectedLocale(settings.GetLocale("en"));
    EXPECT_EQ(touch.Text(), "Touch");
    // A key no locale has shows as itself, so a missing text is seen, not hidden.
    auto& text = *s.GetScene().Find("Canvas/PushMinigamePanel/Hint")->GetComponent<LocalizedLabel>();
    text.SetKey("minigame.missing");
    EXPECT_EQ(hint.Text(), "minigame.missing");
    EXPECT_TRUE(s.Logs().HasError("No text for \"minigame.missing\""));
    // The error above was provoked on purpose, so it is removed once checked.
    s.Logs().Clear();
}

}  // namespace
}  // namespace OrchardlyTest
