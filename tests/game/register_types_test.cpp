#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "game/register_types.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/ui/click_action.hpp"

namespace {

// The game's registration ships no test-only component. Checked in a fresh process: a test run
// before this one in the same process may have registered the tests' own types.
TEST(GameTypesDeathTest, TheShippedRegistrationHoldsNoTestComponent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Orchardly::Game::RegisterGameTypes();
            const auto& types = Platform::TypeRegistry::Instance();
            // The game's own types are there, so an empty registry can't pass.
            const bool game = types.Find("CutMinigameManger") && types.Find("PushMinigame");
            const bool launcher = types.Find("MinigameLauncher") || Platform::ClickActions::Has("Launch");
            std::fprintf(stderr, "game types %s, launcher %s\n", game ? "found" : "missing",
                         launcher ? "registered" : "absent");
            std::exit(game && !launcher ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "game types found, launcher absent");
}

}  // namespace
