#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "backbone/users/user.hpp"
#include "tests/game/support/game_scene_fixture.hpp"

namespace Tavrin::Kestrel::Economics {
class Currency;
}

namespace OrchardlyTest {

/// The farm of plants.scene.json with the profile in play, loaded from
/// tests/game/fixtures/profile_play.scene.json: the shipped profile ("Profile" with the user
/// manager, saving "main.save" in `dataFolder`), languages and game assets; an apple tree
/// ("AppleSlot", its box "AppleBox") and an orange tree ("OrangeSlot", "OrangeBox") whose test
/// minigames report 3 fruits after 1 s; an empty bed ("EmptySlot"); empty stand-ins for the
/// stations still to come ("SlicingMachine", "Pot", "ExperimentTable"); every fruit dropped in
/// a box pays the shipped harvest reward; the character walks at 2 units per second times the
/// walking-speed stat. The canvas holds the coin balance, the tutorial and the shop as the
/// shipped templates make them. Frames are 0.02 s.
///
/// A restart is a second fixture on the same data folder once the first one is gone (its
/// teardown saves the profile).
class ProfilePlayFixture : public GameSceneFixture {
public:
    explicit ProfilePlayFixture(const std::string& dataFolder,
                                const std::string& scene = "tests/game/fixtures/profile_play.scene.json");
    ~ProfilePlayFixture() override;

    /// The profile in use (the carrier's current user).
    Tavrin::Kestrel::Backbone::Users::User& User() const;
    template <class T>
    T& Component() const {
        return User().GetComponent<T>();
    }
    Tavrin::Kestrel::Economics::Currency& Coins() const;
    std::uint32_t CoinBalance() const;
    /// Moves the coin balance to `amount` through the wallet, as play would.
    void SetCoinBalance(std::uint32_t amount);

    /// The text a label under that scene path shows.
    std::string TextAt(const std::string& path);

    /// Steers the joystick towards a point, as a player watching the screen would, until the
    /// character stands within `reach` of it (on the ground), then lets the buttons settle.
    void WalkTo(const glm::vec3& goal, float reach = 0.9f);
    void WalkTo(const std::string& path, float reach = 0.9f);
};

}  // namespace OrchardlyTest
