/*
 * Fills the registries that let authored data name the game's types by string and bind clicks and
 * event responses to member functions. The first call makes one pass: the backbone, then the
 * audio, farm, haptics and progress lists, then a shader, then the game's own types block by
 * block, with the orders list last. Block scopes keep each using-directive local, because several
 * namespaces here have nearly the same name. The strings are a contract with authored files, so a
 * class can be renamed or moved as long as its string stays.
 */
#include "game/register_types.hpp"

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/economics/rewards/user_reward_codec.hpp"
#include "backbone/register_types.hpp"
#include "backbone/scriptable/events/event_response.hpp"
#include "backbone/scriptable/events/scriptable_event.hpp"
#include "backbone/scriptable/providers/camera_provider.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/audio/register_game_audio_types.hpp"
#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/characters/character_interactions_controller.hpp"
#include "game/characters/character_movement.hpp"
#include "game/characters/scriptable/character_provider.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "game/farm/farm_keeper.hpp"
#include "game/farm/register_farm_types.hpp"
#include "game/features/experemental/experemental.hpp"
#include "game/features/plant_slots/coin_popups.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/inventory_planting.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/features/pot/basket_fruit.hpp"
#include "game/features/pot/bouyancy_fruit.hpp"
#include "game/features/pot/pipette.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/pot/pot_controller.hpp"
#include "game/features/pot/pot_minigame.hpp"
#include "game/features/recipes/recipes_book.hpp"
#include "game/features/slicing_machine.hpp"
#include "game/features/tree_swinger.hpp"
#include "game/haptics/register_haptics_types.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/fruit/refining_method/refining_method_codec.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/items/refiners/refiner_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/looks/game_looks.hpp"
#include "game/minigames/camera_shaker.hpp"
#include "game/minigames/cut/cut_minigam_stage_manager.hpp"
#include "game/minigames/cut/cut_minigame_manger.hpp"
#include "game/minigames/cut/cut_minigame_stage.hpp"
#include "game/minigames/cut/secateurs.hpp"
#include "game/minigames/minigame_score.hpp"
#include "game/minigames/push/guard_motion.hpp"
#include "game/minigames/push/push_minigame.hpp"
#include "game/minigames/push/push_minigame_stage.hpp"
#include "game/minigames/push/push_minigame_stage_manager.hpp"
#include "game/minigames/push/saw.hpp"
#include "game/minigames/station_hint.hpp"
#include "game/orders/register_order_types.hpp"
#include "game/progress/content_table_addition.hpp"
#include "game/progress/farm_levels.hpp"
#include "game/progress/level_hud.hpp"
#include "game/progress/register_progress_types.hpp"
#include "game/progress/unlock_table.hpp"
#include "game/shop/move_speed_from_stat.hpp"
#include "game/shop/shop_panel.hpp"
#include "game/shop/shop_scroll_list.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "game/tutorial/arrival_event.hpp"
#include "game/tutorial/overlay_hider.hpp"
#include "game/tutorial/tutorial_guide.hpp"
#include "game/tutorial/tutorial_marker.hpp"
#include "game/tutorial/tutorial_steps.hpp"
#include "game/ui/emoji/emoji_manager_provider.hpp"
#include "game/ui/hud_clearance.hpp"
#include "game/ui/minigames/cut_minigame_ui_provider.hpp"
#include "game/ui/minigames/pot_minigame_ui_provider.hpp"
#include "game/ui/minigames/push_minigame_ui_provider.hpp"
#include "game/ui/pot_interaction_button.hpp"
#include "game/ui/provider/visibility_controller_provider.hpp"
#include "game/ui/save_notice.hpp"
#include "game/ui/settings/audio_channel_control.hpp"
#include "game/ui/settings/language_list.hpp"
#include "game/ui/settings/language_option.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "game/ui/settings/nickname_label.hpp"
#include "game/ui/settings/pause_panel.hpp"
#include "game/ui/settings/settings_gear_button.hpp"
#include "game/ui/settings/settings_panel.hpp"
#include "game/ui/settings/toggle_switch.hpp"
#include "game/ui/settings/vibration_control.hpp"
#include "game/ui/timer_interaction_button.hpp"
#include "game/ui/transform_syncer.hpp"
#include "game/upgrades/bed_lock.hpp"
#include "game/upgrades/bonus_stages_from_stat.hpp"
#include "game/upgrades/guard_sleep_from_stat.hpp"
#include "game/upgrades/regrowth_from_stat.hpp"
#include "game/upgrades/rig_at_bed.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click_action.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Game {

// Has to run before a scene, template or asset file that names one of these types is loaded. A new
// component needs a line here or in one of the lists called from here, with its header included
// above.
void RegisterGameTypes() {
    // A plain bool without a lock, so the first call has to finish before another thread makes
    // one.
    static bool done = false;
    if (done) return;
    // Set before the work, so a call made from inside one of the lists below would return at once
    // instead of recursing.
    done = true;
    // Stays ahead of the game's own registrations, which keeps the order from lower layer to
    // higher; new game types go below it.
    Kestrel::Backbone::RegisterBackboneTypes();
    Internal::Scripts::Audio::RegisterGameAudioTypes();
    Internal::Scripts::Farm::RegisterFarmProfileTypes();
    Orchardly::Game::Haptics::RegisterHapticsProfileTypes();
    // Registers FarmLevels, the type that UnlockTable's required _levels field points to, which is
    // why the progress types further down don't list it. It is a separate function so that a host
    // of the profile can call it without this whole list.
    Orchardly::Game::Progress::RegisterProgressProfileTypes();
    using Platform::RegisterType;
    // FarmKeeper gets its line here, beside the farm profile call above and not through it, so a
    // program that makes just that call can't count on this line.
    RegisterType<Internal::Scripts::Farm::FarmKeeper>("FarmKeeper");
    // Authored materials may name the shaders the game adds to the renderer's looks.
    Platform::Material::RegisterShader(kLiquidShader);

    // Characters and the camera.
    {
        using namespace Internal::Scripts::Characters;
        // The string carries no namespace, so it must differ from the other registered names,
        // whatever scope their classes come from.
        RegisterType<Character>("Character");
        RegisterType<CharacterCurrentItem>("CharacterCurrentItem");
        RegisterType<CharacterInteractionsController>("CharacterInteractionsController");
        // The leading colons pick the class at global scope, the one MoveSpeedFromStat sets the
        // speed of. The using-directive above doesn't matter for it, nor for CameraMovement.
        RegisterType<::CharacterMovement>("CharacterMovement");
        RegisterType<::CameraMovement>("CameraMovement");
        RegisterType<Scriptable::CharacterProvider>("CharacterProvider");
        RegisterType<Scriptable::CharacterAssigner>("CharacterAssigner");
    }
    // Interaction buttons and the farm UI.
    {
        using namespace Internal::Scripts::UI;
        // Types are registered one by one. The line for InteractionButton does nothing for longer
        // names such as TimerInteractionButton, so each kind of button that a scene names has its
        // own.
        RegisterType<InteractionButton>("InteractionButton");
        RegisterType<CommonInteractionButton>("CommonInteractionButton");
        RegisterType<TimerInteractionButton>("TimerInteractionButton");
        RegisterType<PotInteractionButton>("PotInteractionButton");
        RegisterType<TransformSyncer>("TransformSyncer");
        RegisterType<HudClearance>("HudClearance");
        RegisterType<VisibilityController>("VisibilityController");
        // Provider is a namespace inside the UI scope, and the registered string drops it. The
        // assigner is a type of its own and needs its own line.
        RegisterType<Provider::VisibilityControllerProvider>("VisibilityControllerProvider");
        RegisterType<Provider::VisibilityControllerAssigner>("VisibilityControllerAssigner");
        // The manager is a global class, while its provider and assigner live in the Emoji
        // namespace; the three strings hide that difference from authored files.
        RegisterType<::EmojiManager>("EmojiManager");
        RegisterType<Emoji::EmojiManagerProvider>("EmojiManagerProvider");
        RegisterType<Emoji::EmojiManagerAssigner>("EmojiManagerAssigner");
        RegisterType<::CutMinigameUi>("CutMinigameUi");
        RegisterType<Minigames::Cut::CutMinigameUiProvider>("CutMinigameUiProvider");
        RegisterType<Minigames::Cut::CutMinigameUiAssigner>("CutMinigameUiAssigner");
        RegisterType<::PushMinigameUi>("PushMinigameUi");
        // The push provider and assigner are declared in the Cut namespace, next to the cut
        // minigame's, so the qualifier is Cut here too. Authored files see just the string.
        RegisterType<Minigames::Cut::PushMinigameUiProvider>("PushMinigameUiProvider");
        RegisterType<Minigames::Cut::PushMinigameUiAssigner>("PushMinigameUiAssigner");
        // Unlike the cut and push UI classes, which are global, this one shares a namespace with
        // its provider and assigner.
        RegisterType<Minigames::PotMinigame::PotMinigameUi>("PotMinigameUi");
        RegisterType<Minigames::PotMinigame::PotMinigameUiProvider>("PotMinigameUiProvider");
        RegisterType<Minigames::PotMinigame::PotMinigameUiAssigner>("PotMinigameUiAssigner");
        // MiniGames with a capital G is a different namespace from the Minigames used just above,
        // so these types are spelled out from Internal.
        RegisterType<Internal::Scripts::MiniGames::MinigameScore>("MinigameScore");
        RegisterType<Internal::Scripts::MiniGames::StationHint>("StationHint");
        RegisterType<Internal::Scripts::MiniGames::StationHintProvider>("StationHintProvider");
        RegisterType<Internal::Scripts::MiniGames::StationHintAssigner>("StationHintAssigner");
        // Pairs the name a button's click binding uses with the function to run. The two are
        // matched by hand: renaming the function leaves bindings working as long as the string
        // stays the same.
        Platform::ClickActions::Register<InteractionButton>("HandleClick", &InteractionButton::HandleClick);
    }
    // The settings panel, its gear and the nickname beside the balance.
    {
        using namespace Internal::Scripts::UI::Settings;
        // This block fills two registries: the type lines let a file name the component, and the
        // click lines after them let a button call one of its methods. A component with a
        // clickable method needs both.
        RegisterType<ToggleSwitch>("ToggleSwitch");
        RegisterType<AudioChannelControl>("AudioChannelControl");
        RegisterType<VibrationControl>("VibrationControl");
        RegisterType<LanguageOption>("LanguageOption");
        RegisterType<LanguageList>("LanguageList");
        RegisterType<NicknameField>("NicknameField");
        RegisterType<NicknameLabel>("NicknameLabel");
        RegisterType<SettingsPanel>("SettingsPanel");
        RegisterType<SettingsGearButton>("SettingsGearButton");
        RegisterType<PausePanel>("PausePanel");
        // SaveNotice belongs to UI and not to its Settings namespace, hence the full path.
        RegisterType<Internal::Scripts::UI::SaveNotice>("SaveNotice");
        // Types without a line in this group, such as AudioChannelControl and VibrationControl,
        // get no click action from this function.
        Platform::ClickActions::Register<ToggleSwitch>("Toggle", &ToggleSwitch::Toggle);
        Platform::ClickActions::Register<LanguageOption>("Choose", &LanguageOption::Choose);
        Platform::ClickActions::Register<NicknameField>("Focus", &NicknameField::Focus);
        // ShopPanel registers a Close as well, further down; the type given with each registration
        // tells the two apart.
        Platform::ClickActions::Register<SettingsPanel>("Close", &SettingsPanel::Close);
        Platform::ClickActions::Register<SettingsGearButton>("OpenSettings",
                                                             &SettingsGearButton::OpenSettings);
        Platform::ClickActions::Register<PausePanel>("Resume", &PausePanel::Resume);
        // The same action name as the gear button's, registered for another type and leading to
        // the pause panel's own method.
        Platform::ClickActions::Register<PausePanel>("OpenSettings", &PausePanel::OpenSettings);
        Platform::ClickActions::Register<PausePanel>("Quit", &PausePanel::Quit);
    }
    // Crops and items.
    RegisterType<Internal::Scripts::Fruit::FruitCreator>("FruitCreator");
    RegisterType<Internal::Scripts::Fruit::FruitView>("FruitView");
    RegisterType<Internal::Scripts::Items::Plants::PlantCreator>("PlantCreator");
    RegisterType<Internal::Scripts::Items::Seedlings::SeedlingView>("SeedlingView");
    RegisterType<Internal::Scripts::Items::Refiners::RefinerCreator>("RefinerCreator");
    // Recipe and RecipesBook are registered separately, so an authored file can name a single
    // recipe as well as a book.
    RegisterType<Internal::Scripts::Features::Recipes::Recipe>("Recipe");
    RegisterType<Internal::Scripts::Features::Recipes::RecipesBook>("RecipesBook");
    // Not to be confused with Pipette, which is registered among the processing stations: they are
    // two types with two strings.
    RegisterType<Internal::Scripts::Features::Pot::PipetteInArm>("PipetteInArm");
    // Plants, slots and boxes.
    RegisterType<Internal::Scripts::Items::Plants::PlantView>("PlantView");
    // The class PlantSlot is global, while PlantSlots, used in the next lines, is a namespace; the
    // one letter matters when adding a type here.
    RegisterType<::PlantSlot>("PlantSlot");
    RegisterType<Internal::Scripts::PlantSlots::FruitBox>("FruitBox");
    RegisterType<Internal::Scripts::PlantSlots::CoinPopups>("CoinPopups");
    RegisterType<Internal::Scripts::PlantSlots::InventoryPlanting>("InventoryPlanting");
    // The farm level, its unlocks and the HUD that shows them.
    RegisterType<Orchardly::Game::Progress::UnlockTable>("UnlockTable");
    RegisterType<Orchardly::Game::Progress::ContentTableAddition>("ContentTableAddition");
    RegisterType<Orchardly::Game::Progress::LevelHud>("LevelHud");
    // Scenery.
    RegisterType<::TreeSwinger>("TreeSwinger");
    // Processing stations.
    RegisterType<::SlicingMachine>("SlicingMachine");
    RegisterType<Internal::Scripts::Features::Pot::PotController>("PotController");
    RegisterType<Internal::Scripts::Features::Pot::PotMinigame>("PotMinigame");
    RegisterType<Internal::Scripts::Features::Pot::Pipette>("Pipette");
    // The spelling of this string is what authored files have to match. Changing it here means
    // changing it in every file that names the type.
    RegisterType<::BouyancyFruit>("BouyancyFruit");
    RegisterType<::BasketFruit>("BasketFruit");
    // Spelled alike in the namespace, the class and the string; the string is the part that
    // authored files depend on.
    RegisterType<Internal::Scripts::Features::Experemental::Experemental>("Experemental");
    // Minigames' shared presentation.
    RegisterType<Internal::Scripts::Features::CameraShaker>("CameraShaker");
    // The cut minigame.
    {
        using namespace Internal::Scripts::MiniGames::CutMinigame;
        // The string repeats the class name letter for letter, as does the one for
        // CutMinigamStageManager below. Both have to stay as they are while authored files use
        // them.
        RegisterType<CutMinigameManger>("CutMinigameManger");
        RegisterType<CutMinigamStageManager>("CutMinigamStageManager");
        RegisterType<CutMinigameStage>("CutMinigameStage");
        // Global, so the using-directive of this block plays no part in finding it.
        RegisterType<::Secateurs>("Secateurs");
    }
    // The push minigame.
    {
        using namespace Internal::Scripts::MiniGames;
        RegisterType<PushMinigame>("PushMinigame");
        RegisterType<PushMinigameStageManager>("PushMinigameStageManager");
        // The push stage is declared in the CutMinigame namespace although it is registered with
        // the push types. The manager before it comes straight from MiniGames.
        RegisterType<CutMinigame::PushMinigameStage>("PushMinigameStage");
        // Written out in full because PushMinigame is a namespace in this path, whereas in the
        // scope opened above the same name is the class registered first.
        RegisterType<Internal::Scripts::Features::MiniGames::PushMinigame::Saw>("Saw");
        RegisterType<GuardMotion>("GuardMotion");
    }
    // The profile in play: rewards, the shop, the walking-speed binding and the tutorial.
    {
        using Tavrin::Kestrel::Backbone::Scriptable::Events::ResponseActions;
        RegisterType<Economy::UserRewardAsset>("UserRewardAsset");
        // Goes into the registry for event responses and not the one for clicks, so an authored
        // event can call it on a reward asset; a button's click binding doesn't find it through
        // this line.
        ResponseActions::Register<Economy::UserRewardAsset>("ApplyToCurrentUser",
                                                            &Economy::UserRewardAsset::ApplyToCurrentUser);
        RegisterType<Shop::ShopPanel>("ShopPanel");
        RegisterType<Shop::ShopUpgradeRow>("ShopUpgradeRow");
        RegisterType<Shop::ShopScrollList>("ShopScrollList");
        // Works on the CharacterMovement registered near the top. Both strings have to be known
        // before a scene can tie walking speed to a stat.
        RegisterType<Shop::MoveSpeedFromStat>("MoveSpeedFromStat");
        // The upgrades that matter on the farm: regrowth, more fruit, the guard's sleep, beds.
        RegisterType<Upgrades::RegrowthFromStat>("RegrowthFromStat");
        RegisterType<Upgrades::BonusStagesFromStat>("BonusStagesFromStat");
        RegisterType<Upgrades::GuardSleepFromStat>("GuardSleepFromStat");
        RegisterType<Upgrades::BedLock>("BedLock");
        RegisterType<Upgrades::RigSpot>("RigSpot");
        RegisterType<Upgrades::RigAtBed>("RigAtBed");
        // Open and Close take no arguments, so buttons bind them on the panel itself. Buying is
        // bound on the row, since the panel's Buy has to be told which row is meant.
        Platform::ClickActions::Register<Shop::ShopPanel>("Open", &Shop::ShopPanel::Open);
        Platform::ClickActions::Register<Shop::ShopPanel>("Close", &Shop::ShopPanel::Close);
        Platform::ClickActions::Register<Shop::ShopUpgradeRow>("Buy", &Shop::ShopUpgradeRow::Buy);
        // The tutorial types get neither a click action nor an event response here; a method that
        // a button should call would need a Register line like those above.
        RegisterType<Tutorial::TutorialSteps>("TutorialSteps");
        RegisterType<Tutorial::TutorialGuide>("TutorialGuide");
        RegisterType<Tutorial::TutorialMarker>("TutorialMarker");
        RegisterType<Tutorial::ArrivalEvent>("ArrivalEvent");
        RegisterType<Tutorial::OverlayHider>("OverlayHider");
    }
    // Orders keep their own list, as audio does, so a new order type is added there and not in
    // this function.
    Orders::RegisterOrderTypes();
}

}  // namespace Orchardly::Game
