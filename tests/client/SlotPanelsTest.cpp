// The panels around the reels: the bet ladder, the balance check before a spin and its
// dialogs, the local bet deduction, the spin-button states, hold for autospin, the total win,
// the header's currency highlight, and the leave panel behind the home button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "client/compose/CoreServices.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/lobby/LeaveGameControl.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/UIManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Resources.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;
using test_support::Shown;
using test_support::TextAt;

namespace {

// Both prefixes end in a slash, so a child's name is appended directly: kFooter + "TotalBet" gives
// the full path from the scene root.
constexpr const char* kFooter = "SlotRoot/SlotUI/Footer/";
constexpr const char* kHeader = "SlotRoot/SlotUI/Header/";

// Builds the slot scene with its panels and counts what they raise. SetUp prepares the data and
// registers the scenes, but loads nothing. Each test calls Open with a balance, so the bet values,
// token type or stored preferences it needs must be in place before that call.
class SlotPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        GlobalData::Reset();
        StartCoreServices(ClientConfig{});
        // With the 20 pay lines below, these bets per line read as totals of 2.00, 4.00 and 10.00.
        // The sweep ladder starts at 1 x 20 = 20.00.
        Classes::instance->slotGameStructureDetailsRes.gameTokenBetValue = {0.1, 0.2, 0.5};
        Classes::instance->slotGameStructureDetailsRes.sweepTokenBetValue = {1, 2};
        Classes::instance->slotGamePayLinesDataRes.payLines.assign(20, {1, 1, 1, 1, 1});
        engine::SceneManager::Register("LobbyScene",
                                       [](engine::Scene&) { GameObject::Create("LobbyRoot"); });
        engine::SceneManager::Register("SlotPanels", [](engine::Scene&) {
            auto* root = GameObject::Create("SlotRoot");
            // The root stays inactive until the panels are attached, so the hierarchy goes live as
            // a finished whole.
            root->SetActive(false);
            BuildSlotPanels(root, root->AddComponent<SlotController>());
            root->SetActive(true);
        });
        engine::Resources::Register("CommonScreens/UI_ShopView",
                                    [] { return GameObject::CreateUI("UI_ShopView"); });
    }

    // The slot scene with this balance of game tokens, the ladder shown from its first entry.
    void Open(double gameTokens) {
        // The balance goes into the session state before the load, since the header takes its
        // starting value from there.
        GlobalData::SetGameToken(gameTokens);
        engine::SceneManager::LoadScene("SlotPanels");
        engine.RunFor(0.1);
        controller = SlotController::instance.get();
        // A failed ASSERT here leaves Open but not the test that called it. The pointers below may
        // then still be null when the test goes on.
        ASSERT_NE(controller, nullptr);
        footer = controller->footerPanel.get();
        header = controller->headerPanel.get();
        ASSERT_NE(footer, nullptr);
        ASSERT_NE(header, nullptr);
        // Initialize puts the ladder at its first entry, and ActiveSpinButton unlocks the bets and
        // shows the spin button. Tests count on this state right after Open.
        footer->Initialize();
        footer->ActiveSpinButton();
        // The listener is registered under the footer. Tests that call Open in a loop build a new
        // footer each time and still expect one count per spin, so listeners of earlier footers
        // must have gone with their scene.
        SlotGameFooterPanel::_OnSpinButtonPressed.Add(footer, [this] { ++spins; });
        controller->startAutoSpin.Add(footer, [this] { ++autoSpinStarts; });
    }

    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    // Answers false for a missing object and for one without a Button as well as for a disabled
    // button. A false result therefore says nothing about whether the path exists.
    static bool Usable(const std::string& path) {
        GameObject* go = GameObject::FindInScenes(path);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->IsInteractable();
    }
    static engine::Vec2 CentreOf(const std::string& path) {
        // The layout is brought up to date first, since a position read before it could still be
        // the one from before the canvas was arranged. The path must exist, as the result of the
        // lookup is used unchecked.
        engine::Canvas::ForceUpdateCanvases();
        return engine::RectTransformUtility::WorldCenter(
            GameObject::FindInScenes(path)->rectTransform());
    }
    // Gives the name of the screen that is open now, with the "(Clone)" suffix of an instantiated
    // prefab, or an empty string when none is open.
    static std::string OpenScreen() {
        GameObject* screen = CommonScreenControl::instance->cloneObjReff.get();
        return screen ? screen->name : "";
    }

    engine::Engine engine;
    // These point into the loaded scene without owning anything. The next Open replaces them, and
    // leaving the scene makes them stale.
    SlotController* controller = nullptr;
    SlotGameFooterPanel* footer = nullptr;
    SlotGameHeaderPanel* header = nullptr;
    int spins = 0;
    int autoSpinStarts = 0;
};

// Walks the ladder from end to end: index 0 shows 0.1 x 20 = 2.00, one step up shows 0.2 x 20 =
// 4.00, and the maximum jumps to 0.5 x 20 = 10.00. At either end the buttons that lead further out
// are disabled.
TEST_F(SlotPanels, TheBetLadderStepsWithinItsEndsAndShowsTheTotalOverAllLines) {
    Open(100);
    const std::string bet = std::string(kFooter) + "TotalBet";
    EXPECT_EQ(TextAt(bet), "2.00");
    EXPECT_FALSE(Usable(std::string(kFooter) + "BetDecrease"));
    EXPECT_TRUE(Usable(std::string(kFooter) + "BetIncrease"));
    EXPECT_TRUE(Usable(std::string(kFooter) + "MaxBet"));

    footer->OnDecreaseBet();  // the button is disabled; the operation itself stays put too
    EXPECT_EQ(footer->currentBetIndex, 0);
    EXPECT_EQ(TextAt(bet), "2.00");
    EXPECT_FALSE(Usable(std::string(kFooter) + "BetDecrease"));

    EXPECT_TRUE(Click(std::string(kFooter) + "BetIncrease"));
    EXPECT_EQ(TextAt(bet), "4.00");
    EXPECT_TRUE(Click(std::string(kFooter) + "MaxBet"));
    EXPECT_EQ(TextAt(bet), "10.00");
    EXPECT_DOUBLE_EQ(footer->GetTotalBetAmount(), 10.0);
    EXPECT_FALSE(Usable(std::string(kFooter) + "BetIncrease"));
    EXPECT_FALSE(Usable(std::string(kFooter) + "MaxBet"));
    EXPECT_TRUE(Usable(std::string(kFooter) + "BetDecrease"));

    footer->isBetOptionActivated = false;  // a spin is running
    // There are lower entries to go to, so without the lock this call would show 4.00.
    footer->OnDecreaseBet();
    EXPECT_EQ(TextAt(bet), "10.00");
}

// One row of the refusal table. The flag reduced selects the client variant, and opensShop tells
// whether pressing OK leads to the shop or merely closes the dialog.
struct RefusedSpin {
    const char* name;
    double balance;
    bool reduced;
    const char* message;
    bool opensShop;
};

class RefusedSpins : public SlotPanels, public ::testing::WithParamInterface<RefusedSpin> {};

TEST_P(RefusedSpins, TheDialogNamesTheWayOutAndNothingIsDeducted) {
    const RefusedSpin& c = GetParam();
    // The flag has the opposite sense of the column, hence the negation. It is set after SetUp has
    // reset the global data and before the scene is built.
    GlobalData::isIosSeletion = !c.reduced;
    Open(c.balance);
    // The bet is raised to 10.00, so a balance of 5.00 fails the check although it covers the
    // lowest bet of 2.00. A balance of 1.00 covers no entry, which is the difference between the
    // first two messages.
    footer->OnMaxBet();
    EXPECT_TRUE(Click(std::string(kFooter) + "SpinButton"));
    auto shown = CommonUIDialogBox::Current();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Insufficient Balance");
    EXPECT_EQ(shown->message, c.message);
    EXPECT_EQ(shown->button, "OK");
    // A refusal must leave everything as it was: no spin raised, the balance whole, the bets
    // unlocked and the button ready for another try.
    EXPECT_EQ(spins, 0);
    EXPECT_DOUBLE_EQ(header->GameTokenBalance(), c.balance);
    EXPECT_TRUE(footer->isBetOptionActivated);
    EXPECT_TRUE(Usable(std::string(kFooter) + "SpinButton"));

    CommonUIDialogBox::PressButton();
    // Gives the dialog time to close and the shop, where one is due, time to open.
    engine.RunFor(1);
    EXPECT_EQ(OpenScreen(), c.opensShop ? "UI_ShopView(Clone)" : "");
    EXPECT_EQ(CommonScreenControl::instance->isShopActive, c.opensShop);
}

// The names become part of the test names, so they have to be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Balances, RefusedSpins,
    ::testing::Values(RefusedSpin{"LowestBetAffordable", 5.00, false,
                                  "Please decrease your bet amount to play the game", false},
                      RefusedSpin{"NotEvenTheLowestBet", 1.00, false,
                                  "Please add funds to play the game.", true},
                      RefusedSpin{"ReducedClient", 1.00, true,
                                  "Not enough tokens! Contact admin to load free tokens.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotPanels, ASpinTakesTheBetOffTheShownBalanceAndLocksTheBets) {
    Open(5.00);
    // The idle warning is put up first so that the spin has something to hide. Its message can
    // still be read afterwards, because hiding the object leaves its text in place.
    footer->ShowKickoutWarningPopup(true);
    EXPECT_TRUE(Click(std::string(kFooter) + "SpinButton"));
    EXPECT_EQ(spins, 1);
    EXPECT_FALSE(CommonUIDialogBox::Current());
    // 5.00 less the lowest bet of 2.00. The label and the session state must agree, as the
    // deduction is made locally in both.
    EXPECT_EQ(TextAt(std::string(kHeader) + "GameTokens/Value"), "3.00");
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 3.00);
    EXPECT_FALSE(footer->isBetOptionActivated);
    EXPECT_FALSE(Shown("SlotRoot/SlotUI/KickoutWarning"));
    EXPECT_EQ(TextAt("SlotRoot/SlotUI/KickoutWarning/Message"),
              "Hey there!\nYou must spin or you will be removed for idleness");
}

// With sweep tokens selected, the bet comes from the sweep ladder, 1 x 20 = 20.00, and is taken
// from the sweep balance: 30 - 20 = 10. The 100 game tokens are there to show that the other
// balance stays untouched.
TEST_F(SlotPanels, SweepTokensPlayOnTheirOwnLadderAndBalance) {
    GlobalData::SetSelectedTokenType(SlotGameTokenType::SWEEP_TOKEN);
    GlobalData::SetSweepToken(30);
    Open(100);
    EXPECT_EQ(TextAt(std::string(kFooter) + "TotalBet"), "20.00");
    footer->StartSpinReelAction();
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(TextAt(std::string(kHeader) + "SweepTokens/Value"), "10.00");
    EXPECT_DOUBLE_EQ(GlobalData::SweepToken(), 10.0);
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 100.0);
}

// Compared as doubles, a balance of 6.00 would fall just short of the bet and the spin would be
// refused. In cents both are 600, so the spin passes and leaves exactly zero.
TEST_F(SlotPanels, BalancesAreComparedInCents) {
    Classes::instance->slotGameStructureDetailsRes.gameTokenBetValue = {0.3};
    Open(6.00);  // 0.3 x 20 is 6.000000000000001 in binary fractions
    footer->StartSpinReelAction();
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(TextAt(std::string(kHeader) + "GameTokens/Value"), "0.00");
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 0.0);
}

// Hostile bets and balances: a bet that is not a real, positive, sane amount never passes the
// check or moves the balance, and a saturated balance minus a bet does not wrap.
TEST_F(SlotPanels, HostileBetsAndBalancesNeverPassTheCheckOrWrapTheBalance) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The largest amount whose cents still fit 64 bits, about 9.2e16. Doubles of this size are 16
    // apart, so most - 2 rounds back to most: that case shows that the balance saturates and stays
    // positive, not that exactly 2 was taken.
    const double most = double(std::numeric_limits<int64_t>::max()) / 100;
    // In the first case 1e308 x 20 overflows to infinity, and both the bet and the balance would
    // saturate to the same cents. Comparing cents alone would let it pass, so the bet itself has
    // to be rejected. In the mixed ladder the 0.1 entry is the one played: 5 - 2 = 3.
    const struct Case {
        const char* name;
        std::vector<double> bets;
        double balance;
        bool spins;
        double after;  // the balance shown afterwards
    } cases[] = {
        {"a bet of 1e308", {1e308}, 1e308, false, 1e308},
        {"an infinite bet", {inf}, 5, false, 5},
        {"a bet that is not a number", {nan}, 5, false, 5},
        {"a negative bet", {-2}, 5, false, 5},
        {"a bet of zero", {0}, 5, false, 5},
        {"a sane bet beside absurd ones", {1e308, -1, nan, 0.1}, 5, true, 3},
        {"a balance of 1e308", {0.1}, 1e308, true, most - 2},
        {"a balance of -1e308", {0.1}, -1e308, false, -1e308},
        {"a balance that is not a number", {0.1}, nan, false, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Classes::instance->slotGameStructureDetailsRes.gameTokenBetValue = c.bets;
        spins = 0;
        Open(5);
        // The scene opens with an ordinary balance and gets the extreme one through the header's
        // setter, so the same path is tested for every case.
        header->SetGameTokenBalance(c.balance);
        footer->StartSpinReelAction();
        EXPECT_EQ(spins, c.spins ? 1 : 0);
        const double shown = header->GameTokenBalance();
        // NaN is unequal to itself, so an equality check could not confirm it.
        if (std::isnan(c.after))
            EXPECT_TRUE(std::isnan(shown));
        else
            EXPECT_DOUBLE_EQ(shown, c.after);
        // A refused case leaves its dialog open, and it has to be gone before the next case loads
        // the scene again.
        CommonUIDialogBox::Close();
        engine.RunFor(0.1);
    }
}

// Amounts beyond the 64-bit range stick to the nearer end and NaN becomes 0. The last conversion
// is the edge: 9.2233720368547758e16 x 100 is 2^63, one more than kMax, so a plain cast would
// already overflow.
TEST(Cents, ConversionsAndArithmeticSaturateInsteadOfOverflowing) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double amount;
        int64_t cents;
    } conversions[] = {{2.0, 200},    {0.3 * 20, 600}, {-2.5, -250},
                       {1e308, kMax}, {-1e308, kMin},  {inf, kMax},
                       {-inf, kMin},  {nan, 0},        {9.2233720368547758e16, kMax}};
    for (const auto& c : conversions) EXPECT_EQ(ToCents(c.amount), c.cents) << c.amount;
    const struct {
        // The rows sit on both sides of the limits. For 0 and kMin the difference would be 2^63
        // and is held at kMax, whereas -1 - kMax is exactly kMin and fits without clamping.
        int64_t a, b, sum, difference;
    } arithmetic[] = {
        {500, 200, 700, 300},       {kMax, 200, kMax, kMax - 200}, {kMin, 200, kMin + 200, kMin},
        {kMax, kMax, kMax, 0},      {kMin, kMin, kMin, 0},         {0, kMin, kMin, kMax},
        {kMax, -1, kMax - 1, kMax}, {-1, kMax, kMax - 1, kMin},
    };
    for (const auto& c : arithmetic) {
        EXPECT_EQ(AddCents(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SubtractCents(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

TEST(Delays, EveryDelayIsClampedToTheClock) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double seconds;
        int64_t us;
    } cases[] = {{1.5, 1'500'000},
                 {0, 0},
                 {-3, 0},
                 {nan, 0},
                 {1e300, engine::Clock::kMaxDelayUs},
                 {std::numeric_limits<double>::infinity(), engine::Clock::kMaxDelayUs},
                 {9.2e18 / 1000, engine::Clock::kMaxDelayUs}};
    for (const auto& c : cases) EXPECT_EQ(engine::Clock::DelayUs(c.seconds), c.us) << c.seconds;
}

// The near expiry comes first on purpose. It leaves both timers pending, and as the same
// controller serves the later rows, those pass only if a distant or unusable expiry also cancels
// what was set before.
TEST_F(SlotPanels, AnExpiryBeyondAnySessionSetsNoKickOutTimer) {
    Open(5);
    const double now = double(engine::Clock::NowUtcMs());
    const struct {
        const char* name;
        double expiryMs;
        bool timers;
    } cases[] = {
        {"ten minutes", now + 600'000, true},
        {"a 64-bit never", 9.2233720368547758e18, false},
        {"a year", now + 365.0 * 24 * 3600 * 1000, false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->UpdateSessionExpiryTime(c.expiryMs);
        EXPECT_EQ(controller->IsInvoking("KickoutIdlePlayer"), c.timers);
        EXPECT_EQ(controller->IsInvoking("ShowKickoutWarning"), c.timers);
        // Nothing fires at once, and regaining focus kicks no one out.
        controller->CallApplicationFocus(true);
        engine.RunFor(1);
        EXPECT_FALSE(GlobalData::PlayerKickoutFromSlotGame());
    }
}

// The lowest bet is 2.00 and the balance is 0, so an ordinary spin would be refused here. The
// free-spin flag has to skip both the check and the deduction.
TEST_F(SlotPanels, FreeSpinsSpinWithoutBalanceAndDeductNothing) {
    Open(0);
    controller->isFreeSpinGameOn = true;
    footer->StartSpinReelAction();
    EXPECT_EQ(spins, 1);
    EXPECT_FALSE(CommonUIDialogBox::Current());
    EXPECT_DOUBLE_EQ(header->GameTokenBalance(), 0.0);
    EXPECT_EQ(TextAt(std::string(kHeader) + "GameTokens/Value"), "0.00");
}

TEST_F(SlotPanels, AShortPressIsATapAndALongOneStartsAutospinOnce) {
    Open(100);
    const std::string spin = std::string(kFooter) + "SpinButton";
    // Taken once while the button is shown and used for both presses, as the second one ends after
    // the button has been hidden.
    const engine::Vec2 at = CentreOf(spin);
    engine::EventSystem::PointerDown(at);
    engine.RunFor(0.9);
    engine::EventSystem::PointerUp(at);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(autoSpinStarts, 0);

    // The tap has locked the bets, so the footer is put back into its spin state by hand before
    // the second press.
    footer->ActiveSpinButton();
    engine::EventSystem::PointerDown(at);
    engine.RunFor(3);  // held well past the hold time
    // By now the stop button has taken the place of the spin button. The release must not count as
    // a click on it, nor as another tap: the second spin counted below comes from the hold itself.
    engine::EventSystem::PointerUp(at);
    engine.RunFor(0.1);
    EXPECT_EQ(autoSpinStarts, 1);
    EXPECT_EQ(spins, 2);
    EXPECT_TRUE(Shown(std::string(kFooter) + "StopAutoSpinButton"));
    EXPECT_FALSE(Shown(spin));
}

// The press begins on a locked button and lasts 1.5 s, one second of it after unlocking. Neither
// part may count towards the hold, since a hold has to begin on a usable button.
TEST_F(SlotPanels, APressWhileTheButtonIsLockedIsForgotten) {
    Open(100);
    const engine::Vec2 at = CentreOf(std::string(kFooter) + "SpinButton");
    footer->SetSpinButtonInteractable(false);
    engine::EventSystem::PointerDown(at);
    engine.RunFor(0.5);
    footer->SetSpinButtonInteractable(true);
    engine.RunFor(1);
    engine::EventSystem::PointerUp(at);
    EXPECT_EQ(autoSpinStarts, 0);
}

// The rows run in order on one footer with no reset between them, so a row's expectation includes
// what earlier calls left behind. Moving a row can change the values it should have.
TEST_F(SlotPanels, SpinButtonStatesFollowTheTable) {
    Open(100);
    const std::string f = kFooter;
    struct Row {
        const char* name;
        std::function<void(SlotGameFooterPanel&)> apply;
        bool bets, container, spin, stop, freeSpin;
        const char* count;
    };
    // The 7 set by the first row is expected to the end, because a count of -1 shows the indicator
    // without touching its number. That row also keeps the container and stop button of the row
    // before it.
    const std::vector<Row> rows = {
        {"free spins", [](auto& p) { p.SetFreeSpinsCount(7); }, false, false, false, false, true,
         "7"},
        {"spin", [](auto& p) { p.ActiveSpinButton(); }, true, true, true, false, false, "7"},
        {"stop autospin", [](auto& p) { p.ActiveStopAutoSpinButton(); }, false, true, false, true,
         false, "7"},
        {"free spins, no count", [](auto& p) { p.SetFreeSpinsCount(-1); }, false, true, false, true,
         true, "7"},
        {"lock", [](auto& p) { p.ActiveSpinLockButton(); }, false, true, true, true, false, "7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.apply(*footer);
        EXPECT_EQ(footer->isBetOptionActivated, row.bets);
        EXPECT_EQ(footer->imgSpinContainer->enabled(), row.container);
        EXPECT_EQ(Shown(f + "SpinButton"), row.spin);
        EXPECT_EQ(Shown(f + "HoldForAutoSpin"), row.spin);
        EXPECT_EQ(Shown(f + "StopAutoSpinButton"), row.stop);
        EXPECT_EQ(Shown(f + "ClickToStopAuto"), row.stop);
        EXPECT_EQ(Shown(f + "FreeSpinIndicator"), row.freeSpin);
        EXPECT_EQ(TextAt(f + "FreeSpinIndicator/Count"), row.count);
    }
    EXPECT_EQ(footer->animatorSpinButton->currentState(), "Spin_Lock");
}

// The click goes through the real button, so this covers its wiring too. The spin button comes
// back in its locked animation state, as a spin may still be running when autospin is stopped.
TEST_F(SlotPanels, StoppingAutospinGivesTheSpinButtonBackLockedAndTellsTheController) {
    Open(100);
    int stops = 0;
    controller->stopAutoSpin.Add(footer, [&stops] { ++stops; });
    footer->ActiveStopAutoSpinButton();
    EXPECT_TRUE(Click(std::string(kFooter) + "StopAutoSpinButton"));
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(Shown(std::string(kFooter) + "SpinButton"));
    EXPECT_FALSE(Shown(std::string(kFooter) + "StopAutoSpinButton"));
    EXPECT_EQ(footer->animatorSpinButton->currentState(), "Spin_Lock");
}

// Three calls separate the conditions: a win without balances updates the text alone, balances
// with a win of 0 raise nothing, and a win with balances raises the event once. What it carries is
// the new balances, not the win.
TEST_F(SlotPanels, OnlyAPositiveWinWithBalancesStartsTheCoinStream) {
    Open(100);
    std::vector<SlotTokenValues> raised;
    footer->totalwinEvent.Add(footer, [&raised](SlotTokenValues v) { raised.push_back(v); });
    footer->SetTotalWin(12.5);
    EXPECT_EQ(TextAt(std::string(kFooter) + "TotalWin"), "12.50");
    footer->SetTotalWin(0, SlotTokenValues{90, 3});
    EXPECT_TRUE(raised.empty());
    footer->SetTotalWin(12.5, SlotTokenValues{112.5, 3});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_DOUBLE_EQ(raised[0].gameTokens, 112.5);
}

TEST_F(SlotPanels, TheHeaderHighlightsTheStoredCurrencyGameTokensWhenNoneIsStored) {
    struct Case {
        const char* stored;
        float game, sweep;
    };
    for (const Case& c : {Case{nullptr, 1.0f, 0.5f}, Case{"GAME_TOKEN", 1.0f, 0.5f},
                          Case{"SWEEP_TOKEN", 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        // Clears what the previous case stored. The new value must be written before Open, because
        // the header reads it while the scene starts.
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString("LastSelectedCurrencyToPlay", c.stored);
        Open(100);
        EXPECT_FLOAT_EQ(header->gameTokenCG->alpha, c.game);
        EXPECT_FLOAT_EQ(header->sweepTokenCG->alpha, c.sweep);
        EXPECT_EQ(header->gameShimmer->activeSelf(), c.game == 1.0f);
        EXPECT_EQ(header->sweepShimmer->activeSelf(), c.sweep == 1.0f);
    }
}

// One call has to update the session state and the labels for both currencies. The labels show two
// decimals, so 42.5 reads 42.50.
TEST_F(SlotPanels, SettingABalanceSetsTheSessionStateAndTheText) {
    Open(100);
    header->UpdateTokenUIValue(SlotTokenValues{42.5, 7.25});
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 42.5);
    EXPECT_DOUBLE_EQ(GlobalData::SweepToken(), 7.25);
    EXPECT_EQ(TextAt(std::string(kHeader) + "GameTokens/Value"), "42.50");
    EXPECT_EQ(TextAt(std::string(kHeader) + "SweepTokens/Value"), "7.25");
}

// Goes the whole way from the home button to the lobby. The listeners must hear of it exactly
// once, while the slot scene is still there to react.
TEST_F(SlotPanels, YesOnTheLeavePanelTellsTheListenersAndLoadsTheLobby) {
    Open(100);
    int leaving = 0;
    UIManager::_OnHomeLobbyButtonPressed.Add(footer, [&leaving] { ++leaving; });
    EXPECT_TRUE(Click(std::string(kHeader) + "HomeButton"));
    EXPECT_EQ(OpenScreen(), "UI_GameLeavePanel(Clone)");
    engine.RunFor(0.6);
    EXPECT_EQ(TextAt("UI_GameLeavePanel(Clone)/Panel/Timer"), "00:14");
    EXPECT_TRUE(Click("UI_GameLeavePanel(Clone)/Panel/YesButton"));
    EXPECT_EQ(leaving, 1);
    // Loading the lobby takes some frames, so the engine runs until the scene is active, for at
    // most 5 s. The slot scene's UIManager is gone by then, and its instance reference must read
    // as empty.
    ASSERT_TRUE(engine.RunUntil(
        [] { return engine::SceneManager::GetActiveScene()->name == "LobbyScene"; }, 5));
    EXPECT_FALSE(UIManager::instance);
}

// Letting the countdown run out must have the effect of a No: the panel closes, no listener is
// told and the slot scene stays active.
TEST_F(SlotPanels, AnUnansweredLeavePanelClosesAsANo) {
    Open(100);
    int leaving = 0;
    UIManager::_OnHomeLobbyButtonPressed.Add(footer, [&leaving] { ++leaving; });
    UIManager::instance->OpenGameLeavePanel();
    // A single short step shows the full 15 s before the countdown has moved on.
    engine.Step(0.016);
    EXPECT_EQ(TextAt("UI_GameLeavePanel(Clone)/Panel/Timer"), "00:15");
    engine.RunFor(14.1);
    EXPECT_EQ(TextAt("UI_GameLeavePanel(Clone)/Panel/Timer"), "00:01");
    engine.RunFor(0.2);
    EXPECT_EQ(TextAt("UI_GameLeavePanel(Clone)/Panel/Timer"), "00:00");
    engine.RunFor(1);
    EXPECT_EQ(OpenScreen(), "");
    EXPECT_EQ(leaving, 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "SlotPanels");
}

}  // namespace
