#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backbone/contents/lists/main_content_list.hpp"
#include "game/farm/farm_component.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/pot/pot_controller.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/orders/order_board.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene_data/template_ref.hpp"

class CameraMovement;
class PlantSlot;

namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users
namespace Internal::Scripts::Characters {
class Character;
}

namespace Internal::Scripts::Farm {

/// Keeps the farm in the profile's `FarmComponent`. Before the first frame it restores what was
/// kept: each slot's plant (slots found by their authored `_slotId`) with its countdown advanced
/// by the wall-clock time since it was kept, each crate's fruits in order, the carried object
/// and the pot's fruit. Identifiers go through `_contentTable`; an entry that names no slot,
/// resolves to nothing the farm can make, or holds an impossible time is dropped with one
/// error-log line, and the rest is restored; then the order board's orders (see `OrderBoard`). From then on,
/// whenever the farm changes (a harvest, a fruit dropped or taken, planting, slicing, the pot, the table) the
/// component's record is replaced in the same frame, so a save of the profile holds it; while a station or a
/// minigame has the stage (the follow camera off) the farm as it was before is kept, so a quit in the middle
/// gives the fruit or the pipette back. Before every save the countdowns are refreshed, and a pause counts
/// its wall-clock time into them when the game comes back. Every slot of a kept farm needs its own `_slotId`:
/// one without (or a second with the same) is not kept, with one error-log line at start.
class FarmKeeper : public Platform::Component {
public:
    FarmKeeper();
    ~FarmKeeper() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &FarmKeeper::_userCarrier);
        f.Add("_contentTable", &FarmKeeper::_contentTable);
        f.Add("_pot", &FarmKeeper::_pot);
        f.Add("_plants", &FarmKeeper::_plants);
        f.Add("_fruits", &FarmKeeper::_fruits);
        f.Add("_seedling", &FarmKeeper::_seedling);
        f.Add("_pipette", &FarmKeeper::_pipette);
        f.Add("_orderBoard", &FarmKeeper::_orderBoard);
    }

    /// Writes the farm as it stands into the component now.
    void KeepNow();

protected:
    /// The carrier, the table and the templates must be set: an authoring error naming the field.
    void Validate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    FarmComponent* Farm() const;
    std::vector<::PlantSlot*> FindSlots() const;
    std::vector<::PlantSlot*> Slots() const;
    Characters::Character* FindCharacter() const;
    bool StageTaken() const;
    bool Whole() const;
    std::vector<std::uintptr_t> Signature() const;
    FarmComponent::FarmState Snapshot() const;

    void Restore(const FarmComponent::FarmState& kept);
    void RestoreSlot(const FarmComponent::SlotState& kept, ::PlantSlot& slot, std::int64_t now);
    void RestoreCrate(const FarmComponent::CrateState& kept, ::PlantSlot& slot);
    void RestoreHand(const FarmComponent::HandState& kept);
    void RestorePot(const std::vector<FarmComponent::FruitState>& kept);
    const Platform::TemplateRef<Items::Plants::PlantView>* PlantTemplate(const FarmComponent::Id& id,
                                                                         const char*& problem) const;
    const Platform::TemplateRef<Fruit::FruitView>* FruitTemplate(const FarmComponent::Id& id,
                                                                 const char*& problem) const;
    Fruit::FruitView* MakeFruit(const FarmComponent::FruitState& kept, const std::string& where);

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList* _contentTable = nullptr;
    Platform::Ref<Features::Pot::PotController> _pot;
    std::vector<Platform::TemplateRef<Items::Plants::PlantView>> _plants;
    std::vector<Platform::TemplateRef<Fruit::FruitView>> _fruits;
    Platform::TemplateRef<Items::Seedlings::SeedlingView> _seedling;
    Platform::TemplateRef<Features::Pot::PipetteInArm> _pipette;
    // The board whose orders the farm keeps (a farm without one keeps the orders as read).
    Platform::Ref<Orchardly::Game::Orders::OrderBoard> _orderBoard;

    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    Platform::Subscribable<>::Connection _sessionStopping;
    Platform::Ref<::CameraMovement> _camera;
    Platform::Ref<Characters::Character> _character;
    bool _hadCharacter = false;
    std::vector<Platform::Ref<::PlantSlot>> _slots;
    std::vector<bool> _slotHadBox;
    std::vector<std::uintptr_t> _kept;
    bool _restored = false;
    std::int64_t _pausedAt = 0;
    double _pausedGameTime = 0.0;
    bool _paused = false;
};

}  // namespace Internal::Scripts::Farm
