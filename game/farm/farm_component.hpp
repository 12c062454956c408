#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backbone/contents/i_state.hpp"
#include "backbone/contents/identifiers/id.hpp"
#include "backbone/users/components/user_component.hpp"
#include "backbone/users/generic_interfaces/i_session_stopped.hpp"
#include "game/farm/farm_component_creator.hpp"
#include "platform/core/color.hpp"
#include "platform/core/event.hpp"

namespace Internal::Scripts::Farm {

/// The farm as the player left it: what each plant slot holds and how long its plant still
/// regrows, the fruits in each crate, the carried object and what lies in the pot. The record
/// holds identifiers only (slot names authored on the slots, creator identifiers); the scene's
/// `FarmKeeper` fills it as the farm changes and restores the farm from it before the first
/// frame. A profile hosted without a farm (the profile tool) keeps the record as it was read.
class FarmComponent
    : public Tavrin::Kestrel::Backbone::Users::Components::UserComponent<FarmComponentCreator>,
      public virtual Tavrin::Kestrel::Backbone::GenericInterfaces::ISessionStopped {
public:
    using Id = Tavrin::Kestrel::Backbone::Identifiers::Id;
    using MainContentList = Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;

    /// A fruit: its kind (a fruit creator) and whether it was refined (sliced).
    struct FruitState {
        Id fruitId;
        bool refined = false;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("fruitId", &FruitState::fruitId);
            f.Add("refined", &FruitState::refined);
        }
    };

    /// A plant slot by its authored identifier: the plant kind it holds (a plant creator; the
    /// empty text for none), the regrowth left when stored (0: ready) and when that was, in
    /// milliseconds of the wall clock.
    struct SlotState {
        std::string slotId;
        Id plantId;
        float remainingSeconds = 0.0f;
        std::int64_t storedAt = 0;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("slotId", &SlotState::slotId);
            f.Add("plantId", &SlotState::plantId);
            f.Add("remainingSeconds", &SlotState::remainingSeconds);
            f.Add("storedAt", &SlotState::storedAt);
        }
    };

    /// The crate of a slot (the slot's own box), its fruits oldest first.
    struct CrateState {
        std::string slotId;
        std::vector<FruitState> fruits;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("slotId", &CrateState::slotId);
            f.Add("fruits", &CrateState::fruits);
        }
    };

    /// The carried object: `kind` is "" (empty hand), "fruit", "pipette" or "seedling"; the
    /// fields of the other kinds keep their defaults.
    struct HandState {
        std::string kind;
        FruitState fruit;
        Platform::Color pipetteColor;
        bool pipetteWin = false;
        Id seedlingPlantId;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("kind", &HandState::kind);
            f.Add("fruit", &HandState::fruit);
            f.Add("pipetteColor", &HandState::pipetteColor);
            f.Add("pipetteWin", &HandState::pipetteWin);
            f.Add("seedlingPlantId", &HandState::seedlingPlantId);
        }
    };

    /// One thing an order on the board asks for: a fruit kind, sliced or whole, how many, and
    /// how many have been delivered.
    struct OrderLineState {
        Id fruitId;
        bool sliced = false;
        int count = 0;
        int delivered = 0;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("fruitId", &OrderLineState::fruitId);
            f.Add("sliced", &OrderLineState::sliced);
            f.Add("count", &OrderLineState::count);
            f.Add("delivered", &OrderLineState::delivered);
        }
    };

    /// An order on the board, what it asks and the reward asset it pays; one that asks for
    /// nothing is an empty slot waiting `waitSeconds` (when stored, at `storedAt`, wall-clock
    /// milliseconds) for a new order.
    struct OrderState {
        std::vector<OrderLineState> lines;
        Id rewardId;
        float waitSeconds = 0.0f;
        std::int64_t storedAt = 0;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("lines", &OrderState::lines);
            f.Add("rewardId", &OrderState::rewardId);
            f.Add("waitSeconds", &OrderState::waitSeconds);
            f.Add("storedAt", &OrderState::storedAt);
        }
    };

    static constexpr const char* kHandFruit = "fruit";
    static constexpr const char* kHandPipette = "pipette";
    static constexpr const char* kHandSeedling = "seedling";

    class FarmState : public Tavrin::Kestrel::Backbone::IState<FarmComponent, MainContentList> {
    public:
        std::vector<SlotState> slots;
        std::vector<CrateState> crates;
        HandState hand;
        std::vector<FruitState> pot;
        /// The board's orders; none in a record kept before the board (fresh ones are drawn).
        std::vector<OrderState> orders;

        void Copy(const FarmComponent& item) override;
        /// Keeps the record as read: its identifiers are resolved by the farm that restores it,
        /// which drops what it can't place (see `FarmKeeper`).
        FarmComponent& Paste(FarmComponent& item, MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("slots", &FarmState::slots);
            f.Add("crates", &FarmState::crates);
            f.Add("hand", &FarmState::hand);
            f.Add("pot", &FarmState::pot);
            f.Add("orders", &FarmState::orders);
        }
    };

    FarmComponent();
    ~FarmComponent() override;

    /// The farm as last kept (as loaded until the farm is restored).
    const FarmState& Kept() const { return _state; }
    /// Replaces the kept farm: the profile's state text changes with it, so a save after this
    /// writes it.
    void Keep(FarmState state);
    /// A farm that starts as the scene gives it.
    void Forget() { _state = FarmState{}; }

    /// Told before every save: the farm refreshes what it keeps (the countdowns) then.
    void SessionStopped() override { _sessionStopping.Invoke(); }
    Platform::Subscribable<>& SessionStopping() { return _sessionStopping; }

    Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string> GetPayload()
        const override;
    void SetPayload(Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
                    MainContentList& provider) override;

    /// The record in words, one line per slot, crate, the hand and the pot, with the asset
    /// names that `nameOf` gives for identifiers (it may return the identifier itself), as a
    /// profile viewer shows it: "AppleSlot: Apple Tree, 00:30 left at 1700000000000",
    /// "AppleSlot crate: Apple, Orange (sliced)", "hand: Orange (sliced)", "pot: Apple".
    static std::vector<std::string> Describe(const FarmState& state,
                                             const std::function<std::string(const Id&)>& nameOf);

    /// The board's orders in words, one line each: "order 1: Apple 1/2, Orange (sliced) 0/1,
    /// pays order_reward_small", "order 2: a new order in 00:06".
    static std::vector<std::string> DescribeOrders(const FarmState& state,
                                                   const std::function<std::string(const Id&)>& nameOf);

private:
    FarmState _state;
    Platform::Event<> _sessionStopping;
};

}  // namespace Internal::Scripts::Farm
