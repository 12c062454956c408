#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform {
class Button;
class InputScript;
class Joystick;
class Scene;
class SceneObject;
}  // namespace Platform

namespace Internal::Scripts::Items::Plants {
class PlantView;
}
namespace Internal::Scripts::PlantSlots {
class FruitBox;
}
namespace Internal::Scripts::Fruit {
class FruitView;
class FruitCreator;
}  // namespace Internal::Scripts::Fruit
namespace Internal::Scripts::Features::Pot {
class PotController;
}
namespace Internal::Scripts::Features::Experemental {
class Experemental;
}

namespace Orchardly::Autoplay {

struct AutoplaySettings {
    /// Game seconds the loop may take before the player gives up.
    double timeLimitSeconds = 900.0;
    /// What to play for after the tutorial's loop ("orders" with `goalCount` 3: three orders
    /// filled at the order board; "level" with 4: the farm's level 4); none when empty.
    std::string goalKind;
    int goalCount = 0;
};

/// Plays the farm's loop the way a player does: it pushes the joystick and taps what it sees on
/// the screen (interaction buttons over stations, the minigames' panels), through the scene's
/// pointer input. It walks routes over the open ground around what stands in the way (a walk
/// graph of the scene's solid colliders) and watches what shows (buttons, fruit in a box, the
/// hand), never calling a station itself.
///
/// The loop goes to the stations in the order of the first-run tutorial's authored steps (the
/// line "tutorial finished" when its hint goes away for good) and does there what the station is
/// for, by a table of what the player does at each kind of station: fetching what a step needs
/// first (a fruit the slicing machine takes from the box that shows one, an empty hand by putting
/// the fruit held into the pot). Then it harvests every plant not harvested yet, the nearest
/// first (on the shipped farm the golden pear tree it planted and the strawberry bush).
/// It looks at the shop once at the start and, after a harvest that brings the balance up to
/// the walking speed's price, buys its next level from the shop (once a loop).
///
/// With a goal it plays on: orders filled at the board, or a farm level, on the way to which it
/// buys a bed, a seedling of a plant the farm hasn't got, plants it in that bed from the bag,
/// harvests it and buys an upgrade, each once the shop's price and level and the HUD's balance
/// and level allow, filling orders meanwhile. The shop's list is read and scrolled by dragging
/// it, as a thumb does.
///
/// Prints one line per step, "12.4 s  harvested apple tree: 3 fruits".
class ScriptedPlayer {
public:
    ScriptedPlayer(Platform::InputScript& input, std::ostream& out, AutoplaySettings settings = {});

    /// Plays the loop once: 0 when it ended with the tutorial's steps played and every plant
    /// harvested; 1 when a step got stuck (its line says which) or the time
    /// limit passed.
    int Play();

    /// Whether `kind` is a goal the player knows ("orders", "level"); `kinds` lists them
    /// ("orders:N, level:N").
    static bool KnowsGoal(const std::string& kind);
    static std::string GoalKinds();

    /// The step being played (or the last one).
    const std::string& CurrentStep() const { return _step; }

    /// Walks the character into the station's zone, by a route round the obstacles: true once
    /// its button shows.
    bool WalkTo(Platform::SceneObject& station, const std::string& step);
    /// The visible button a station made for the character, or null.
    Platform::Button* StationButton(const Platform::SceneObject& station) const;

private:
    struct Stuck {
        std::string step;
    };

    /// What the shop shows in one row: an upgrade's level and price, or a seedling's price and
    /// how many the bag holds; a row kept for a higher farm level shows that level.
    struct ShopRow {
        std::string key;    // the title's text key
        std::string title;  // the title as it reads
        bool seedling = false;
        int level = 0;  // an upgrade's level, a seedling's count in the bag
        int price = 0;
        unsigned lockedUntil = 0;
        bool atTop = false;
    };

    using PlantView = Internal::Scripts::Items::Plants::PlantView;
    using FruitBox = Internal::Scripts::PlantSlots::FruitBox;
    using FruitView = Internal::Scripts::Fruit::FruitView;
    using PotController = Internal::Scripts::Features::Pot::PotController;
    using Experemental = Internal::Scripts::Features::Experemental::Experemental;

    /// What the player does at a kind of station: the first row whose `fits` holds plays.
    struct Row {
        const char* name;
        bool (ScriptedPlayer::*fits)(Platform::SceneObject& station);
        void (ScriptedPlayer::*play)(Platform::SceneObject& station);
    };
    static const Row kRows[];

    /// A goal after the tutorial: how far the player has come (as the screen shows it) and one
    /// step towards it.
    struct Goal {
        const char* kind;
        int (ScriptedPlayer::*progress)() const;
        void (ScriptedPlayer::*step)();
    };
    static const Goal kGoals[];
    void PlayGoal();

    /// What the player does on the way to a farm level, in order, each once: `ready` says
    /// whether the screen shows it can be done now (the shop's price and level against the
    /// balance and the farm's level); until then it fills orders. `what` names a shop row by its
    /// title's text key where the errand needs one.
    struct Errand {
        const char* name;
        const char* what;
        bool (ScriptedPlayer::*ready)(const Errand& errand);
        void (ScriptedPlayer::*play)(const Errand& errand);
    };
    static const Errand kErrands[];
    /// The farm's level the HUD shows (0 when none is).
    int Level() const;
    /// One step towards a level: the next errand when it is ready, else an order.
    void TowardsLevel();
    /// Says a level reached since the last look ("level 3"); the shop is read anew then.
    void NoticeLevel();
    bool ReadyToBuy(const Errand& errand);
    void BuyUpgrade(const Errand& errand);
    bool ReadyForSeedling(const Errand& errand);
    void BuySeedling(const Errand& errand);
    bool ReadyToPlant(const Errand& errand);
    void PlantFromBag(const Errand& errand);
    bool ReadyToHarvestNew(const Errand& errand);
    void HarvestNew(const Errand& errand);
    /// A seedling row naming a plant not on the farm, on sale at the farm's level; null if none.
    const ShopRow* NewSeedling() const;
    /// The plant kinds on the farm, as the player says them ("golden pear tree").
    std::set<std::string> PlantsOnFarm() const;
    /// The row read last whose title has the text key; null if the shop showed none.
    const ShopRow* ShownRow(const std::string& key) const;
    /// Opens the shop, reads every row and closes it.
    void ReadShop(const std::string& step);
    /// Buys the row whose title has the text key (an upgrade's next level, or a seedling):
    /// returns the row as it reads after the purchase.
    ShopRow BuyRow(const std::string& key, const std::string& step);

    /// What an order on the board still misses, as its row shows it.
    struct Need {
        const Internal::Scripts::Fruit::FruitCreator* fruit = nullptr;
        bool sliced = false;
        int missing = 0;
    };
    int OrdersFilled() const { return _ordersFilled; }
    /// Brings the board one thing an order misses (or reads the board first).
    void FillOrders();
    Platform::SceneObject& Board(const std::string& step) const;
    /// Taps the board's button (delivering what the hand holds) and reads its panel.
    void UseBoard(const std::string& step);
    std::vector<Need> ReadOrders(Platform::SceneObject& panel) const;
    /// The fruit kind whose picture is `sprite`, among the farm's plants' fruit.
    const Internal::Scripts::Fruit::FruitCreator* KindShown(const void* sprite) const;
    /// Gets one `need` into the hand: from a box, sliced if asked, or harvested first.
    bool Fetch(const Need& need);

    void PlayLoop();
    /// The stations the tutorial's authored steps point at, in order; none without a tutorial.
    std::vector<std::string> TutorialTargets() const;
    /// Plays the row that fits the station at `target` (a scene path).
    void PlayAt(const std::string& target);
    bool FitsPlanting(Platform::SceneObject& station);
    bool FitsPlantedWithSeedling(Platform::SceneObject& station);
    bool FitsHarvest(Platform::SceneObject& station);
    bool FitsBox(Platform::SceneObject& station);
    bool FitsSlicer(Platform::SceneObject& station);
    bool FitsPot(Platform::SceneObject& station);
    bool FitsTable(Platform::SceneObject& station);
    void PlantAt(Platform::SceneObject& station);
    void KeepSeedlingAt(Platform::SceneObject& station);
    void HarvestAt(Platform::SceneObject& station);
    void TakeAt(Platform::SceneObject& station);
    void SliceAt(Platform::SceneObject& station);
    void PotAt(Platform::SceneObject& station);
    void ExperimentAt(Platform::SceneObject& station);
    /// A plant station itself, or the plant growing in a slot; null for anything else.
    static PlantView* PlantOf(Platform::SceneObject& station);
    void PutInPot(Platform::SceneObject& pot);
    /// Empties the hand: a fruit goes into the pot.
    void FreeHand(const std::string& step);
    std::string HeldFruitName() const;
    bool FromBox(const Platform::SceneObject& fruit, const Platform::SceneObject& box) const;
    /// The nearest box holding a fruit that `fits`, or null.
    Platform::SceneObject* NearestBox(const std::function<bool(const FruitView&)>& fits) const;
    /// The nearest plant in a slot not harvested this loop, or null.
    PlantView* NextUnharvested() const;
    template <class T>
    std::vector<T*> Stations() const;
    /// How far the character's interaction zone reaches round it.
    float InteractionReach() const;
    /// Buys the walking speed's next level once the balance covers its price (once a loop).
    void AfterHarvest();
    /// The tutorial's hint shows at the top of the screen.
    bool HintShown() const;
    /// The balance shown at the top of the screen, or -1 when none is.
    int Balance() const;
    Platform::SceneObject* OpenShop(const std::string& step);
    void CloseShop(Platform::SceneObject& panel, const std::string& step);
    /// The shop's row whose title has the text key, dragged into the list's view; null if none.
    Platform::SceneObject* RowWithKey(Platform::SceneObject& panel, const std::string& key);
    /// The rows the open shop's list shows now (a row half out of its view is switched off).
    std::vector<Platform::SceneObject*> AllRows(Platform::SceneObject& panel) const;
    /// Drags the shop's list up by about `rows` rows (down when negative).
    void DragRows(Platform::SceneObject& panel, float rows);
    /// Shows `visit` every row of the shop's list, from the top, until it says true.
    bool SweepRows(Platform::SceneObject& panel,
                   const std::function<bool(Platform::SceneObject& row)>& visit);
    ShopRow ReadRow(Platform::SceneObject& row) const;
    /// Opens the shop once to see the walking speed's price, and closes it.
    void LookAtShop();
    void Buy();
    void UseStation(Platform::SceneObject& station, const std::string& step);
    /// Uses a station that plays a staged scene (UI hidden) and waits for its end.
    void UseStaged(Platform::SceneObject& station, const std::string& step);
    void Stir(const std::string& step);
    /// A joystick on a panel of its own (the pot's), shown; null when none.
    Platform::Joystick* PanelJoystick() const;
    /// The farm's own joystick ("Canvas/Joystick").
    Platform::Joystick* FarmJoystick() const;
    Platform::SceneObject* Held() const;
    bool HoldsSomething() const;
    bool HoldsFruit(bool sliced) const;
    bool HoldsPipette() const;
    bool HoldsSeedling() const;
    /// Harvests the plant into the fruit box its slot names.
    void Harvest(PlantView& plant);
    /// Takes the oldest fruit from the box, emptying the hand first.
    void TakeFrom(Platform::SceneObject& box);

    void Walk(const glm::vec3& goal, const std::function<bool()>& arrived, const std::string& step);
    void TapStation(Platform::SceneObject& station, const std::string& step);
    void WaitFor(const std::function<bool()>& done, double seconds, const std::string& step);
    /// Plays whichever minigame panel shows until the farm's joystick comes back.
    void PlayMinigame(const std::string& step);
    int FruitsIn(const Platform::SceneObject& box) const;
    /// A panel of that name on screen (active, faded in), or null.
    /// With `under`, only that object's child of that name counts.
    Platform::SceneObject* ShownPanel(const std::string& name, const std::string& under = {}) const;
    /// Bottom and top of a UI element on screen.
    static std::pair<float, float> ScreenSpan(const Platform::SceneObject& object);
    static float GraphicAlpha(const Platform::SceneObject& object);
    bool TapNamed(Platform::SceneObject& panel, const std::string& name);
    glm::vec3 SawPosition() const;
    bool GuardAwake() const;
    bool EmojiBursting() const;

    Platform::SceneObject& Require(const std::string& path, const std::string& step) const;
    Platform::SceneObject& Character() const;
    glm::vec3 CharacterPosition() const;
    bool JoystickShown() const;
    double Now() const;
    void Say(const std::string& line);
    void Frame();

    Platform::InputScript& _input;
    Platform::Scene& _scene;
    std::ostream& _out;
    AutoplaySettings _settings;
    double _deadline = 0.0;
    std::string _step;
    std::vector<Need> _needs;
    bool _boardRead = false;
    int _ordersFilled = 0;
    ShopRow _shop;
    bool _bought = false;
    /// The shop's rows as read last, and whether a level reached since makes them out of date.
    std::vector<ShopRow> _shopRows;
    bool _shopStale = true;
    std::size_t _errand = 0;
    int _levelSeen = 0;
    int _bedsBought = 0;
    /// The seedling bought for a new plant (its title as it reads), where it grows once planted.
    std::string _newSeedling;
    std::string _newBed;
    bool _tutorialSeen = false;
    /// The plants harvested this loop.
    std::set<const PlantView*> _harvested;
    /// Which box each fruit taken came from.
    std::map<const Platform::SceneObject*, const Platform::SceneObject*> _tookFrom;
};

}  // namespace Orchardly::Autoplay
