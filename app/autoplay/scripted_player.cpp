/*
 * Plays the farm as a person would, by steering the joystick and tapping the buttons shown over
 * the stations, and judges the outcome from what the scene and its labels show. Play runs one loop
 * (shop, tutorial targets, remaining plants) and then, if a goal is set, repeats small steps until
 * its count is met. Tables of member functions choose what to do at a station, for a goal or for
 * an errand. Their methods share walking, tapping and waiting helpers that advance the game
 * through Frame. What the shop and the order board showed is remembered between steps. A wait or
 * lookup that fails throws Stuck, which Play turns into a line of text and a result of 1.
 */
#include "app/autoplay/scripted_player.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <ostream>
#include <string_view>
#include <type_traits>

#include <glm/geometric.hpp>

#include "app/autoplay/walk_graph.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/characters/character_interactions_controller.hpp"
#include "game/features/experemental/experemental.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/pot/pot_controller.hpp"
#include "game/features/slicing_machine.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/orders/order_board.hpp"
#include "game/tutorial/tutorial_guide.hpp"
#include "game/tutorial/tutorial_steps.hpp"
#include "game/ui/emoji/emoji_manager.hpp"
#include "game/ui/interactables/interactable_base.hpp"
#include "game/ui/interaction_button.hpp"
#include "platform/animation/animator.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Autoplay {
namespace {

// Where the character counts as there when no button tells it so.
constexpr float kArriveDistance = 0.25f;
// Walking that gains less than this over `kStuckSeconds` is stuck.
constexpr float kStuckProgress = 0.1f;
// With kStuckProgress this sets the slowest walk that still counts: 0.1 units in 2 s of game time,
// measured in a straight line from the last place that counted as progress.
constexpr double kStuckSeconds = 2.0;
// How far the character's zone reaches when it has none of its own, and how far into a
// station's zone it walks before it counts on the button.
constexpr float kDefaultReach = 0.75f;
// Used in both directions by WalkTo: with the default reach of 0.75 it first looks for a spot
// within 0.65 of the station's zone, and only if there is no route for one within 0.85.
constexpr float kZoneOverlap = 0.1f;
// The text key of the walking-speed upgrade's title in the shop.
constexpr const char* kWalkingSpeedKey = "shop.upgrade.move_speed";
// How long the player looks at the order board's panel (a level's notice three times as long).
constexpr double kReadSeconds = 0.5;
// The finger that drags lists (taps and the joystick have their own).
constexpr int kDragFinger = 3;

// Drops the height, so that distances and directions are measured on the ground and a station
// whose origin lies higher or lower than the character's isn't taken for farther away.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

/// The steps a tutorial guide was authored with, read through its declared fields as the
/// loader fills them.
/// An object's name as the player says it: "GoldenPearTreePlant" is "golden pear tree",
/// "OrangeFruit" "orange", "GoldenPearSeedling" "golden pear seedling".
std::string Spoken(const std::string& name) {
    // Works on a copy in two passes: cut one suffix, then split at the capitals. The result is
    // also compared with shop titles, in NewSeedling and PlantFromBag, so a change here affects
    // more than the printed lines.
    std::string base = name;
    // At most one suffix goes, the first that matches: "AppleFruitView" becomes "AppleFruit" and
    // is said "apple fruit". The name has to be longer than the suffix, so an object called just
    // "Plant" keeps its name instead of ending up empty.
    for (const char* suffix : {"Plant", "Fruit", "View"})
        if (base.size() > std::strlen(suffix) &&
            base.compare(base.size() - std::strlen(suffix), std::string::npos, suffix) == 0) {
            base.erase(base.size() - std::strlen(suffix));
            break;
        }
    std::string spoken;
    // A capital starts a new word, except at the very beginning where no space is wanted. The
    // casts to unsigned char are needed because the character functions are undefined for negative
    // values, which a plain char can have.
    for (char c : base) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (!spoken.empty()) spoken += ' ';
            spoken += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            spoken += c;
        }
    }
    return spoken;
}

}  // namespace

// The scene comes from the input script, so the taps and everything read back belong to the same
// scene.
ScriptedPlayer::ScriptedPlayer(Platform::InputScript& input, std::ostream& out, AutoplaySettings settings)
    : _input(input), _scene(input.GetScene()), _out(out), _settings(settings) {}

// Returns 0 when the loop and the goal are done and 1 when the player got stuck. Other exceptions
// pass through on purpose: RunAutoplay's frame callback throws its own type out of a frame and
// catches it outside this call.
int ScriptedPlayer::Play() {
    // Has to be set before the first Frame, which compares the game time with it. The limit counts
    // from the moment play starts, not from the start of the scene.
    _deadline = Now() + _settings.timeLimitSeconds;
    try {
        // A player sees the first frame before touching anything.
        Frame();
        PlayLoop();
        if (!_settings.goalKind.empty()) PlayGoal();
    } catch (const Stuck& stuck) {
        Say("stuck: " + stuck.step);
        return 1;
    }
    return 0;
}

// What the player does at a station the tutorial points at, by what the station is: the first
// row that fits plays. A step whose work is already done (a plant harvested this loop, a sliced
// fruit already in hand) passes.
const ScriptedPlayer::Row ScriptedPlayer::kRows[] = {
    {"plant", &ScriptedPlayer::FitsPlanting, &ScriptedPlayer::PlantAt},
    {"planted already", &ScriptedPlayer::FitsPlantedWithSeedling, &ScriptedPlayer::KeepSeedlingAt},
    {"harvest", &ScriptedPlayer::FitsHarvest, &ScriptedPlayer::HarvestAt},
    {"take", &ScriptedPlayer::FitsBox, &ScriptedPlayer::TakeAt},
    {"slice", &ScriptedPlayer::FitsSlicer, &ScriptedPlayer::SliceAt},
    {"pot", &ScriptedPlayer::FitsPot, &ScriptedPlayer::PotAt},
    {"experiment", &ScriptedPlayer::FitsTable, &ScriptedPlayer::ExperimentAt},
};

// The shop comes first because AfterHarvest decides on the walking speed upgrade by the price read
// there, and the first harvest may come with the first tutorial target. The two records cleared
// here hold addresses of plants and fruits, and they say what is already done in this loop.
void ScriptedPlayer::PlayLoop() {
    // Sampled before anything is played, since the hint goes away with the last step. On a farm
    // whose tutorial is finished it is false, and the wait for the hint to go and the "tutorial
    // finished" line are both left out.
    _tutorialSeen = HintShown();
    _harvested.clear();
    _tookFrom.clear();
    LookAtShop();
    // The first-run tutorial's order, its steps read from the farm (also once it is finished:
    // the loop is the same); then every plant not harvested yet, the nearest first.
    for (const std::string& target : TutorialTargets())
        PlayAt(target);
    if (_tutorialSeen) {
        // The last step done, the hint goes away for good.
        WaitFor([&] { return !HintShown(); }, 2.0, "finish the tutorial: its hint still shows");
        Say("tutorial finished");
    }
    // Ends because Harvest either enters the plant in _harvested, which NextUnharvested skips, or
    // throws.
    while (PlantView* plant = NextUnharvested())
        Harvest(*plant);
}

// The targets are copied in the order of the steps, and a step without a target is left out. With
// no guide on the farm the list is empty, and PlayLoop goes straight on to harvesting.
std::vector<std::string> ScriptedPlayer::TutorialTargets() const {
    std::vector<std::string> targets;
    auto* guide = _scene.FindComponent<Game::Tutorial::TutorialGuide>(true);
    const Game::Tutorial::TutorialSteps* steps = guide ? guide->Steps() : nullptr;
    if (!steps) return targets;
    for (const Game::Tutorial::TutorialStep& step : steps->Steps())
        if (!step.target.empty()) targets.push_back(step.target);
    return targets;
}

// Finds the station by its path and hands it to the first row of kRows whose test fits.
void ScriptedPlayer::PlayAt(const std::string& target) {
    _step = "play at " + target;
    Platform::SceneObject& station = Require(target, _step);
    // The order of the rows matters: a bed with a tree in it fits both "planted already" and
    // "harvest", and it is the earlier row that keeps a player with a seedling in hand from
    // harvesting instead.
    for (const Row& row : kRows)
        if ((this->*row.fits)(station)) {
            _step = std::string(row.name) + " at " + target;
            (this->*row.play)(station);
            return;
        }
    // Reached by a station that has none of the components the rows look for.
    throw Stuck{_step + ": nothing to do there"};
}

// Buys walking speed at most once for each player object, as soon as the coins on the screen cover
// the price. An unreadable balance is -1, below any positive price, so it never leads to a
// purchase.
void ScriptedPlayer::AfterHarvest() {
    if (_bought || _shop.price <= 0 || _shop.atTop) return;
    int coins = Balance();
    if (coins >= _shop.price) Buy();
}

// The box has to be active, more than half opaque and hold text. A hint that is fading out
// therefore counts as gone from half its opacity on, before the object is switched off.
bool ScriptedPlayer::HintShown() const {
    // The hint box at the top of the screen, with something written in it.
    Platform::SceneObject* hint = _scene.Find("Canvas/TutorialOverlay/Hint");
    Platform::SceneObject* text = hint ? hint->FindChild("Text") : nullptr;
    auto* label = text ? text->GetComponent<Platform::TextLabel>() : nullptr;
    return label && hint->ActiveInHierarchy() && Platform::UiGroup::EffectiveAlpha(*hint) > 0.5f &&
           !label->Text().empty();
}

// Reads the coins from the label, as a player would, and gives -1 when there is no label or no
// number in it. The parse stops at the first character after the digits, so this relies on the
// amount being written without separators.
int ScriptedPlayer::Balance() const {
    Platform::SceneObject* amount = _scene.Find("Canvas/CoinBalance/Amount");
    auto* label = amount ? amount->GetComponent<Platform::TextLabel>() : nullptr;
    if (!label || label->Text().empty()) return -1;
    try {
        return std::stoi(label->Text());
    } catch (const std::exception&) {
        return -1;
    }
}

// Taps the cart and gives back the panel, never null: if it isn't fully shown within a second of
// game time, this throws.
Platform::SceneObject* ScriptedPlayer::OpenShop(const std::string& step) {
    Platform::SceneObject& cart = Require("Canvas/ShopOverlay/Cart", step);
    auto* button = cart.GetComponent<Platform::Button>();
    if (!button || !_input.Tap(*button)) throw Stuck{step + ": the cart didn't take the tap"};
    // Looked up again on every check of the wait, so a panel that is only created by the tap is
    // found as well.
    Platform::SceneObject* panel = nullptr;
    WaitFor([&] { return (panel = ShownPanel("Panel", "Canvas/ShopOverlay")) != nullptr; }, 1.0,
            step + ": the shop didn't open");
    return panel;
}

void ScriptedPlayer::CloseShop(Platform::SceneObject& panel, const std::string& step) {
    Platform::SceneObject* close = panel.FindChild("Card/Close");
    auto* button = close ? close->GetComponent<Platform::Button>() : nullptr;
    if (!button || !_input.Tap(*button)) throw Stuck{step + ": the shop's close button didn't take the tap"};
    WaitFor([&] { return ShownPanel("Panel", "Canvas/ShopOverlay") == nullptr; }, 1.0,
            step + ": the shop didn't close");
}

// The parent also needs a "Buy" child, which leaves out a "Title" label that belongs to something
// other than a row for sale.
std::vector<Platform::SceneObject*> ScriptedPlayer::AllRows(Platform::SceneObject& panel) const {
    // A row is what holds a title label: its parent.
    std::vector<Platform::SceneObject*> rows;
    for (auto* label : panel.GetComponentsInChildren<Platform::LocalizedLabel>())
        if (label->Owner().Name() == "Title")
            if (Platform::Transform* row = label->Owner().GetTransform().Parent())
                if (row->Owner().FindChild("Buy")) rows.push_back(&row->Owner());
    return rows;
}

// A positive count pushes the thumb up and brings later rows into view, a negative one goes back
// towards the top. Without a list it does nothing, and SweepRows then sees unchanged rows and
// stops.
void ScriptedPlayer::DragRows(Platform::SceneObject& panel, float rows) {
    // A thumb on the list's left part, clear of the buy buttons, drags by half the list's
    // height a row (two rows show at a time); let go, the list settles on a whole row.
    Platform::SceneObject* list = panel.FindChild("Card/Rows");
    auto* view = list ? list->GetComponent<Platform::RectTransform>() : nullptr;
    if (!view) return;
    auto corners = view->WorldCorners();
    float height = corners[1].y - corners[0].y;
    // In a list 400 high, one row gives 200: the thumb starts 80 above the lower edge and ends 280
    // above it. Minus two rows gives -400: it starts 80 below the upper edge and ends 80 beneath
    // the lower one.
    float by = 0.5f * height * rows;
    glm::vec2 at(corners[0].x + 0.1f * (corners[2].x - corners[0].x),
                 by > 0.0f ? corners[0].y + 0.2f * height : corners[1].y - 0.2f * height);
    auto& fingers = Platform::PointerInput::Of(_scene);
    fingers.Press(kDragFinger, at);
    Frame();
    // The way is split into six moves with a frame after each, so the list sees a drag in progress
    // rather than one jump.
    for (int i = 1; i <= 6; ++i) {
        fingers.Move(kDragFinger, at + glm::vec2(0.0f, by * static_cast<float>(i) / 6.0f));
        Frame();
    }
    fingers.Release(kDragFinger, at + glm::vec2(0.0f, by));
    // Gives the list time to settle before the caller reads which rows it shows.
    for (int i = 0; i < 6; ++i)
        Frame();
}

// Calls visit for the rows in view, then from the top of the list to its end, until visit returns
// true. A row can be visited several times, so visit has to cope with repeats. On true the list
// stays where it is, with the accepted row in view, which BuyRow needs to tap its button.
bool ScriptedPlayer::SweepRows(Platform::SceneObject& panel,
                               const std::function<bool(Platform::SceneObject& row)>& visit) {
    // The rows the list shows, from its top to its end: a row half out of view is switched off.
    auto shownKeys = [&] {
        // The keys joined in order serve as a fingerprint of the view: if it is the same before
        // and after a drag, the list has reached its end in that direction.
        std::string keys;
        for (Platform::SceneObject* row : AllRows(panel))
            keys += ReadRow(*row).key + ";";
        return keys;
    };
    auto visitShown = [&] {
        for (Platform::SceneObject* row : AllRows(panel))
            if (visit(*row)) return true;
        return false;
    };
    // The wanted row is often in view already, and then no drag is needed.
    if (visitShown()) return true;
    // Back to the top, two rows at a time. The cap of 20 keeps a list that never settles on the
    // same rows from holding the player here.
    for (int drag = 0; drag < 20; ++drag) {
        std::string before = shownKeys();
        DragRows(panel, -2.0f);
        if (shownKeys() == before) break;
    }
    if (visitShown()) return true;
    // One row a drag while two are in view, so neighbouring views overlap and none is skipped. The
    // visit comes before the test for the end, so whatever the last drag brought in is still
    // looked at.
    for (int drag = 0; drag < 40; ++drag) {
        std::string before = shownKeys();
        DragRows(panel, 1.0f);
        if (visitShown()) return true;
        if (shownKeys() == before) break;
    }
    return false;
}

// Gives the row in view with this text key, or null after the whole list has gone by without it.
// Matching by key keeps it independent of the language shown.
Platform::SceneObject* ScriptedPlayer::RowWithKey(Platform::SceneObject& panel, const std::string& key) {
    Platform::SceneObject* found = nullptr;
    SweepRows(panel, [&](Platform::SceneObject& row) {
        if (ReadRow(row).key != key) return false;
        found = &row;
        return true;
    });
    return found;
}

// Collects what a row shows from its labels. Children that are missing leave their fields at the
// defaults, so a row of another layout gives a partial result rather than a failure.
ScriptedPlayer::ShopRow ScriptedPlayer::ReadRow(Platform::SceneObject& row) const {
    ShopRow read;
    if (Platform::SceneObject* title = row.FindChild("Title")) {
        if (auto* label = title->GetComponent<Platform::LocalizedLabel>()) read.key = label->Key();
        if (auto* text = title->GetComponent<Platform::TextLabel>()) read.title = text->Text();
    }
    if (Platform::SceneObject* level = row.FindChild("Level"))
        if (auto* label = level->GetComponent<Platform::LocalizedLabel>()) {
            // The figure's meaning depends on the label's key: "3" under "shop.level" is an
            // upgrade's level, under "shop.seedling.held" the number in the bag, and under
            // "shop.seedling.locked" the farm level that unlocks the row. Without arguments it is
            // 0.
            int figure = label->Arguments().empty() ? 0 : std::atoi(label->Arguments()[0].c_str());
            if (label->Key() == "shop.level") read.level = figure;
            if (label->Key() == "shop.seedling.held") {
                read.seedling = true;
                read.level = figure;
            }
            if (label->Key() == "shop.seedling.locked") read.lockedUntil = static_cast<unsigned>(figure);
        }
    // A locked seedling shows the locked key in its level label, which doesn't mark it as a
    // seedling. The effect label does.
    if (Platform::SceneObject* effect = row.FindChild("Effect"))
        if (auto* label = effect->GetComponent<Platform::LocalizedLabel>())
            if (label->Key() == "shop.seedling.effect") read.seedling = true;
    Platform::SceneObject* buy = row.FindChild("Buy");
    // Has to come after the level label is read: a locked row may have no active buy button
    // either, and only lockedUntil tells it from an upgrade that has nothing left to buy.
    read.atTop = (!buy || !buy->ActiveInHierarchy()) && read.lockedUntil == 0;
    // Text that isn't a number gives a price of 0, which the buying checks treat as not for sale.
    if (Platform::SceneObject* amount = row.FindChild("Buy/Price/Amount"))
        if (auto* label = amount->GetComponent<Platform::TextLabel>())
            read.price = std::atoi(label->Text().c_str());
    return read;
}

// Reads the whole shop, not just the one row, so the errands of a level goal can later use the
// same list.
void ScriptedPlayer::LookAtShop() {
    const std::string step = "look at the shop";
    ReadShop(step);
    const ShopRow* row = ShownRow(kWalkingSpeedKey);
    if (!row) throw Stuck{step + ": no walking speed upgrade on sale"};
    // A copy, because ReadShop empties and refills the list the pointer leads into.
    _shop = *row;
}

// Opens the shop, records each row once in list order, and closes it again.
void ScriptedPlayer::ReadShop(const std::string& step) {
    _step = step;
    Platform::SceneObject* panel = OpenShop(step);
    // Ends the life of every pointer ShownRow gave out before. Callers look their row up again
    // after a reading.
    _shopRows.clear();
    SweepRows(*panel, [&](Platform::SceneObject& row) {
        ShopRow read = ReadRow(row);
        bool known = false;
        // The sweep passes the same row several times, and the key tells whether it is recorded
        // already.
        for (const ShopRow& seen : _shopRows)
            known = known || seen.key == read.key;
        if (!known) _shopRows.push_back(read);
        // Never accepting a row makes the sweep go through to the end of the list.
        return false;
    });
    _shopStale = false;
    CloseShop(*panel, step);
}

// Searches what the last reading remembered, without opening the shop. The pointer holds until the
// next ReadShop, but BuyRow changes the row behind it. Null when the shop showed no such key.
const ScriptedPlayer::ShopRow* ScriptedPlayer::ShownRow(const std::string& key) const {
    for (const ShopRow& row : _shopRows)
        if (row.key == key) return &row;
    return nullptr;
}

// Buys one of whatever the row sells and returns the row as it stands afterwards. The caller is
// expected to have checked the price: a purchase the game declines only shows here as a level that
// doesn't rise within a second.
ScriptedPlayer::ShopRow ScriptedPlayer::BuyRow(const std::string& key, const std::string& step) {
    _step = step;
    Platform::SceneObject* panel = OpenShop(step);
    Platform::SceneObject* row = RowWithKey(*panel, key);
    if (!row) throw Stuck{step + ": the shop has no such row"};
    // Kept to compare with: the purchase counts as made when the figure rises above this one.
    ShopRow before = ReadRow(*row);
    Platform::SceneObject* buy = row->FindChild("Buy");
    auto* button = buy ? buy->GetComponent<Platform::Button>() : nullptr;
    if (!button || !buy->ActiveInHierarchy() || !_input.Tap(*button))
        throw Stuck{step + ": the buy button didn't take the tap"};
    // An upgrade's level goes up; a seedling's count in the bag does.
    WaitFor([&] { return ReadRow(*row).level > before.level; }, 1.0,
            step + (before.seedling ? ": nothing went into the bag" : ": the level didn't go up"));
    // Read again once the level has moved, since price and top mark may have changed with it. The
    // remembered list takes the new state too, so later checks don't need to reopen the shop.
    ShopRow after = ReadRow(*row);
    for (ShopRow& shown : _shopRows)
        if (shown.key == key) shown = after;
    CloseShop(*panel, step);
    return after;
}

// The old price is put aside first, because _shop is then replaced by the row after the purchase,
// which shows what the next level costs.
void ScriptedPlayer::Buy() {
    const std::string step = "buy walking speed";
    int price = _shop.price;
    _shop = BuyRow(kWalkingSpeedKey, step);
    _bought = true;
    Say("bought walking speed level " + std::to_string(_shop.level) + ": " + std::to_string(price) +
        " coins");
}

// WalkTo returns once the station's button shows, so the tap has something to land on.
void ScriptedPlayer::UseStation(Platform::SceneObject& station, const std::string& step) {
    _step = step;
    WalkTo(station, step);
    TapStation(station, step);
}

// Both waits are needed. The joystick is still there in the frame of the tap, so waiting only for
// its return would be over before the scene had begun. What the scene led to is for the caller to
// check, by what is then in hand.
void ScriptedPlayer::UseStaged(Platform::SceneObject& station, const std::string& step) {
    UseStation(station, step);
    // A staged scene takes the joystick and the buttons away until it is over.
    WaitFor([&] { return !JoystickShown(); }, 1.0, step + ": nothing started");
    WaitFor([&] { return JoystickShown(); }, 60.0, step + ": the scene didn't end");
}

// Starts without walking or tapping: the stirring panel has to appear by itself within 5 s. Ends
// with the pipette in hand and the stick let go, or throws after 60 s.
void ScriptedPlayer::Stir(const std::string& step) {
    _step = step;
    // The pot's panel brings a joystick of its own; stir it clockwise until a pipette is handed
    // over. Clockwise on screen runs from top right to bottom right: the angle goes down.
    Platform::Joystick* stick = nullptr;
    WaitFor([&] { return (stick = PanelJoystick()) != nullptr; }, 5.0, step + ": no stirring panel");
    // Starts at 45 degrees, the top right, and later goes down by 15 degrees a frame, so a full
    // turn takes 24 frames.
    float angle = 0.25f * 3.14159265f;
    _input.GrabJoystick(*stick, {std::cos(angle), std::sin(angle)});
    double until = Now() + 60.0;
    while (!HoldsPipette()) {
        if (Now() > until) {
            // Let go before throwing, so the finger isn't left on the stick.
            _input.ReleaseJoystick();
            throw Stuck{step + ": no pipette handed over"};
        }
        // The panel can be gone before the pipette arrives. The stick is then left alone while
        // frames go on until the hand holds it.
        if (PanelJoystick()) {
            angle -= 2.0f * 3.14159265f / 24.0f;
            _input.MoveJoystick({0.9f * std::cos(angle), 0.9f * std::sin(angle)});
        }
        Frame();
    }
    _input.ReleaseJoystick();
}

// Asks only whether the bed is empty. Whether there is a seedling to put in it is left to PlantAt,
// which gets stuck with a message of its own when there isn't.
bool ScriptedPlayer::FitsPlanting(Platform::SceneObject& station) {
    auto* slot = station.GetComponent<PlantSlot>();
    return slot && !slot->CurrentView();
}

// On a kept farm the bed may hold the tree of an earlier run when a new seedling is won.
bool ScriptedPlayer::FitsPlantedWithSeedling(Platform::SceneObject& station) {
    auto* slot = station.GetComponent<PlantSlot>();
    return slot && slot->CurrentView() && HoldsSeedling();
}

// Also true for a bed with a plant in it, which is why this row comes after the two about
// planting.
bool ScriptedPlayer::FitsHarvest(Platform::SceneObject& station) {
    return PlantOf(station) != nullptr;
}

// This test and the three after it go by the station's component alone. Whether the hand holds the
// right thing is for the matching play method to decide.
bool ScriptedPlayer::FitsBox(Platform::SceneObject& station) {
    return station.GetComponent<FruitBox>() != nullptr;
}

bool ScriptedPlayer::FitsSlicer(Platform::SceneObject& station) {
    return station.GetComponent<SlicingMachine>() != nullptr;
}

bool ScriptedPlayer::FitsPot(Platform::SceneObject& station) {
    return station.GetComponent<PotController>() != nullptr;
}

bool ScriptedPlayer::FitsTable(Platform::SceneObject& station) {
    return station.GetComponent<Experemental>() != nullptr;
}

// A target may be the plant itself or the bed it stands in, and both lead to the same plant. Null
// for an empty bed and for anything else.
ScriptedPlayer::PlantView* ScriptedPlayer::PlantOf(Platform::SceneObject& station) {
    if (auto* plant = station.GetComponent<PlantView>()) return plant;
    auto* slot = station.GetComponent<PlantSlot>();
    return slot ? slot->CurrentView() : nullptr;
}

// Plants the seedling won earlier, which has to be in hand on arrival.
void ScriptedPlayer::PlantAt(Platform::SceneObject& station) {
    const std::string step = "plant the seedling";
    _step = step;
    if (!HoldsSeedling()) throw Stuck{step + ": no seedling in hand"};
    UseStation(station, step);
    // Planting is over once the hand is empty, and only then is it worth asking the bed what grows
    // in it.
    WaitFor([&] { return !HoldsSomething(); }, 2.0, step + ": still in hand");
    PlantView* plant = station.GetComponent<PlantSlot>()->CurrentView();
    if (!plant) throw Stuck{step + ": nothing grows in the slot"};
    Say("planted " + Spoken(plant->Owner().Name()));
}

// FitsPlantedWithSeedling has made sure that the bed and its plant exist, so neither is checked
// again here.
void ScriptedPlayer::KeepSeedlingAt(Platform::SceneObject& station) {
    // The seedling stays in hand.
    Say(Spoken(station.GetComponent<PlantSlot>()->CurrentView()->Owner().Name()) + " already planted");
}

void ScriptedPlayer::HarvestAt(Platform::SceneObject& station) {
    PlantView* plant = PlantOf(station);
    // A bed and the plant in it can both be targets, and without this the second would wait for
    // the regrowth and harvest again.
    if (_harvested.count(plant)) return;  // done already this loop
    Harvest(*plant);
}

// Sliced fruit, or fruit from another box, doesn't count as done. TakeFrom then empties the hand
// into the pot before it takes a new one.
void ScriptedPlayer::TakeAt(Platform::SceneObject& station) {
    // An unrefined fruit from this box in hand already: done.
    if (Platform::SceneObject* held = Held())
        if (auto* fruit = held->GetComponent<FruitView>();
            fruit && !fruit->isRefine && FromBox(*held, station))
            return;
    TakeFrom(station);
}

// Gets a suitable fruit first if there is none in hand, then runs the machine and checks that the
// result is sliced.
void ScriptedPlayer::SliceAt(Platform::SceneObject& station) {
    const std::string step = "slice";
    auto& machine = *station.GetComponent<SlicingMachine>();
    if (HoldsFruit(true)) return;  // sliced already
    // An unrefined fruit of the machine's kind: from a box that shows one, the nearest first.
    auto fits = [&](const FruitView& fruit) {
        return !fruit.isRefine && fruit.FruitRefineType == machine.FruitRefineType;
    };
    Platform::SceneObject* held = Held();
    auto* fruit = held ? held->GetComponent<FruitView>() : nullptr;
    // A fruit in hand that the machine doesn't take isn't lost track of: TakeFrom puts it in the
    // pot before taking the right one.
    if (!fruit || !fits(*fruit)) {
        Platform::SceneObject* box = NearestBox(fits);
        if (!box) throw Stuck{step + ": no fruit for the slicing machine in any box"};
        TakeFrom(*box);
        // The hand holds another object now, so the pointer from before has to be replaced.
        held = Held();
    }
    // Named before the machine runs, so the messages keep the fruit's name whatever object the
    // hand holds afterwards.
    std::string what = Spoken(held->Name());
    UseStaged(station, "slice the " + what);
    if (!HoldsFruit(true)) throw Stuck{"slice the " + what + ": no sliced " + what + " in hand"};
    Say("sliced " + what);
}

// The same station serves two steps, told apart by the hand: with any fruit, sliced or not, it
// goes in, and with nothing the pot is stirred.
void ScriptedPlayer::PotAt(Platform::SceneObject& station) {
    if (HoldsFruit(false)) {
        PutInPot(station);
        return;
    }
    if (HoldsPipette()) return;  // stirred already
    Stir("stir the pot");
    Say("stirred: pipette in hand");
}

// One try only: if the scene ends without a seedling, the run is stuck.
void ScriptedPlayer::ExperimentAt(Platform::SceneObject& station) {
    const std::string step = "experiment";
    if (HoldsSeedling()) return;  // won already
    if (!HoldsPipette()) throw Stuck{step + ": no pipette in hand"};
    UseStaged(station, step);
    if (!HoldsSeedling()) throw Stuck{step + ": no seedling won"};
    Say("experiment won: " + Spoken(Held()->Name()));
}

void ScriptedPlayer::PutInPot(Platform::SceneObject& pot) {
    // Read while the fruit is still in hand, since afterwards HeldFruitName would say "nothing".
    std::string what = HeldFruitName();
    std::string step = "put the " + what + " in the pot";
    UseStation(pot, step);
    WaitFor([&] { return !HoldsSomething(); }, 2.0, step + ": still in hand");
    Say(what + " in the pot");
}

// Does nothing with an empty hand. A pipette or a seedling can't be put away and gets the player
// stuck. Walking to the pot changes _step, so a caller with more to do sets its own step again
// afterwards.
void ScriptedPlayer::FreeHand(const std::string& step) {
    if (!HoldsSomething()) return;
    // A fruit goes into the pot, the one station that takes any.
    if (!HoldsFruit(false)) throw Stuck{step + ": the hand is full"};
    auto* pot = _scene.FindComponent<PotController>();
    if (!pot) throw Stuck{step + ": the hand is full and there is no pot"};
    PutInPot(pot->Owner());
}

// The sliced mark is put in front, as in "sliced orange".
std::string ScriptedPlayer::HeldFruitName() const {
    Platform::SceneObject* held = Held();
    auto* fruit = held ? held->GetComponent<FruitView>() : nullptr;
    if (!fruit) return "nothing";
    return (fruit->isRefine ? "sliced " : "") + Spoken(held->Name());
}

// Compares by identity against what TakeFrom recorded. Kind alone wouldn't do, as two boxes can
// hold the same fruit.
bool ScriptedPlayer::FromBox(const Platform::SceneObject& fruit, const Platform::SceneObject& box) const {
    auto found = _tookFrom.find(&fruit);
    return found != _tookFrom.end() && found->second == &box;
}

// Distance is the straight line over the ground, not the length of the route. Null when no box
// holds a fruit that fits.
Platform::SceneObject* ScriptedPlayer::NearestBox(const std::function<bool(const FruitView&)>& fits) const {
    Platform::SceneObject* nearest = nullptr;
    float best = 0.0f;
    glm::vec3 here = Flat(CharacterPosition());
    for (auto* box : Stations<FruitBox>()) {
        bool holds = false;
        // An entry can be empty, so each is checked before it is tested. One fitting fruit is
        // enough.
        for (const auto& fruit : box->InBoxFruits)
            if (fruit.Get() && fits(*fruit.Get())) holds = true;
        float distance = glm::length(Flat(box->Owner().GetTransform().Position()) - here);
        // The first box that holds one is taken whatever its distance, because best is no real
        // distance until then. On a tie the earlier box stays.
        if (holds && (!nearest || distance < best)) {
            nearest = &box->Owner();
            best = distance;
        }
    }
    return nearest;
}

// Chosen afresh from where the character stands, so the round goes from each plant to the next
// nearest.
ScriptedPlayer::PlantView* ScriptedPlayer::NextUnharvested() const {
    PlantView* nearest = nullptr;
    float best = 0.0f;
    glm::vec3 here = Flat(CharacterPosition());
    for (auto* plant : Stations<PlantView>()) {
        // A plant without a bed is passed over because Harvest finds its fruit box through the
        // bed.
        if (_harvested.count(plant) || !plant->CurrentSlot()) continue;
        float distance = glm::length(Flat(plant->Owner().GetTransform().Position()) - here);
        if (!nearest || distance < best) {
            nearest = plant;
            best = distance;
        }
    }
    return nearest;
}

// ---- goals after the tutorial --------------------------------------------------------------

// What the long run plays for, one row per kind of goal: how far it has come, and one step.
const ScriptedPlayer::Goal ScriptedPlayer::kGoals[] = {
    {"orders", &ScriptedPlayer::OrdersFilled, &ScriptedPlayer::FillOrders},
    {"level", &ScriptedPlayer::Level, &ScriptedPlayer::TowardsLevel},
};

// The same table drives PlayGoal, so a kind accepted here can also be played. The match is exact,
// including case.
bool ScriptedPlayer::KnowsGoal(const std::string& kind) {
    for (const Goal& goal : kGoals)
        if (kind == goal.kind) return true;
    return false;
}

// Gives "orders:N, level:N" for the usage message, built from the table so that a new row appears
// in it by itself.
std::string ScriptedPlayer::GoalKinds() {
    std::string kinds;
    for (const Goal& goal : kGoals)
        kinds += (kinds.empty() ? "" : ", ") + std::string(goal.kind) + ":N";
    return kinds;
}

// Asks for progress before every step, so a goal already met takes none. The loop has no limit of
// its own: a step has to play frames or throw, because the time limit is checked only in Frame.
void ScriptedPlayer::PlayGoal() {
    const Goal* goal = nullptr;
    for (const Goal& row : kGoals)
        if (_settings.goalKind == row.kind) goal = &row;
    if (!goal) throw Stuck{"play for " + _settings.goalKind + ": no such goal"};
    const std::string name = _settings.goalKind + ":" + std::to_string(_settings.goalCount);
    while ((this->*goal->progress)() < _settings.goalCount)
        (this->*goal->step)();
    Say("goal " + name + " met");
}

Platform::SceneObject& ScriptedPlayer::Board(const std::string& step) const {
    auto* board = _scene.FindComponent<Orchardly::Game::Orders::OrderBoard>();
    if (!board) throw Stuck{step + ": the farm has no order board"};
    return board->Owner();
}

// The pointer is compared, never read. A picture that no plant in the scene bears gives null, and
// ReadOrders then drops that item, since the player couldn't grow it.
const Internal::Scripts::Fruit::FruitCreator* ScriptedPlayer::KindShown(const void* sprite) const {
    // The fruit the farm's plants bear, known by their pictures.
    for (auto* plant : Stations<PlantView>())
        if (auto* minigame = plant->Minigame())
            if (const FruitView* fruit = minigame->GetFruitTemplate().Get())
                if (const auto* kind = fruit->GetFruitCreator(); kind && kind->ViewSprite() == sprite)
                    return kind;
    return nullptr;
}

// Lists what is still missing, in the order of the board: up to three items in each of three
// orders. FillOrders works through the list from the front, so this order is also the priority.
std::vector<ScriptedPlayer::Need> ScriptedPlayer::ReadOrders(Platform::SceneObject& panel) const {
    std::vector<Need> needs;
    for (int r = 1; r <= 3; ++r) {
        Platform::SceneObject* items = panel.FindChild("Card/Order" + std::to_string(r) + "/Items");
        if (!items) continue;
        for (int k = 1; k <= 3; ++k) {
            Platform::SceneObject* cell = items->FindChild("Item" + std::to_string(k));
            if (!cell || !cell->ActiveInHierarchy()) continue;
            Need need;
            if (Platform::SceneObject* icon = cell->FindChild("Icon"))
                if (auto* image = icon->GetComponent<Platform::Image>())
                    need.fruit = KindShown(image->Sprite());
            Platform::SceneObject* count = cell->FindChild("Count");
            auto* label = count ? count->GetComponent<Platform::TextLabel>() : nullptr;
            int delivered = 0, asked = 0;
            // "1/3" means one delivered of three asked, so two are missing. Both figures have to
            // be read for the result to count.
            if (label && std::sscanf(label->Text().c_str(), "%d/%d", &delivered, &asked) == 2)
                need.missing = asked - delivered;
            Platform::SceneObject* sliced = cell->FindChild("Sliced");
            need.sliced = sliced && sliced->ActiveInHierarchy();
            // An item that is complete, such as "3/3", or that no plant here bears is left out.
            if (need.fruit && need.missing > 0) needs.push_back(need);
        }
    }
    return needs;
}

// One visit does both jobs: a fruit in hand is delivered by the tap itself, and the orders are
// read from the panel that opens. It ends with the panel closed and _needs up to date.
void ScriptedPlayer::UseBoard(const std::string& step) {
    _step = step;
    Platform::SceneObject& board = Board(step);
    // Taken before the tap, which may empty the hand. It stays empty when there is no fruit to
    // deliver, and then no message is expected from the board.
    std::string held = HoldsFruit(false) ? HeldFruitName() : std::string();
    UseStation(board, step);
    Platform::SceneObject* panel = nullptr;
    WaitFor([&] { return (panel = ShownPanel("Panel", "Canvas/OrderBoardPanel")) != nullptr; }, 1.0,
            step + ": the board's panel didn't open");
    Frame();
    if (!held.empty()) {
        Platform::SceneObject* message = panel->FindChild("Card/Message");
        auto* label = message ? message->GetComponent<Platform::LocalizedLabel>() : nullptr;
        // The outcome is told by the text's key, so it works in every language. Both "delivered"
        // and "filled" mean the fruit was accepted, and "filled" adds that it completed an order.
        const std::string key = label ? label->Key() : std::string();
        if (key == "orders.refused") throw Stuck{step + ": the board refused the " + held};
        if (key != "orders.delivered" && key != "orders.filled")
            throw Stuck{step + ": the board said nothing of the " + held};
        Say("delivered " + held);
        if (key == "orders.filled") {
            ++_ordersFilled;
            // The message's own arguments give the pay, coins first and experience second. A
            // missing one is said as "?".
            const auto& pay = label->Arguments();
            Say("filled order " + std::to_string(_ordersFilled) + ": +" + (pay.size() > 0 ? pay[0] : "?") +
                " coins, +" + (pay.size() > 1 ? pay[1] : "?") + " experience");
        }
    }
    // Read after the delivery, so the fruit just handed over is already counted.
    _needs = ReadOrders(*panel);
    _boardRead = true;
    // A player takes a moment to read the orders before closing the panel.
    for (double until = Now() + kReadSeconds; Now() < until;)
        Frame();
    if (!TapNamed(*panel, "Card/Close")) throw Stuck{step + ": the board's close button didn't take the tap"};
    WaitFor([&] { return ShownPanel("Panel", "Canvas/OrderBoardPanel") == nullptr; }, 1.0,
            step + ": the board's panel didn't close");
}

// Takes one whole fruit of the needed kind and slices it if the order wants it so. False means
// that no box holds one, and nothing has been done. True leaves the piece in hand for the next
// call of FillOrders to deliver.
bool ScriptedPlayer::Fetch(const Need& need) {
    auto whole = [&](const FruitView& fruit) {
        return !fruit.isRefine && fruit.GetFruitCreator() == need.fruit;
    };
    Platform::SceneObject* box = NearestBox(whole);
    if (!box) return false;
    TakeFrom(*box);
    if (need.sliced) {
        auto* machine = _scene.FindComponent<SlicingMachine>();
        // Kept from before the slicing, for the messages after it.
        std::string fruit = Spoken(Held()->Name());
        if (!machine) throw Stuck{"slice the " + fruit + ": no slicing machine"};
        UseStaged(machine->Owner(), "slice the " + fruit);
        if (!HoldsFruit(true)) throw Stuck{"slice the " + fruit + ": no sliced " + fruit + " in hand"};
        Say("sliced " + fruit);
    }
    return true;
}

// Does one thing a call and picks it from the hand and _needs. A typical run reads the board,
// fetches a fruit on the second call, and on the third delivers it and reads the board again, so
// _needs is never counted down here.
void ScriptedPlayer::FillOrders() {
    // A fruit in hand goes to the board; with nothing, the board's orders say what to fetch.
    if (HoldsFruit(false) || !_boardRead) {
        UseBoard(HoldsFruit(false) ? "deliver the " + HeldFruitName() : std::string("read the orders"));
        return;
    }
    // A pipette or a seedling would block every further step, since the board gets only fruit.
    if (HoldsSomething()) throw Stuck{"fill the orders: the hand holds nothing the board takes"};
    // What a box holds first, in the orders' order; else harvest a plant that bears it.
    for (const Need& need : _needs)
        if (Fetch(need)) return;
    for (const Need& need : _needs)
        for (auto* plant : Stations<PlantView>()) {
            auto* minigame = plant->Minigame();
            const FruitView* fruit = minigame ? minigame->GetFruitTemplate().Get() : nullptr;
            if (plant->CurrentSlot() && fruit && fruit->GetFruitCreator() == need.fruit) {
                // Plants harvested before are allowed here, as Harvest waits for the regrowth. The
                // fruit lands in a box, where the next call's Fetch finds it.
                Harvest(*plant);
                return;
            }
        }
    // Every slot waits for its next order (or nothing asked grows): a player looks again soon.
    _step = "wait for new orders";
    double until = Now() + 3.0;
    while (Now() < until)
        Frame();
    // Makes the next call go back to the board instead of working from the old list.
    _boardRead = false;
}

// ---- a farm level ----------------------------------------------------------------------------

// On the way to a level, in order: a bed, a seedling of a plant the farm hasn't got, planted in
// that bed from the bag and harvested, then an upgrade. Orders fill the time between.
const ScriptedPlayer::Errand ScriptedPlayer::kErrands[] = {
    {"buy a bed", "shop.upgrade.extra_beds", &ScriptedPlayer::ReadyToBuy, &ScriptedPlayer::BuyUpgrade},
    {"buy a seedling of a new plant", "", &ScriptedPlayer::ReadyForSeedling, &ScriptedPlayer::BuySeedling},
    {"plant the new seedling", "", &ScriptedPlayer::ReadyToPlant, &ScriptedPlayer::PlantFromBag},
    {"harvest the new plant", "", &ScriptedPlayer::ReadyToHarvestNew, &ScriptedPlayer::HarvestNew},
    {"buy faster regrowth", "shop.upgrade.regrowth", &ScriptedPlayer::ReadyToBuy,
     &ScriptedPlayer::BuyUpgrade},
};

// Read from the badge, and 0 when the badge is missing or shows another text. To the goal's loop,
// 0 means not there yet.
int ScriptedPlayer::Level() const {
    Platform::SceneObject* badge = _scene.Find("Canvas/LevelBadge/Label");
    auto* label = badge ? badge->GetComponent<Platform::LocalizedLabel>() : nullptr;
    if (!label || label->Key() != "progress.level" || label->Arguments().empty()) return 0;
    return std::atoi(label->Arguments()[0].c_str());
}

// The first level seen is only recorded, since the farm may start at any. From 2 to 3, for
// example, it says "level 3", waits 1.5 s and marks the shop's list as out of date, because a
// level can unlock rows.
void ScriptedPlayer::NoticeLevel() {
    int level = Level();
    if (level <= _levelSeen) return;
    if (_levelSeen > 0) {
        Say("level " + std::to_string(level));
        // A player reads the notice of what the level unlocked, then finds it in the shop.
        for (double until = Now() + kReadSeconds * 3.0; Now() < until;)
            Frame();
        _shopStale = true;
    }
    _levelSeen = level;
}

// Runs the errands strictly in table order, one at most in a call. While the next one isn't ready,
// an order step earns the coins and experience for it, and after the last one only orders remain.
void ScriptedPlayer::TowardsLevel() {
    NoticeLevel();
    // The line under the HUD says when the farm is at its top level: no goal beyond it.
    Platform::SceneObject* line = _scene.Find("Canvas/NextGoal/Text");
    auto* said = line ? line->GetComponent<Platform::LocalizedLabel>() : nullptr;
    if (said && said->Key() == "progress.top" && line->ActiveInHierarchy())
        throw Stuck{"reach level " + std::to_string(_settings.goalCount) + ": level " +
                    std::to_string(Level()) + " is the farm's top level"};
    if (_errand < std::size(kErrands)) {
        const Errand& errand = kErrands[_errand];
        _step = std::string(errand.name) + ": waiting for it";
        // Comes before the readiness test, which goes by the remembered rows and would otherwise
        // still see them locked.
        if (_shopStale) ReadShop("look at the shop");
        if ((this->*errand.ready)(errand)) {
            _step = errand.name;
            (this->*errand.play)(errand);
            // Moved on only after the errand has returned, so no errand is counted that got stuck
            // halfway.
            ++_errand;
            NoticeLevel();
            return;
        }
    }
    FillOrders();
    NoticeLevel();
}

// Decides from the remembered row without a walk to the shop, and opens it only when the farm has
// reached the level the row was locked until. A row locked until 4 is thus ignored at level 3 and
// read again at 4.
bool ScriptedPlayer::ReadyToBuy(const Errand& errand) {
    const ShopRow* row = ShownRow(errand.what);
    if (!row || row->atTop) return false;
    if (row->lockedUntil != 0) {
        if (Level() < static_cast<int>(row->lockedUntil)) return false;
        // Unlocked since the shop was read: its price shows now.
        ReadShop("look at the shop");
        // The reading replaced the list, so the old pointer can't be used any more.
        row = ShownRow(errand.what);
        if (!row || row->lockedUntil != 0) return false;
    }
    // A price of 0 means none was shown. An unreadable balance is -1 and fails the comparison.
    return row->price > 0 && Balance() >= row->price;
}

void ScriptedPlayer::BuyUpgrade(const Errand& errand) {
    const ShopRow* row = ShownRow(errand.what);
    // Copied out before BuyRow, which overwrites this very row with the next level's price.
    int price = row ? row->price : 0;
    ShopRow bought = BuyRow(errand.what, errand.name);
    Say("bought " + bought.title + " level " + std::to_string(bought.level) + ": " + std::to_string(price) +
        " coins");
    // The shop's beds are bought in their order: the first is ExtraSlot1.
    if (std::string(errand.what) == "shop.upgrade.extra_beds") {
        // The upgrade's level doubles as the bed's number, so level 2 makes the new bed
        // "ExtraSlot2". PlantFromBag and HarvestNew find the bed by this name.
        _bedsBought = bought.level;
        _newBed = "ExtraSlot" + std::to_string(_bedsBought);
    }
}

// Plants standing in a bed, by spoken name. Several of one kind appear once.
std::set<std::string> ScriptedPlayer::PlantsOnFarm() const {
    std::set<std::string> plants;
    for (auto* plant : Stations<PlantView>())
        if (plant->CurrentSlot()) plants.insert(Spoken(plant->Owner().Name()));
    return plants;
}

// Gives the first seedling in shop order that is unlocked, not in the bag and not growing on the
// farm, or null if there is none.
const ScriptedPlayer::ShopRow* ScriptedPlayer::NewSeedling() const {
    // A seedling's title names its plant ("Cherry tree", "Golden pear"): a plant on the farm
    // is said the same way, or longer ("golden pear tree").
    std::set<std::string> plants = PlantsOnFarm();
    for (const ShopRow& row : _shopRows) {
        if (!row.seedling || row.lockedUntil != 0 || row.level > 0) continue;
        std::string title;
        for (char c : row.title)
            title += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool grows = false;
        // The title has to be the beginning of the plant's name: "golden pear" matches "golden
        // pear tree", so that seedling is passed over.
        for (const std::string& plant : plants)
            if (!title.empty() && plant.rfind(title, 0) == 0) grows = true;
        if (!grows) return &row;
    }
    return nullptr;
}

bool ScriptedPlayer::ReadyForSeedling(const Errand&) {
    const ShopRow* row = NewSeedling();
    return row && row->price > 0 && Balance() >= row->price;
}

// Counts on ReadyForSeedling having just found one, and doesn't test for null again.
void ScriptedPlayer::BuySeedling(const Errand& errand) {
    // A copy, because BuyRow updates the row behind the pointer, and its price is still needed for
    // the message.
    ShopRow wanted = *NewSeedling();
    ShopRow bought = BuyRow(wanted.key, errand.name);
    // PlantFromBag picks the bed's button by this title.
    _newSeedling = bought.title;
    std::string spoken;
    for (char c : bought.title)
        spoken += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Say("bought " + spoken + " seedling: " + std::to_string(wanted.price) + " coins");
}

// The two names are set by the errands before this one, the bed by BuyUpgrade and the seedling by
// BuySeedling.
bool ScriptedPlayer::ReadyToPlant(const Errand&) {
    return !_newBed.empty() && !_newSeedling.empty();
}

// Plants straight from the bag: the thing to walk to and tap is the bed's child for this kind of
// seedling, not the bed itself.
void ScriptedPlayer::PlantFromBag(const Errand& errand) {
    const std::string step = std::string(errand.name) + " at " + _newBed;
    _step = step;
    Platform::SceneObject& bed = Require(_newBed, step);
    auto* slot = bed.GetComponent<PlantSlot>();
    if (!slot) throw Stuck{step + ": " + _newBed + " is no bed"};
    if (slot->CurrentView()) throw Stuck{step + ": the bed isn't empty"};
    // The bed's buttons offer what the bag holds, one a plant kind ("BagCherryTreePlant").
    std::string title;
    for (char c : _newSeedling)
        title += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Platform::SceneObject* bag = nullptr;
    for (Platform::Transform* child : bed.GetTransform().Children()) {
        const std::string& name = child->Owner().Name();
        // "BagCherryTreePlant" loses its first three letters and is said "cherry tree", which has
        // to begin with the title in small letters. The same comparison is used in NewSeedling.
        if (name.rfind("Bag", 0) == 0 && Spoken(name.substr(3)).rfind(title, 0) == 0) bag = &child->Owner();
    }
    if (!bag) throw Stuck{step + ": the bed offers no " + title};
    FreeHand(step);
    // FreeHand may have been to the pot and left its own step behind, which the time limit's
    // message would then name.
    _step = step;
    UseStation(*bag, step);
    // Both are waited for: the plant standing in the bed and the hand free again, so the next
    // errand starts with nothing held.
    WaitFor([&] { return slot->CurrentView() != nullptr && !HoldsSomething(); }, 3.0,
            step + ": nothing grows in the bed");
    Say("planted " + Spoken(slot->CurrentView()->Owner().Name()) + " at " + _newBed);
}

// No waiting is needed here, as Harvest itself waits up to 80 s for the plant's button to take
// taps.
bool ScriptedPlayer::ReadyToHarvestNew(const Errand&) {
    return true;
}

void ScriptedPlayer::HarvestNew(const Errand& errand) {
    Platform::SceneObject& bed = Require(_newBed, errand.name);
    auto* slot = bed.GetComponent<PlantSlot>();
    PlantView* plant = slot ? slot->CurrentView() : nullptr;
    if (!plant) throw Stuck{std::string(errand.name) + ": nothing grows in " + _newBed};
    FreeHand(errand.name);
    Harvest(*plant);
}

// Goes through the whole scene on each call, root by root, so new plants and boxes are found
// without any record to keep. The pointers belong to the scene, and the list is meant for use at
// once.
template <class T>
std::vector<T*> ScriptedPlayer::Stations() const {
    std::vector<T*> found;
    for (Platform::SceneObject* root : _scene.RootObjects())
        for (auto* station : root->GetComponentsInChildren<T>())
            found.push_back(station);
    return found;
}

// Walks to the plant, waits until it is ripe, plays its minigame and counts what arrived in the
// box. A harvest that brings nothing is treated as stuck.
void ScriptedPlayer::Harvest(PlantView& plant) {
    std::string what = Spoken(plant.Owner().Name());
    std::string step = "harvest " + what;
    _step = step;
    // The harvest drops into the crate the plant's slot names.
    ::PlantSlot* slot = plant.CurrentSlot();
    FruitBox* crate = slot ? slot->FruitBox() : nullptr;
    if (!crate) throw Stuck{step + ": the plant's slot has no fruit box"};
    // The box may hold fruit from earlier, so the yield is the difference from this count.
    int before = FruitsIn(crate->Owner());
    // A plant still regrowing shows its countdown: wait until its button takes taps again.
    WalkTo(plant.Owner(), "walk to the " + what);
    WaitFor(
        [&] {
            Platform::Button* button = StationButton(plant.Owner());
            return button && button->Interactable();
        },
        80.0, step + ": the plant is still regrowing");
    TapStation(plant.Owner(), step);
    // Entered as soon as the tap is taken, so PlayLoop won't choose this plant again.
    _harvested.insert(&plant);
    PlayMinigame(step);
    // The box fills 0.5 s a fruit: the harvest is in once the count holds for a second.
    int count = FruitsIn(crate->Owner());
    // Each change starts the second anew. Fruits half a second apart keep the wait going, and it
    // ends one second after the last.
    double steady = Now();
    while (Now() - steady < 1.0) {
        Frame();
        int now = FruitsIn(crate->Owner());
        if (now != count) {
            count = now;
            steady = Now();
        }
    }
    int won = count - before;
    Say("harvested " + what + ": " + std::to_string(won) + (won == 1 ? " fruit" : " fruits"));
    if (won <= 0) throw Stuck{step + ": no fruit won"};
    AfterHarvest();
}

// Leaves a fruit from this box in hand and remembers where it came from. The name comes from the
// first fruit in the box, and it is also the test for an empty box.
void ScriptedPlayer::TakeFrom(Platform::SceneObject& box) {
    auto& crate = *box.GetComponent<FruitBox>();
    std::string what;
    for (const auto& fruit : crate.InBoxFruits)
        if (fruit.Get()) {
            what = Spoken(fruit.Get()->Owner().Name());
            break;
        }
    if (what.empty()) throw Stuck{"take a fruit from " + box.Name() + ": the box is empty"};
    std::string step = "take " + what;
    _step = step;
    // Comes after the test for an empty box, so a fruit isn't given up to the pot for nothing. It
    // may lead to the pot first, hence the step is set again below.
    FreeHand(step);
    _step = step;
    WalkTo(box, "walk to the " + what + " box");
    TapStation(box, step);
    WaitFor([&] { return HoldsFruit(false); }, 2.0, step + ": nothing in hand");
    // Lets TakeAt see later that the fruit in hand is from this very box.
    _tookFrom[Held()] = &box;
    Say("took " + what);
}

// The goal is the station's button, not a position: the walk ends as soon as it shows. The result
// is true or an exception, never false.
bool ScriptedPlayer::WalkTo(Platform::SceneObject& station, const std::string& step) {
    auto shown = [&] { return StationButton(station) != nullptr; };
    if (shown()) return true;
    // A route over the open ground to where the character's zone meets the station's.
    std::vector<glm::vec3> places;
    for (auto* other : Stations<Internal::Scripts::Items::InteractableBase>())
        places.push_back(other->Owner().GetTransform().Position());
    // Added separately so the station is among the places even if it has no interactable component
    // itself.
    places.push_back(station.GetTransform().Position());
    WalkGraph graph = WalkGraph::Read(_scene, Character(), places);
    std::vector<Footprint> zone = FootprintsOf(station);
    glm::vec3 centre = station.GetTransform().Position();
    // A station without a zone of its own is treated as a single point at its position.
    if (zone.empty()) zone.push_back({{centre.x, centre.z}, {centre.x, centre.z}});
    float reach = InteractionReach();
    auto near = [&](float within) {
        return [&zone, within](const glm::vec2& point) {
            for (const Footprint& footprint : zone)
                if (footprint.Distance(point) <= within) return true;
            return false;
        };
    };
    // Any spot that lies well inside the combined reach will do, so the route ends at the
    // station's edge and needn't lead to its centre, which may not be walkable.
    std::vector<glm::vec3> route = graph.Route(CharacterPosition(), near(reach - kZoneOverlap));
    // A station standing tight among others: as near as the open ground goes.
    if (route.empty()) route = graph.Route(CharacterPosition(), near(reach + kZoneOverlap));
    if (route.empty()) throw Stuck{step + ": no way there"};
    // The button can show before the route ends, and the remaining corners are then dropped.
    for (const glm::vec3& corner : route) {
        if (shown()) break;
        Walk(corner, shown, step);
    }
    // The last stretch straight at the station.
    if (!shown()) Walk(centre, shown, step);
    WaitFor(shown, 0.5, step + ": no button over the station");
    return true;
}

// The radius of the capsule on the object that handles the character's interactions, since that is
// the zone which has to meet the station's. Without either, the default applies.
float ScriptedPlayer::InteractionReach() const {
    auto* zone =
        Character().GetComponentInChildren<Internal::Scripts::Characters::CharacterInteractionsController>();
    auto* capsule = zone ? zone->Owner().GetComponent<Platform::CapsuleCollider>() : nullptr;
    return capsule ? capsule->Radius() : kDefaultReach;
}

// Steers straight at the goal, with no way around obstacles, so corners have to come from the
// route. It ends when arrived says so or within 0.25 units of the goal, and doesn't tell which.
// Callers check again.
void ScriptedPlayer::Walk(const glm::vec3& goal, const std::function<bool()>& arrived,
                          const std::string& step) {
    Platform::Joystick* joystick = FarmJoystick();
    if (!joystick) throw Stuck{step + ": no joystick"};
    glm::vec3 last = Flat(CharacterPosition());
    double lastProgress = Now();
    bool held = false;
    while (!arrived()) {
        glm::vec3 offset = Flat(goal) - Flat(CharacterPosition());
        // Also keeps the normalizing below from dividing by a length of zero.
        if (glm::length(offset) < kArriveDistance) break;
        glm::vec3 direction = glm::normalize(offset);
        // The stick's two axes are the ground's x and z. A goal 3 to the side and 4 ahead gives
        // (0.6, 0.8), always at full deflection.
        glm::vec2 axes(direction.x, direction.z);
        // The stick is grabbed once and then only moved. If the character is there already, it is
        // never touched.
        if (!held) {
            _input.GrabJoystick(*joystick, axes);
            held = true;
        } else {
            _input.MoveJoystick(axes);
        }
        Frame();
        glm::vec3 now = Flat(CharacterPosition());
        // Compared with the last place of progress, not the last frame, so a single slow frame is
        // no trouble, while pacing on one spot is noticed.
        if (glm::length(now - last) >= kStuckProgress) {
            last = now;
            lastProgress = Now();
        } else if (Now() - lastProgress > kStuckSeconds) {
            // The finger comes off before the exception leaves, so the character doesn't keep
            // walking.
            _input.ReleaseJoystick();
            throw Stuck{step + ": the character doesn't get on"};
        }
    }
    if (held) _input.ReleaseJoystick();
}

// Null when the station has no button in view. A button that is shown but takes no taps yet, such
// as that of a regrowing plant, is still returned, which is why Harvest also asks whether it is
// interactable.
Platform::Button* ScriptedPlayer::StationButton(const Platform::SceneObject& station) const {
    // What a player sees: the buttons shown in the farm's button layer, each over its station.
    for (Platform::SceneObject* root : _scene.RootObjects()) {
        for (auto* button : root->GetComponentsInChildren<Internal::Scripts::UI::InteractionButton>()) {
            auto* item = button->Item.Get();
            auto* control = button->Button.Get();
            if (item && control && &item->Owner() == &station && control->IsActiveAndEnabled())
                return control;
        }
    }
    return nullptr;
}

void ScriptedPlayer::TapStation(Platform::SceneObject& station, const std::string& step) {
    WaitFor([&] { return StationButton(station) != nullptr; }, 1.0, step + ": no button to tap");
    // Looked up once more after the wait, which only tells that a button exists.
    Platform::Button* button = StationButton(station);
    if (!_input.Tap(*button)) throw Stuck{step + ": the button didn't take the tap"};
}

// Tests before it plays a frame, so a condition that already holds costs no time, and one that
// comes true in the last frame still counts. The seconds are game time, and step becomes the whole
// text of the failure.
void ScriptedPlayer::WaitFor(const std::function<bool()>& done, double seconds, const std::string& step) {
    double until = Now() + seconds;
    while (!done()) {
        if (Now() > until) throw Stuck{step};
        Frame();
    }
}

// Plays whichever of the two minigames has its panel in view until the farm's joystick is back.
// Winning isn't checked here: Harvest sees it by the fruit in the box.
void ScriptedPlayer::PlayMinigame(const std::string& step) {
    // The minigame takes the joystick away while it plays and gives it back at the end.
    WaitFor([&] { return !JoystickShown(); }, 1.0, step + ": no minigame started");
    double until = Now() + 150.0;
    // Before the start of game time, so the first tap needn't wait for the pause between taps.
    double lastTap = -1.0;
    glm::vec3 lastSaw(0.0f);
    while (!JoystickShown()) {
        if (Now() > until) throw Stuck{step + ": the minigame didn't end"};
        if (Platform::SceneObject* cut = ShownPanel("CutMinigamePanel")) {
            // Cut when the sweeping marker is inside the win zone at the top of the bar.
            auto* marker = cut->FindChild("Bar/Marker");
            auto* zone = cut->FindChild("Bar/WinZone");
            // The pause of 0.6 s keeps one pass of the marker from being tapped in several frames
            // running.
            if (marker && zone && Now() - lastTap > 0.6) {
                auto [markerLow, markerHigh] = ScreenSpan(*marker);
                auto [zoneLow, zoneHigh] = ScreenSpan(*zone);
                // For a zone from 100 to 200 the margin is 15, so the whole marker has to lie
                // between 115 and 185. This leaves room for the marker to move on before the tap
                // takes effect.
                float margin = 0.15f * (zoneHigh - zoneLow);
                if (markerLow >= zoneLow + margin && markerHigh <= zoneHigh - margin &&
                    TapNamed(*cut, "Touch"))
                    lastTap = Now();
            }
        } else if (Platform::SceneObject* push = ShownPanel("PushMinigamePanel")) {
            // Saw while the guard sleeps: no warning sign, the guard not up, no emoji bursting
            // (the guard may wake unannounced then). Each tap turns the stroke, so tap when the
            // saw has come to rest at an end.
            Platform::SceneObject* warning = push->FindChild("Warning");
            // The two opacities are multiplied because the sign can be faded by its group or by
            // its own picture, and either makes it invisible.
            bool warned =
                warning && Platform::UiGroup::EffectiveAlpha(*warning) * GraphicAlpha(*warning) > 0.05f;
            glm::vec3 saw = SawPosition();
            // At rest means no movement since the last frame. The 1.5 s in the test below is the
            // way out if the saw never quite stops, and the 0.1 s keeps a saw that hasn't yet
            // started moving from being tapped twice.
            bool resting = glm::length(saw - lastSaw) < 1e-4f;
            lastSaw = saw;
            if (!warned && !GuardAwake() && !EmojiBursting() && (resting || Now() - lastTap > 1.5) &&
                Now() - lastTap > 0.1 && TapNamed(*push, "Touch"))
                lastTap = Now();
        }
        Frame();
    }
}

// Only a panel that is almost fully opaque counts, so the player doesn't tap one that is still
// fading in. With a parent path only that place is searched. Without one, the roots and the
// objects with a UI group are searched by name.
Platform::SceneObject* ScriptedPlayer::ShownPanel(const std::string& name, const std::string& under) const {
    auto shown = [](Platform::SceneObject* panel) {
        return panel && panel->ActiveInHierarchy() && Platform::UiGroup::EffectiveAlpha(*panel) > 0.95f;
    };
    if (!under.empty()) {
        Platform::SceneObject* parent = _scene.Find(under);
        Platform::SceneObject* panel = parent ? parent->FindChild(name) : nullptr;
        return shown(panel) ? panel : nullptr;
    }
    for (Platform::SceneObject* root : _scene.RootObjects()) {
        Platform::SceneObject* panel = root->Name() == name ? root : nullptr;
        if (!panel)
            for (auto* group : root->GetComponentsInChildren<Platform::UiGroup>())
                if (group->Owner().Name() == name) panel = &group->Owner();
        if (shown(panel)) return panel;
    }
    return nullptr;
}

// The lower and upper edge, from the bottom left and top left corners. Marker and zone are
// measured the same way, so they can be compared directly.
std::pair<float, float> ScriptedPlayer::ScreenSpan(const Platform::SceneObject& object) {
    auto* rect = object.GetComponent<Platform::RectTransform>();
    if (!rect) return {0.0f, 0.0f};
    auto corners = rect->WorldCorners();
    return {corners[0].y, corners[1].y};
}

// An object without a picture counts as opaque, which leaves its group's opacity to decide.
float ScriptedPlayer::GraphicAlpha(const Platform::SceneObject& object) {
    auto* graphic = object.GetComponent<Platform::Graphic>();
    return graphic ? graphic->Alpha() : 1.0f;
}

// False both when there is no such button and when the tap wasn't taken. The minigame simply tries
// again in a later frame, while UseBoard takes it as stuck.
bool ScriptedPlayer::TapNamed(Platform::SceneObject& panel, const std::string& name) {
    Platform::SceneObject* child = panel.FindChild(name);
    auto* button = child ? child->GetComponent<Platform::Button>() : nullptr;
    return button && _input.Tap(*button);
}

// With no saw in the scene the answer is the same point every time, which PlayMinigame sees as a
// saw at rest.
glm::vec3 ScriptedPlayer::SawPosition() const {
    for (Platform::SceneObject* root : _scene.RootObjects())
        for (auto* renderer : root->GetComponentsInChildren<Platform::Transform>())
            if (renderer->Owner().Name() == "Saw") return renderer->Position();
    return glm::vec3(0.0f);
}

// The parameter is looked for by name first, because the scene also has animators that don't know
// it.
bool ScriptedPlayer::GuardAwake() const {
    static const int wakeUp = Platform::Animator::StringToHash("WakeUp");
    // A guard up on his feet.
    for (Platform::SceneObject* root : _scene.RootObjects())
        for (auto* animator : root->GetComponentsInChildren<Platform::Animator>())
            if (animator->HasParameter("WakeUp") && animator->GetBool(wakeUp)) return true;
    return false;
}

bool ScriptedPlayer::EmojiBursting() const {
    for (Platform::SceneObject* root : _scene.RootObjects())
        for (auto* manager : root->GetComponentsInChildren<::EmojiManager>())
            if (manager->EmojiShow) return true;
    return false;
}

// The first visible joystick that isn't the farm's own, which is how a panel's stick is recognized
// without its name.
Platform::Joystick* ScriptedPlayer::PanelJoystick() const {
    const Platform::Joystick* farm = FarmJoystick();
    for (Platform::SceneObject* root : _scene.RootObjects())
        for (auto* joystick : root->GetComponentsInChildren<Platform::Joystick>())
            if (joystick != farm && joystick->IsActiveAndEnabled() &&
                Platform::UiGroup::EffectiveAlpha(joystick->Owner()) > 0.9f)
                return joystick;
    return nullptr;
}

Platform::Joystick* ScriptedPlayer::FarmJoystick() const {
    Platform::SceneObject* object = _scene.Find("Canvas/Joystick");
    return object ? object->GetComponent<Platform::Joystick>() : nullptr;
}

// Null for an empty hand. A scene without a character throws instead, so null never stands for
// that.
Platform::SceneObject* ScriptedPlayer::Held() const {
    auto* hand = Character().GetComponent<Internal::Scripts::Characters::CharacterCurrentItem>();
    return hand ? hand->Current.Value().Get() : nullptr;
}

bool ScriptedPlayer::HoldsSomething() const {
    return Held() != nullptr;
}

// With false any fruit will do, sliced ones included. With true only a sliced one does. There is
// no way to ask for an unsliced fruit here, so such callers look at isRefine themselves.
bool ScriptedPlayer::HoldsFruit(bool sliced) const {
    Platform::SceneObject* held = Held();
    auto* fruit = held ? held->GetComponent<Internal::Scripts::Fruit::FruitView>() : nullptr;
    return fruit && (!sliced || fruit->isRefine);
}

bool ScriptedPlayer::HoldsPipette() const {
    Platform::SceneObject* held = Held();
    return held && held->GetComponent<Internal::Scripts::Features::Pot::PipetteInArm>();
}

bool ScriptedPlayer::HoldsSeedling() const {
    Platform::SceneObject* held = Held();
    return held && held->GetComponent<Internal::Scripts::Items::Seedlings::SeedlingView>();
}

// Counts the fruit objects beneath the box, so a fruit adds to the number once it hangs there.
int ScriptedPlayer::FruitsIn(const Platform::SceneObject& box) const {
    return static_cast<int>(box.GetComponentsInChildren<Internal::Scripts::Fruit::FruitView>().size());
}

// For things the step can't do without: the reference is always good, and a missing object ends
// the play with its path in the message.
Platform::SceneObject& ScriptedPlayer::Require(const std::string& path, const std::string& step) const {
    Platform::SceneObject* found = _scene.Find(path);
    if (!found) throw Stuck{step + ": the farm has no " + path};
    return *found;
}

Platform::SceneObject& ScriptedPlayer::Character() const {
    auto* controller = _scene.FindComponent<Internal::Scripts::Characters::Character>();
    if (!controller) throw Stuck{"find the character"};
    return controller->Owner();
}

glm::vec3 ScriptedPlayer::CharacterPosition() const {
    return Character().GetTransform().Position();
}

// The sign that the player is in control: staged scenes and minigames hide the farm's joystick
// while they run, and UseStaged and PlayMinigame go by it.
bool ScriptedPlayer::JoystickShown() const {
    Platform::Joystick* joystick = FarmJoystick();
    return joystick && joystick->Owner().ActiveInHierarchy();
}

// Game time, not the machine's clock, so every wait here takes the same number of frames on a slow
// computer as on a fast one.
double ScriptedPlayer::Now() const {
    return _scene.GetTime().TimeSinceStart();
}

// Lines look like "12.3 s  took orange". Each is flushed at once, so the output is complete up to
// the last step even if the run breaks off.
void ScriptedPlayer::Say(const std::string& line) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", Now());
    _out << time << "  " << line << std::endl;
}

// Waits and walks advance the game through here, so this is where the time limit catches a player
// who would go on forever. The message names _step, which is why each method sets it before its
// first frame.
void ScriptedPlayer::Frame() {
    if (Now() > _deadline) throw Stuck{"time limit passed at: " + _step};
    _input.Frames(1);
}

}  // namespace Orchardly::Autoplay
