/*
 * Runs the farm with a real profile stored in a folder the test chooses, and gives tests short
 * ways to read the wallet, read labels and walk. The constructor redirects persistent data, loads
 * everything and steps one frame; the destructor undoes this in reverse. Lookups throw a
 * null-reference error when something is missing, so a broken scene fails at the call that needed
 * it.
 */
#include "tests/game/support/profile_play_fixture.hpp"

#include <glm/geometric.hpp>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/text_label.hpp"

namespace OrchardlyTest {

namespace {

const char* const kCoins = "3a37013f-7da0-49cf-afd0-27cf0f35475a";

}  // namespace

ProfilePlayFixture::ProfilePlayFixture(const std::string& dataFolder, const std::string& sceneFile)
    : GameSceneFixture("profile play") {
    // Must precede the loading, so that the profile is read from this folder and not from the
    // default place.
    Platform::PersistentData::SetOverride(dataFolder);
    LoadFolders({"assets/localization", "assets/profile", "assets/game", "assets/profile_play",
                 "tests/game/fixtures/assets"},
                {"assets/game/templates", "assets/profile_play/templates", "tests/game/fixtures/templates"});
    LoadScene(sceneFile);
    // The first frame: everything has started.
    Context().Step();
}

ProfilePlayFixture::~ProfilePlayFixture() {
    // Has to happen here, while the override still points at the data folder. Left to the base
    // destructor, the scene would go only after the override was cleared and would save elsewhere.
    Unload();  // the teardown saves the profile into the data folder
    Platform::PersistentData::SetOverride("");
}

Tavrin::Kestrel::Backbone::Users::User& ProfilePlayFixture::User() const {
    auto* carrier = Assets().First<Tavrin::Kestrel::Backbone::Users::UserCarrier>();
    if (!carrier || !carrier->Current()) throw Platform::NullReferenceException("No profile");
    return *carrier->Current();
}

Tavrin::Kestrel::Economics::Currency& ProfilePlayFixture::Coins() const {
    auto* coins = Assets().Find<Tavrin::Kestrel::Economics::Currency>(kCoins);
    if (!coins) throw Platform::NullReferenceException("No coins");
    return *coins;
}

std::uint32_t ProfilePlayFixture::CoinBalance() const {
    return Component<Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent>()[&Coins()];
}

void ProfilePlayFixture::SetCoinBalance(std::uint32_t amount) {
    using namespace Tavrin::Kestrel::Economics;
    auto& wallet = Component<Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent>();
    // The amounts are unsigned, so the larger one decides the kind of transaction and the
    // difference never wraps: from 50 to 80 deposits 30, from 80 to 50 withdraws 30, and an equal
    // balance makes no transaction.
    const std::uint32_t now = CoinBalance();
    if (amount > now)
        wallet.Process(Transaction(TransactionKind::Deposit, &Coins(), amount - now));
    else if (amount < now)
        wallet.Process(Transaction(TransactionKind::Withdraw, &Coins(), now - amount));
}

std::string ProfilePlayFixture::TextAt(const std::string& path) {
    Platform::SceneObject* object = GetScene().Find(path);
    if (!object) throw Platform::NullReferenceException("No object " + path);
    auto* label = object->GetComponent<Platform::TextLabel>();
    if (!label) throw Platform::NullReferenceException("No label on " + path);
    return label->Text();
}

void ProfilePlayFixture::WalkTo(const glm::vec3& goal, float reach) {
    // At most 900 frames, or 18 s of play. Running out is not reported: the character just stands
    // short of the goal and the caller's next check has to notice.
    for (int frame = 0; frame < 900; ++frame) {
        glm::vec3 delta = goal - GetCharacter().GetTransform().Position();
        delta.y = 0.0f;
        // With a positive `reach` this also keeps a zero vector away from normalize below.
        if (glm::length(delta) < reach) break;
        const glm::vec3 direction = glm::normalize(delta);
        // Pushes for a single frame, so the direction is worked out anew from each position. The
        // stick's second axis carries the world's Z.
        Input().PushJoystick("Joystick", {direction.x, direction.z}, 1);
    }
    Input().Frames(2);  // the button appears and floats over its station
}

void ProfilePlayFixture::WalkTo(const std::string& path, float reach) {
    Platform::SceneObject* object = GetScene().Find(path);
    if (!object) throw Platform::NullReferenceException("No object " + path);
    // The position is read once, so an object that moves meanwhile is not followed.
    WalkTo(object->GetTransform().Position(), reach);
}

}  // namespace OrchardlyTest
