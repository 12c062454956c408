#!/usr/bin/env bash
# The layer check on its fixture tree: it fails, and reports exactly the includes that go up
# (so an allowed include that it reports fails this test too).
# Usage: check_layers_test.sh CHECK FIXTURE
set -uo pipefail
check="$1"
fixture="$2"
out=$(bash "$check" "$fixture" 2>/dev/null)
status=$?
expected=$(sort <<'LINES'
backbone/users/knows_app.hpp:3: backbone includes app/autoplay/autoplay.hpp
backbone/users/knows_game.hpp:3: backbone includes game/items/fruit.hpp
game/items/knows_app.hpp:3: game includes app/window/game_window.hpp
game/ui/knows_tests.hpp:3: game includes tests/support/scene_context.hpp
platform/core/knows_app.hpp:3: platform includes app/exit_codes.hpp
platform/reflect/upward.hpp:3: upward include of platform/scene/scene.hpp
platform/scene/knows_backbone.hpp:3: platform includes backbone/users/user.hpp
LINES
)
actual=$(sort <<<"$out")
if [[ $status -ne 1 ]]; then
    echo "expected the check to fail with status 1, got $status"
    exit 1
fi
if [[ "$actual" != "$expected" ]]; then
    echo "reported includes differ from the expected ones:"
    diff <(echo "$expected") <(echo "$actual")
    exit 1
fi
echo "check-layers reports exactly the expected includes"
