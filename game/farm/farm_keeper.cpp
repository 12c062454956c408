/*
 * Carries the farm between the running scene and the profile's record, in both directions. At
 * start it finds the slots and the character, rebuilds the farm from the record and then sets
 * `_restored`, which opens the way for writing. From then on a late update builds a `Signature` of
 * addresses and flags, and when that differs from `_kept`, `KeepNow` replaces the whole record
 * with a new `Snapshot`. A stopping session and the return from a pause go through `KeepNow` too.
 * `Snapshot` and the `Restore` methods must agree on what each field means.
 */
#include "game/farm/farm_keeper.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/contents/query/specific/id_query.hpp"
#include "backbone/contents/query/specific/item_response.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/pot/pot_controller.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/orders/order_board.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/wall_clock.hpp"

namespace Internal::Scripts::Farm {

using Characters::Character;
using Fruit::FruitCreator;
using Fruit::FruitView;
using Items::Plants::PlantCreator;
using Items::Plants::PlantView;
using Items::Seedlings::SeedlingView;
using Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;
using Id = FarmComponent::Id;

namespace {

// The two reasons `PlantTemplate` and `FruitTemplate` hand back through `problem`; they are worded
// to follow the name of the entry in the line that `Drop` logs.
constexpr const char* kNoAsset = "resolves to nothing in the content table";
constexpr const char* kNoTemplate = "names a kind this farm has no template for";

// Writes the log line and nothing else: the caller has to skip the entry, and to destroy what it
// already made for it.
void Drop(const std::string& what, const std::string& why) {
    Platform::Log::Error("Farm: the kept " + what + " " + why + "; it is dropped");
}

/// The asset of type T that the table holds under `id`, or null (an unknown identifier, or an
/// asset of another type).
template <class T>
T* Resolve(const MainContentList& table, const Id& id) {
    // Identifiers without a value or text, and those the table lacks, are sorted out before the
    // query is run.
    if (!id.Guid() || id.ToString().empty() || !table.Contains(id)) return nullptr;
    try {
        Tavrin::Kestrel::Backbone::Query::Specific::IdQuery<
            Tavrin::Kestrel::Backbone::Query::Specific::ItemResponse<T>, T>
            query(id);
        // An exception from the query counts as "not found", so one bad identifier can't stop the
        // rest of the restore.
        return table.ProcessQuery(query).Result();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Turns a pointer into a plain number, so that addresses, flags and the board's revision fit in
// one vector that `==` can compare. The numbers are not turned back into pointers.
std::uintptr_t Address(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

}  // namespace

FarmKeeper::FarmKeeper() = default;
FarmKeeper::~FarmKeeper() = default;

// The pot and the order board are not checked here, as a farm may have neither; the code that uses
// them tests for null.
void FarmKeeper::Validate() {
    // Picks the first unset field in this order, so the error names one field even when several
    // are missing.
    const char* missing = !_userCarrier    ? "_userCarrier"
                          : !_contentTable ? "_contentTable"
                          : !_seedling     ? "_seedling"
                          : !_pipette      ? "_pipette"
                                           : nullptr;
    if (missing) throw Platform::AuthoringError(missing, "must be set");
    // Templates are found by comparing their creator with the resolved one, so a template without
    // a creator could not be matched to a kept identifier.
    for (const auto& plant : _plants)
        if (!plant.Get() || !plant.Get()->Creator())
            throw Platform::AuthoringError("_plants", "a plant view without its kind");
    for (const auto& fruit : _fruits)
        if (!fruit.Get() || !fruit.Get()->GetFruitCreator())
            throw Platform::AuthoringError("_fruits", "a fruit view without its kind");
}

// Gives the first farm component among the user's components, or null when there is no user
// (before `OnStart`, after `OnDestroy`) or no such component.
FarmComponent* FarmKeeper::Farm() const {
    if (!_user) return nullptr;
    for (const auto& component : _user->Components())
        if (auto* farm = dynamic_cast<FarmComponent*>(component.get())) return farm;
    return nullptr;
}

std::vector<::PlantSlot*> FarmKeeper::FindSlots() const {
    std::vector<::PlantSlot*> slots;
    for (Platform::SceneObject* root : GetScene().RootObjects())
        for (::PlantSlot* slot : root->GetComponentsInChildren<::PlantSlot>(true))
            if (!slot->IsDestroyed()) slots.push_back(slot);
    return slots;
}

// Leaves out slots that are gone, so the result can be shorter than `_slots` and its positions
// must not be used with `_slotHadBox`.
std::vector<::PlantSlot*> FarmKeeper::Slots() const {
    std::vector<::PlantSlot*> slots;
    for (const auto& slot : _slots)
        if (::PlantSlot* alive = slot.Get()) slots.push_back(alive);
    return slots;
}

Character* FarmKeeper::FindCharacter() const {
    return _character.Get();
}

// Compares the scene with what `OnStart` found: a character or crate that was missing from the
// beginning doesn't count as a loss. `_slots` and `_slotHadBox` run in parallel, one entry each
// per slot.
bool FarmKeeper::Whole() const {
    if (_hadCharacter && !_character.Get()) return false;
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (!_slots[i].Get() || (_slotHadBox[i] && !_slots[i].Get()->FruitBox())) return false;
    return true;
}

// In a scene without the follow camera the stage never counts as taken, so the farm is kept at any
// time.
bool FarmKeeper::StageTaken() const {
    const ::CameraMovement* camera = _camera.Get();
    return camera && !camera->Enabled();
}

void FarmKeeper::OnStart() {
    // Comes first because `Farm()` searches the components of `_user`.
    _user = _userCarrier->Current();
    _camera = GetScene().FindComponent<::CameraMovement>(true);
    // The farm's beds and the character are there from the start and stay (the beds' plants
    // change): found once, not every frame.
    _character = GetScene().FindComponent<Character>(true);
    _hadCharacter = _character.Get() != nullptr;
    for (::PlantSlot* slot : FindSlots()) {
        _slots.emplace_back(slot);
        _slotHadBox.push_back(slot->FruitBox() != nullptr);
    }
    FarmComponent* farm = Farm();
    if (!farm) {
        Platform::Log::Error("Farm: the profile has no farm component; the farm is not kept");
        return;
    }
    // The handler holds a `Ref` instead of a bare `this`, so a signal that arrives after the
    // keeper is gone finds null and does nothing.
    _sessionStopping = farm->SessionStopping().Connect([keeper = Platform::Ref<FarmKeeper>(this)] {
        if (FarmKeeper* alive = keeper.Get()) alive->KeepNow();
    });
    // `Restore` reads the component's own record by reference, so that record must not be replaced
    // meanwhile. `_restored` is still false here, which makes `KeepNow` return early if a session
    // stops during the restore.
    Restore(farm->Kept());
    _restored = true;
    // Writes the restored farm back at once, with fresh timestamps and without the dropped
    // entries, and sets `_kept` for the first comparison.
    KeepNow();
}

// A running countdown is not part of the signature, so it doesn't cause a write every frame; the
// change between regrowing and ready does.
void FarmKeeper::OnLateUpdate() {
    if (!_restored || StageTaken()) return;
    std::vector<std::uintptr_t> now = Signature();
    if (now == _kept) return;
    KeepNow();
}

void FarmKeeper::KeepNow() {
    FarmComponent* farm = Farm();
    // Without this test a call before the restore has finished would overwrite the player's farm
    // with the one the scene starts with.
    if (!_restored || !farm) return;
    // While a station holds the stage its objects are in between: keep the farm from before.
    // A farm being torn down (a slot, a crate or the character gone) is no farm to keep either.
    if (StageTaken() || !Whole()) return;
    farm->Keep(Snapshot());
    // Taken after the snapshot so the next late update sees no difference. When one of the returns
    // above is used, `_kept` stays old and the change is still noticed in a later frame.
    _kept = Signature();
}

void FarmKeeper::OnApplicationPause(bool paused) {
    if (paused) {
        // A second pause call without a resume between them keeps the first start time, so no time
        // away is lost.
        if (!_paused) {
            _pausedAt = Platform::WallClock::NowMilliseconds();
            _pausedGameTime = GetScene().GetTime().TimeSinceStart();
        }
        _paused = true;
        return;
    }
    if (!_paused) return;
    _paused = false;
    // The crops grew all the time the game was away; the frames that ran meanwhile (a
    // minimised window may go on) counted their part already.
    const double away = static_cast<double>(Platform::WallClock::NowMilliseconds() - _pausedAt) / 1000.0;
    // Game time that passed during the pause has already run the timers down and is taken off.
    // With 60 s on the wall clock and 10 s played, `seconds` is 50, and a timer at 80 s goes on
    // from 30 s.
    const double played = GetScene().GetTime().TimeSinceStart() - _pausedGameTime;
    const float seconds = static_cast<float>(away - played);
    // A clock set back during the pause, or frames that covered the whole absence, gives zero or
    // less, and the timers stay as they are.
    if (!(seconds > 0.0f)) return;
    for (::PlantSlot* slot : Slots())
        if (PlantView* plant = slot->CurrentView(); plant && plant->IsCooldown())
            plant->ResumeRegrowth(plant->Timer() - seconds);
    // The signature doesn't hold the timers, so `OnLateUpdate` would not notice the shortened
    // countdowns; they are written here.
    KeepNow();
}

// With `_restored` false both `KeepNow` and `OnLateUpdate` return at once, so nothing that runs
// during the teardown can replace the record.
void FarmKeeper::OnDestroy() {
    // The farm may be half gone by now: what was kept last stays for the profile's last save.
    _restored = false;
    _sessionStopping = {};
    _user.reset();
}

// Lists what has to trigger a write when it changes. Anything new that `Snapshot` stores needs an
// entry here too, or its change waits for the next write that something else causes.
std::vector<std::uintptr_t> FarmKeeper::Signature() const {
    std::vector<std::uintptr_t> signature;
    std::set<const PlantSlots::FruitBox*> boxes;
    for (::PlantSlot* slot : Slots()) {
        PlantView* plant = slot->CurrentView();
        signature.push_back(Address(plant));
        signature.push_back(plant && plant->IsCooldown() ? 1u : 0u);
        PlantSlots::FruitBox* box = slot->FruitBox();
        // Slots may share a crate; its fruits are listed once, at the first slot that leads to it.
        if (!box || !boxes.insert(box).second) continue;
        for (const auto& fruit : box->InBoxFruits)
            if (const FruitView* view = fruit.Get()) {
                signature.push_back(Address(view));
                // Slicing a fruit keeps its address, so the flag has to be listed beside it.
                signature.push_back(view->isRefine ? 1u : 0u);
            }
        // Marks the end of this crate's fruits, whose number is not written anywhere else in the
        // list.
        signature.push_back(0);
    }
    if (Character* character = FindCharacter())
        if (auto* hand = character->CurrentItem()) {
            Platform::SceneObject* carried = hand->Current.Value().Get();
            FruitView* fruit = nullptr;
            signature.push_back(Address(carried));
            // `fruit` is read only after `TryGetFruit` has succeeded; with an empty hand or
            // another object the entry is 0.
            signature.push_back(hand->TryGetFruit(fruit) && fruit->isRefine ? 1u : 0u);
        }
    if (auto* pot = _pot.Get())
        for (const auto& fruit : pot->CurrentFruits())
            signature.push_back(Address(fruit.Get()));
    // The orders themselves are not listed: a change on the board shows up here through its
    // revision alone.
    if (auto* board = _orderBoard.Get()) signature.push_back(static_cast<std::uintptr_t>(board->Revision()));
    return signature;
}

FarmComponent::FarmState FarmKeeper::Snapshot() const {
    FarmComponent::FarmState state;
    // One time for the whole snapshot: each slot's `storedAt` and the board's orders are measured
    // from the same moment.
    const std::int64_t now = Platform::WallClock::NowMilliseconds();
    auto fruitState = [](const FruitView& view) {
        FarmComponent::FruitState fruit;
        if (const FruitCreator* creator = view.GetFruitCreator()) fruit.fruitId = creator->Id();
        fruit.refined = view.isRefine;
        return fruit;
    };
    std::set<const PlantSlots::FruitBox*> boxes;
    std::set<std::string> ids;
    for (::PlantSlot* slot : Slots()) {
        // Unnamed and second-named slots are reported at start and not kept.
        if (slot->SlotId().empty() || !ids.insert(slot->SlotId()).second) continue;
        FarmComponent::SlotState kept;
        kept.slotId = slot->SlotId();
        // `RestoreSlot` takes an identifier without text as a bed with no plant, so this stays
        // when the slot has none.
        kept.plantId = Id(std::string());
        kept.storedAt = now;
        if (PlantView* plant = slot->CurrentView()) {
            if (plant->Creator()) kept.plantId = plant->Creator()->Id();
            // A ready plant keeps the default 0. A timer that ran slightly past its end, say
            // -0.02, is raised to 0, because `RestoreSlot` drops an entry with a negative time.
            if (plant->IsCooldown()) kept.remainingSeconds = std::max(plant->Timer(), 0.0f);
        }
        state.slots.push_back(std::move(kept));
        PlantSlots::FruitBox* box = slot->FruitBox();
        if (!box || !boxes.insert(box).second) continue;
        FarmComponent::CrateState crate;
        crate.slotId = slot->SlotId();
        for (const auto& fruit : box->InBoxFruits)
            if (const FruitView* view = fruit.Get()) crate.fruits.push_back(fruitState(*view));
        state.crates.push_back(std::move(crate));
    }
    if (Character* character = FindCharacter())
        if (auto* hand = character->CurrentItem()) {
            FruitView* fruit = nullptr;
            Features::Pot::PipetteInArm* pipette = nullptr;
            SeedlingView* seedling = nullptr;
            // An object that none of the three tests recognises leaves `kind` empty, which
            // `RestoreHand` reads as an empty hand.
            if (hand->TryGetFruit(fruit)) {
                state.hand.kind = FarmComponent::kHandFruit;
                state.hand.fruit = fruitState(*fruit);
            } else if (hand->TryGetPipetteInArm(pipette)) {
                state.hand.kind = FarmComponent::kHandPipette;
                state.hand.pipetteColor = pipette->GetColor();
                state.hand.pipetteWin = pipette->GetWin();
            } else if (hand->TryGetSeedlingView(seedling)) {
                // A seedling carries the template of its plant, so the kind is read from the
                // `PlantView` on that template's root. `kind` is set only once the creator is
                // known, so a seedling is not stored without its plant.
                const Platform::SceneObject* root = seedling->Plant().Root();
                const PlantView* plant = root ? root->GetComponent<PlantView>() : nullptr;
                if (plant && plant->Creator()) {
                    state.hand.kind = FarmComponent::kHandSeedling;
                    state.hand.seedlingPlantId = plant->Creator()->Id();
                }
            }
        }
    if (auto* pot = _pot.Get())
        for (const auto& fruit : pot->CurrentFruits())
            if (const FruitView* view = fruit.Get()) state.pot.push_back(fruitState(*view));
    if (auto* board = _orderBoard.Get())
        state.orders = board->Kept(now);
    else if (FarmComponent* farm = Farm())
        state.orders = farm->Kept().orders;
    return state;
}

// ---- restoring -----------------------------------------------------------------------------

const Platform::TemplateRef<PlantView>* FarmKeeper::PlantTemplate(const Id& id, const char*& problem) const {
    // Fails in two steps that `problem` tells apart: the identifier has no plant creator in the
    // table, or no template in `_plants` has that creator. `problem` is written only when null is
    // returned. The result points into `_plants`, so that vector must not change while it is in
    // use.
    const PlantCreator* creator = Resolve<PlantCreator>(*_contentTable, id);
    if (!creator) {
        problem = kNoAsset;
        return nullptr;
    }
    for (const auto& plant : _plants)
        if (plant.Get() && plant.Get()->Creator() == creator) return &plant;
    problem = kNoTemplate;
    return nullptr;
}

const Platform::TemplateRef<FruitView>* FarmKeeper::FruitTemplate(const Id& id, const char*& problem) const {
    const FruitCreator* creator = Resolve<FruitCreator>(*_contentTable, id);
    if (!creator) {
        problem = kNoAsset;
        return nullptr;
    }
    // Creators are compared by address: the template has to refer to the very object the table
    // gives.
    for (const auto& fruit : _fruits)
        if (fruit.Get() && fruit.Get()->GetFruitCreator() == creator) return &fruit;
    problem = kNoTemplate;
    return nullptr;
}

// Logs its own failures, so a caller that gets null just goes on. The fruit is in the scene but
// has no holder yet; the caller must hand it on or destroy it.
FruitView* FarmKeeper::MakeFruit(const FarmComponent::FruitState& kept, const std::string& where) {
    const char* problem = nullptr;
    const Platform::TemplateRef<FruitView>* fruit = FruitTemplate(kept.fruitId, problem);
    if (!fruit) {
        Drop(where + " \"" + kept.fruitId.ToString() + "\"", problem);
        return nullptr;
    }
    FruitView& view = fruit->Instantiate(GetScene());
    if (kept.refined) {
        try {
            view.SetRefinedView();
        } catch (const std::exception& error) {
            // The fruit already stands in the scene at this point and would stay there loose if it
            // were not destroyed.
            GetScene().Destroy(view.Owner());
            Drop(where + " \"" + kept.fruitId.ToString() + "\"",
                 std::string("can't be refined: ") + error.what());
            return nullptr;
        }
    }
    return &view;
}

void FarmKeeper::Restore(const FarmComponent::FarmState& kept) {
    // `emplace` doesn't overwrite, so the first slot with a name keeps it and later ones are
    // reported.
    std::map<std::string, ::PlantSlot*> byId;
    for (::PlantSlot* slot : Slots()) {
        if (slot->SlotId().empty())
            Platform::Log::Error("Farm: the slot '" + slot->Owner().Name() +
                                 "' has no '_slotId'; what it holds is not kept");
        else if (!byId.emplace(slot->SlotId(), slot).second)
            Platform::Log::Error("Farm: the slot '" + slot->Owner().Name() + "' has the '_slotId' \"" +
                                 slot->SlotId() + "\" of another; what it holds is not kept");
    }
    const std::int64_t now = Platform::WallClock::NowMilliseconds();

    std::set<std::string> seen;
    // Goes through the record, not the scene: a slot the record doesn't mention keeps the plant
    // the scene gave it.
    for (const auto& slot : kept.slots) {
        auto found = byId.find(slot.slotId);
        if (found == byId.end()) {
            Drop("slot \"" + slot.slotId + "\"", "is not a slot of this farm");
            continue;
        }
        if (!seen.insert(slot.slotId).second) {
            Drop("slot \"" + slot.slotId + "\"", "is kept twice");
            continue;
        }
        RestoreSlot(slot, *found->second, now);
    }
    // A crate is stored under its slot's name, so without clearing the set each crate of a
    // restored slot would be taken for a duplicate.
    seen.clear();
    for (const auto& crate : kept.crates) {
        auto found = byId.find(crate.slotId);
        // `RestoreCrate` uses the slot's box without a test of its own and relies on this one.
        if (found == byId.end() || !found->second->FruitBox()) {
            Drop("crate of slot \"" + crate.slotId + "\"", "is not a crate of this farm");
            continue;
        }
        if (!seen.insert(crate.slotId).second) {
            Drop("crate of slot \"" + crate.slotId + "\"", "is kept twice");
            continue;
        }
        RestoreCrate(crate, *found->second);
    }
    RestoreHand(kept.hand);
    RestorePot(kept.pot);
    // Last: new orders are drawn for what grows in the restored beds.
    if (auto* board = _orderBoard.Get())
        board->Restore(kept.orders, now, [this](const Id& id) -> const FruitCreator* {
            return Resolve<FruitCreator>(*_contentTable, id);
        });
}

void FarmKeeper::RestoreSlot(const FarmComponent::SlotState& kept, ::PlantSlot& slot, std::int64_t now) {
    const std::string what = "slot \"" + kept.slotId + "\"";
    if (kept.plantId.ToString().empty()) {
        // Clears the plant the scene put there; otherwise a bed the player left empty would come
        // back planted.
        slot.ClearPlant();
        return;
    }
    const char* problem = nullptr;
    const Platform::TemplateRef<PlantView>* plant = PlantTemplate(kept.plantId, problem);
    if (!plant) {
        Drop(what + " with the plant \"" + kept.plantId.ToString() + "\"", problem);
        return;
    }
    const double full = static_cast<double>(plant->Get()->RegrowthSeconds());
    const double remaining = static_cast<double>(kept.remainingSeconds);
    // Checked before the slot is touched, so a dropped entry leaves the scene's plant in place.
    // `isfinite` also stops NaN, which would pass both comparisons.
    if (!std::isfinite(remaining) || remaining < 0.0 || remaining > full) {
        Drop(what, "has a regrowth time of " + std::to_string(remaining) + " s, outside 0 to " +
                       std::to_string(full) + " s");
        return;
    }
    PlantView* view = slot.CurrentView();
    // A plant of the right kind is used as it stands; the slot gets a new one only when it is
    // empty or holds another kind.
    if (!view || view->Creator() != plant->Get()->Creator()) view = &slot.ReplacePlant(*plant);
    // A clock set back counts as no time away; a countdown never grows.
    const double away = static_cast<double>(std::max<std::int64_t>(now - kept.storedAt, 0)) / 1000.0;
    // With 90 s left and 30 s away, 60 s remain. After 100 s the result is -10, so no regrowth is
    // started and the plant is left as it is.
    const double left = std::min(remaining - away, full);
    if (left > 0.0) view->ResumeRegrowth(static_cast<float>(left));
}

void FarmKeeper::RestoreCrate(const FarmComponent::CrateState& kept, ::PlantSlot& slot) {
    PlantSlots::FruitBox& box = *slot.FruitBox();
    const std::string where = "fruit of the crate of slot \"" + kept.slotId + "\"";
    // Fruits are placed in the stored order, which keeps the oldest first. The box makes each
    // fruit from its template, so `MakeFruit` is not used here.
    for (const auto& fruit : kept.fruits) {
        const char* problem = nullptr;
        const Platform::TemplateRef<FruitView>* made = FruitTemplate(fruit.fruitId, problem);
        if (!made) {
            Drop(where + " \"" + fruit.fruitId.ToString() + "\"", problem);
            continue;
        }
        FruitView& view = box.PlaceFruit(*made);
        if (!fruit.refined) continue;
        try {
            view.SetRefinedView();
        } catch (const std::exception& error) {
            // Relies on `PlaceFruit` having added the fruit at the end of the list. It leaves the
            // list before it is destroyed, so the crate keeps no entry for it.
            box.InBoxFruits.pop_back();
            GetScene().Destroy(view.Owner());
            Drop(where + " \"" + fruit.fruitId.ToString() + "\"",
                 std::string("can't be refined: ") + error.what());
        }
    }
}

void FarmKeeper::RestoreHand(const FarmComponent::HandState& kept) {
    if (kept.kind.empty()) return;
    Character* character = FindCharacter();
    auto* hand = character ? character->CurrentItem() : nullptr;
    if (!hand) {
        Drop("carried object", "has no character to carry it");
        return;
    }
    // Stays null when the object can't be made, and then `Take` is not called and the hand is left
    // as it was.
    Platform::SceneObject* carried = nullptr;
    if (kept.kind == FarmComponent::kHandFruit) {
        if (FruitView* fruit = MakeFruit(kept.fruit, "carried fruit")) carried = &fruit->Owner();
    } else if (kept.kind == FarmComponent::kHandPipette) {
        Features::Pot::PipetteInArm& pipette = _pipette.Instantiate(GetScene());
        pipette.Initialize(kept.pipetteColor, kept.pipetteWin);
        carried = &pipette.Owner();
    } else if (kept.kind == FarmComponent::kHandSeedling) {
        const char* problem = nullptr;
        // The plant is looked up before the seedling is made, so a failure leaves nothing behind
        // in the scene.
        const Platform::TemplateRef<PlantView>* plant = PlantTemplate(kept.seedlingPlantId, problem);
        if (!plant) {
            Drop("seedling of \"" + kept.seedlingPlantId.ToString() + "\"", problem);
            return;
        }
        SeedlingView& seedling = _seedling.Instantiate(GetScene());
        // `Snapshot` reads the plant kind back through this template's root, so it has to be
        // assigned for the next write to store the seedling.
        seedling.AssignPlantInstance(Platform::TemplateRef<>(plant->Name(), plant->Root()));
        carried = &seedling.Owner();
        // The pose the table leaves the character in while it carries a seedling.
        if (auto* animator = character->Owner().GetComponentInChildren<Platform::Animator>(true))
            animator->SetBool("Take", true);
    } else {
        Drop("carried object \"" + kept.kind + "\"", "is of no kind this farm knows");
    }
    if (carried) hand->Take(*carried);
}

void FarmKeeper::RestorePot(const std::vector<FarmComponent::FruitState>& kept) {
    if (kept.empty()) return;
    Features::Pot::PotController* pot = _pot.Get();
    for (const auto& fruit : kept) {
        // Tested inside the loop so that each lost fruit gets its own log line.
        if (!pot) {
            Drop("fruit in the pot \"" + fruit.fruitId.ToString() + "\"", "has no pot in this farm");
            continue;
        }
        // A sliced fruit is refined before the pot receives it.
        FruitView* view = MakeFruit(fruit, "fruit in the pot");
        if (!view) continue;
        try {
            pot->PutFruit(*view);
        } catch (const std::exception& error) {
            // A fruit the pot refuses with an exception belongs to nobody, so it is destroyed; the
            // remaining fruits are still tried.
            GetScene().Destroy(view->Owner());
            Drop("fruit in the pot \"" + fruit.fruitId.ToString() + "\"", error.what());
        }
    }
}

}  // namespace Internal::Scripts::Farm
