/*
 * Makes the backbone's classes known by name to the platform, so that authored data can refer to
 * them by plain strings. One function does it in a single pass: the platform's own types first,
 * then the scriptable types, then the modules for contents, users, economy and stats. Besides
 * types it enters three named actions in the table that event responses search while they are
 * being read. It therefore has to run before any data that names these types or actions is loaded.
 */
#include "backbone/register_types.hpp"

#include "backbone/contents/databases/scriptable_database.hpp"
#include "backbone/contents/databases/scriptable_key.hpp"
#include "backbone/contents/databases/scriptable_table.hpp"
#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/economics/components/economic_component_creator.hpp"
#include "backbone/economics/currencies_collection.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/economics/ui/user_carrier_currency_view.hpp"
#include "backbone/scriptable/events/event_response.hpp"
#include "backbone/scriptable/events/scriptable_event.hpp"
#include "backbone/scriptable/events/scriptable_event_listener.hpp"
#include "backbone/scriptable/providers/audio_listener_assigner.hpp"
#include "backbone/scriptable/providers/bool_provider.hpp"
#include "backbone/scriptable/providers/camera_assigner.hpp"
#include "backbone/scriptable/providers/float_provider.hpp"
#include "backbone/scriptable/providers/scene_object_assigner.hpp"
#include "backbone/scriptable/providers/transform_assigner.hpp"
#include "backbone/scriptable/syncers/transform_syncer_for_scriptable_transform.hpp"
#include "backbone/stats/components/stats_component_creator.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/stats/int_stat_model.hpp"
#include "backbone/stats/stat_creation_data_codec.hpp"
#include "backbone/stats/stats_container_creator.hpp"
#include "backbone/stats/uint_stat_model.hpp"
#include "backbone/stats/upgrades/float_stat_upgrades_creator.hpp"
#include "backbone/stats/upgrades/int_stat_upgrades_creator.hpp"
#include "backbone/stats/upgrades/uint_stat_upgrades_creator.hpp"
#include "backbone/stats/upgrades/upgrades_component_creator.hpp"
#include "backbone/users/components/audio_settings_component_creator.hpp"
#include "backbone/users/components/inventory_creator.hpp"
#include "backbone/users/components/localization_component_creator.hpp"
#include "backbone/users/components/nickname_component_creator.hpp"
#include "backbone/users/components/specific/tutorial/tutorial_component_creator.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_creator.hpp"
#include "backbone/users/user_manager.hpp"

#include "platform/register_types.hpp"
#include "platform/scene_data/field_codecs.hpp"

namespace Kestrel::Backbone {

void RegisterBackboneTypes() {
    static bool done = false;
    if (done) return;
    // The flag is set before the work starts, so a call made while the registrations are still
    // running also returns at once instead of entering everything twice.
    done = true;
    // Some backbone classes derive from platform ones such as DataAsset and Component, and
    // authored data can name both kinds, so callers get the two sets from this one call.
    Platform::RegisterPlatformTypes();
    // One line per type that authored data can name, grouped by module.

    // Scriptable providers, assigners, events and syncers.
    using namespace Tavrin::Kestrel::Backbone::Scriptable::Providers;
    using namespace Tavrin::Kestrel::Backbone::Scriptable::Events;
    using Platform::RegisterType;
    // The string, not the C++ name, is what authored data refers to: a class can be renamed or
    // moved while its string stays, but changing the string cuts off data already written with it.
    RegisterType<AudioListenerProvider>("AudioListenerProvider");
    // Only concrete classes are entered: ProviderAssigner is an abstract template, so each
    // assigner built on it needs its own line, as does the provider it writes into.
    RegisterType<AudioListenerAssigner>("AudioListenerAssigner");
    RegisterType<BoolProvider>("BoolProvider");
    RegisterType<CameraProvider>("CameraProvider");
    RegisterType<CameraAssigner>("CameraAssigner");
    RegisterType<FloatProvider>("FloatProvider");
    RegisterType<SceneObjectProvider>("SceneObjectProvider");
    RegisterType<SceneObjectAssigner>("SceneObjectAssigner");
    RegisterType<TransformProvider>("TransformProvider");
    RegisterType<TransformAssigner>("TransformAssigner");
    RegisterType<ScriptableEvent>("ScriptableEvent");
    RegisterType<ScriptableEventListener>("ScriptableEventListener");
    RegisterType<Tavrin::Kestrel::Backbone::TransformSyncerForScriptableTransform>(
        "TransformSyncerForScriptableTransform");
    // Operations that authored event responses may call by name.
    ResponseActions::Register<BoolProvider>("Switch", &BoolProvider::Switch);
    // A response bound to this raises another event from inside its own run, so that event's
    // listeners finish before the outer response goes on to its next call.
    ResponseActions::Register<ScriptableEvent>("Raise", &ScriptableEvent::Raise);
    // Lets a call run one listener's response directly, without raising the event and so without
    // reaching its other listeners.
    ResponseActions::Register<ScriptableEventListener>("OnEventRaised",
                                                       &ScriptableEventListener::OnEventRaised);
    // contents
    Platform::RegisterType<Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList>("MainContentList");
    // The leading :: starts the lookup at the global namespace, so this is the top-level Kestrel
    // and not the one inside Tavrin.
    Platform::RegisterType<::Kestrel::Core::Backbone::Scriptable::Databases::ScriptableDatabase>(
        "ScriptableDatabase");
    Platform::RegisterType<::Kestrel::Core::Backbone::Scriptable::Databases::ScriptableKey>("ScriptableKey");
    Platform::RegisterType<::Kestrel::Core::Backbone::Scriptable::Databases::ScriptableTable>(
        "ScriptableTable");
    // users
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::UserCreator>("UserCreator");
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::UserCarrier>("UserCarrier");
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::UserManager>("UserManager");
    // profile components
    {
        using namespace Tavrin::Kestrel::Backbone::Users::Components;
        // The using directive ends with this block, which is why the component creators of other
        // modules further down are spelled out in full.
        RegisterType<InventoryCreator>("InventoryCreator");
        RegisterType<AudioSettingsComponentCreator>("AudioSettingsComponentCreator");
        RegisterType<LocalizationComponentCreator>("LocalizationComponentCreator");
        RegisterType<NicknameComponentCreator>("NicknameComponentCreator");
        RegisterType<Specific::Tutorial::TutorialComponentCreator>("TutorialComponentCreator");
    }
    // economy
    Platform::RegisterType<Tavrin::Kestrel::Economics::Currency>("Currency");
    Platform::RegisterType<Tavrin::Kestrel::Economics::CurrenciesCollection>("CurrenciesCollection");
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::Components::EconomicComponentCreator>(
        "EconomicComponentCreator");
    // The namespace here is Economic, without the final s of the Economics that holds the two
    // currency types.
    Platform::RegisterType<Tavrin::Kestrel::Economic::UI::UserCarrierCurrencyView>("UserCarrierCurrencyView");
    // stats and upgrades
    Platform::RegisterType<TavrinGames::Kestrel::Stats::FloatStatModel>("FloatStatModel");
    // These models live under TavrinGames, the upgrade creators below under Tavrin::Orchardly; the
    // registered names carry no namespace, so the short names alone must tell types apart.
    Platform::RegisterType<TavrinGames::Kestrel::Stats::IntStatModel>("IntStatModel");
    Platform::RegisterType<TavrinGames::Kestrel::Stats::UintStatModel>("UintStatModel");
    Platform::RegisterType<TavrinGames::Kestrel::Stats::StatsContainerCreator>("StatsContainerCreator");
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::Components::StatsComponentCreator>(
        "StatsComponentCreator");
    Platform::RegisterType<Tavrin::Orchardly::Users::Upgrades::FloatStatUpgradesCreator>(
        "FloatStatUpgradesCreator");
    Platform::RegisterType<Tavrin::Orchardly::Users::Upgrades::IntStatUpgradesCreator>(
        "IntStatUpgradesCreator");
    Platform::RegisterType<Tavrin::Orchardly::Users::Upgrades::UintStatUpgradesCreator>(
        "UintStatUpgradesCreator");
    Platform::RegisterType<Tavrin::Orchardly::Users::Upgrades::UpgradesComponentCreator>(
        "UpgradesComponentCreator");
}

}  // namespace Kestrel::Backbone
