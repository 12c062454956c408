/*
 * Checks a view that shows one currency balance of the current user in a text label. It finds the
 * wallet and writes the label at creation; later transactions lead to at most one rewrite per
 * frame, in the late update. The fixture builds the view in a scene on top of a saved profile, and
 * the tests drive it by processing transactions and stepping frames. The view stays with the user
 * it found, even when the carrier moves on to another one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backbone/economics/ui/user_carrier_currency_view.hpp"
#include "platform/ui/text_label.hpp"
#include "tests/backbone/economics/economy_fixture.hpp"
#include "tests/backbone/users/save_file_support.hpp"
#include "tests/support/scene_context.hpp"

using namespace EconomyFixture;
using namespace Tavrin::Kestrel::Economics;
using Tavrin::Kestrel::Economic::UI::UserCarrierCurrencyView;

namespace {

/// Counts the label writes of the view.
class CountingView : public UserCarrierCurrencyView {
public:
    int writes = 0;

protected:
    // Counts the write and then passes it on, so the label still gets its text.
    void ApplyVolume(std::int64_t volume) override {
        ++writes;
        UserCarrierCurrencyView::ApplyVolume(volume);
    }
};

/// Runs `action` in its update, before any late update of the frame.
class Updater : public Platform::Component {
public:
    std::function<void()> action;

protected:
    void OnUpdate() override {
        // Without an action the component does nothing, so tests that do not use it are
        // unaffected.
        if (action) action();
    }
};

class CurrencyViewTest : public SaveFileSupport::SaveFileTest {
protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        StartManager(context.GetScene(), profile);
        // The view gets its label, currency and carrier after AddComponent, yet it needs all three
        // at creation. The build scope holds creation back until the end of SetUp, when the
        // setters have run.
        Platform::Scene::BuildScope build(context.GetScene());
        auto& object = context.GetScene().CreateObject("Balance");
        label = &object.AddComponent<Platform::TextLabel>();
        view = &object.AddComponent<CountingView>();
        view->SetText(label);
        view->SetCurrency(&A());
        view->SetUserCarrier(profile.carrier);
        updater = &context.GetScene().CreateObject("Play").AddComponent<Updater>();
    }
    void TearDown() override {
        // Has to come before the base class's TearDown, while the folder set up for the test is
        // still in use.
        context.GetScene().Teardown();  // saves into the test's folder
        SaveFileTest::TearDown();
    }

    Currency& A() const { return *profile.Find<Currency>(kCurrencyA); }
    // Looks up the current user on each call, so after a carrier reset it returns the new user's
    // wallet and not the one the view shows.
    EconomicComponent& Wallet() const {
        return profile.carrier->Current()->GetComponent<EconomicComponent>();
    }

    // Declared before the context and so destroyed after it: the scene goes away while the profile
    // its components use still exists.
    Profile profile = EconomyProfile();
    KestrelTest::SceneContext context;
    Platform::TextLabel* label = nullptr;
    CountingView* view = nullptr;
    Updater* updater = nullptr;
};

}  // namespace

TEST_F(CurrencyViewTest, WritesTheBalanceAtCreation) {
    EXPECT_EQ(label->Text(), "10");
    EXPECT_EQ(view->writes, 1);
    context.Step(2);
    EXPECT_EQ(view->writes, 1) << "nothing changed, nothing rewritten";
    EXPECT_TRUE(context.Logs().Entries().empty());
}

TEST_F(CurrencyViewTest, RewritesTheLabelOnceInTheLateUpdateOfAFrame) {
    std::string duringUpdate;
    updater->action = [&] {
        // The three deposits add 1 + 2 + 3 = 6 to the starting 10. They share a frame, so the
        // label goes straight to 16 with a single write.
        for (std::uint32_t volume : {1u, 2u, 3u})
            Wallet().Process(Transaction(TransactionKind::Deposit, &A(), volume));
        duringUpdate = label->Text();
        // Clears the action so that the next Step deposits nothing and can show that an unchanged
        // balance causes no write.
        updater->action = nullptr;
    };
    context.Step();
    EXPECT_EQ(duringUpdate, "10") << "the transactions only read the balance";
    EXPECT_EQ(label->Text(), "16");
    EXPECT_EQ(view->writes, 2);
    context.Step();
    EXPECT_EQ(view->writes, 2);

    Wallet().Process(Transaction(TransactionKind::Withdraw, &A(), 16));
    // This transaction ran between frames, so the label keeps the old 16 until the late update of
    // the next Step.
    EXPECT_EQ(label->Text(), "16");
    context.Step();
    EXPECT_EQ(label->Text(), "0");
    EXPECT_EQ(view->writes, 3);
}

TEST_F(CurrencyViewTest, KeepsTheWalletItFoundAtCreation) {
    std::shared_ptr<User> shown = profile.carrier->Current();
    profile.carrier->Reset();
    // The deposit goes to the user who became current with the reset. The view still reads the
    // previous user's wallet, so its label stays at 10.
    Wallet().Process(Transaction(TransactionKind::Deposit, &A(), 5));
    context.Step();
    EXPECT_EQ(label->Text(), "10");
    shown.reset();  // the view keeps the user it shows alive
    context.Step();
    EXPECT_EQ(label->Text(), "10");
}

TEST_F(CurrencyViewTest, StopsReadingWhenDestroyed) {
    auto& account = Wallet().Account();
    // Others may listen to the same event, so the test compares with this count instead of
    // expecting zero.
    const std::size_t withView = account.TransactionProcessed().SubscriberCount();
    context.GetScene().Destroy(view->Owner());
    context.Step();
    EXPECT_EQ(account.TransactionProcessed().SubscriberCount(), withView - 1);
    // Processing after the view is gone shows that no leftover handler gets in the way: the
    // balance goes from 10 to 11.
    Wallet().Process(Transaction(TransactionKind::Deposit, &A(), 1));
    EXPECT_EQ(Wallet()[&A()], 11u);
}

TEST_F(CurrencyViewTest, AWalletWithoutTheCurrencyFailsTheViewsCreation) {
    CountingView* other = nullptr;
    {
        // Creation happens when this scope closes, so the error is looked for after the block. It
        // arrives as a log entry and does not reach the test as an exception.
        Platform::Scene::BuildScope build(context.GetScene());
        auto& object = context.GetScene().CreateObject("Gems");
        auto& gems = object.AddComponent<Platform::TextLabel>();
        other = &object.AddComponent<CountingView>();
        other->SetText(&gems);
        other->SetCurrency(profile.Find<Currency>(kCurrencyC));
        other->SetUserCarrier(profile.carrier);
    }
    EXPECT_TRUE(context.Logs().HasError("The account holds no currency \"" + kCurrencyC + "\""));
    EXPECT_EQ(other->writes, 0);
    // A view that failed at creation is not tried again in a later frame.
    context.Step();
    EXPECT_EQ(other->writes, 0);
}
