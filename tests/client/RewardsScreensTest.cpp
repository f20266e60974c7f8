// The rewards and redeem screens on the virtual clock, from records put into the response
// store: the bonus list's rows, the coin stream's timing, the redeem screen's checks, bodies
// and texts, and the history rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/compose/CommonScreens.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "client/wallet/BonusUI.h"
#include "client/wallet/CoinStreamEffect.h"
#include "client/wallet/DailyBonusView.h"
#include "client/wallet/LobbyRewards.h"
#include "client/wallet/WithdrawViews.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// ---- records and checks ----

TEST(BonusNames, AKeyNamesOneOfTheNineFieldsOrNothing) {
    // The lookup has two kinds of miss. A known field that was not sent gives an empty string,
    // while a key outside the nine gives nullopt, and matching is case-sensitive. The bonus list
    // relies on the difference: a row with an empty name stays blank, a row with an unknown key
    // falls back to the record's own name.
    BonusListNameModule::Data names;
    names.DAILY_LOGIN_BONUS = "Daily";
    names.FACEBOOK_BINDING = "Facebook";
    EXPECT_EQ(names.GetValueByKey("DAILY_LOGIN_BONUS"), "Daily");
    EXPECT_EQ(names.GetValueByKey("FACEBOOK_BINDING"), "Facebook");
    EXPECT_EQ(names.GetValueByKey("WEEKLY_BONUS"), "");  // not sent: empty
    EXPECT_EQ(names.GetValueByKey("NO_SUCH_KEY"), std::nullopt);
    EXPECT_EQ(names.GetValueByKey("daily_login_bonus"), std::nullopt);
    // The custom daily action is looked up under the plain daily key; a key without that prefix
    // comes back unchanged.
    EXPECT_EQ(BonusUI::DisplayKey("CUSTOM_DAILY_LOGIN_BONUS"), "DAILY_LOGIN_BONUS");
    EXPECT_EQ(BonusUI::DisplayKey("WEEKLY_BONUS"), "WEEKLY_BONUS");
}

// The equality is exact on purpose. A plain double sum of 0.1 and 0.2 gives 0.30000000000000004,
// which differs from 0.3, so these checks pass only if the sum is rounded to whole cents before it
// becomes a double again.
TEST(BonusBalances, ABonusIsAddedInWholeCents) {
    EXPECT_EQ(GlobalUtils::F2(AddInCents(100, 5)), "105.00");
    EXPECT_EQ(AddInCents(100, 5), 105.0);
    EXPECT_EQ(AddInCents(0.1, 0.2), 0.3);
    EXPECT_EQ(AddInCents(19.99, 0.01), 20.0);
}

// The second argument of ParseFloatValue is the fallback, so -1 here means that the text was
// refused. Exponents, nan and inf, which the C library's number parser would accept, must fall
// back too.
TEST(RedeemChecks, NumbersReadOnlyAsPlainDecimals) {
    struct Case {
        const char* text;
        double value;
    };
    // Spaces around the number are ignored, a minus sign is kept, and a trailing point is fine
    // after a digit, so "0." reads as 0 while "." alone is refused. A comma is never taken as a
    // decimal point.
    const Case cases[] = {{"50", 50},    {" 120.5 ", 120.5}, {"-5", -5},  {"0.", 0},
                          {"abc", -1},   {"", -1},           {"1e3", -1}, {"5,0", -1},
                          {"1.2.3", -1}, {".", -1},          {"nan", -1}, {"inf", -1}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(UI_RedeemViewController::ParseFloatValue(c.text, -1), c.value) << c.text;
}

// The input is in milliseconds. 2500 is 2.5 s and goes down to 2, 3500 is 3.5 s and goes up to 4,
// so a change to ordinary half-up rounding would break the first case.
TEST(WithdrawHistory, UpdateTimesRoundHalvesToTheEvenSecond) {
    struct Case {
        engine::Json updatedAt;
        const char* shown;
    };
    // The stamp may arrive as a number or as a string of digits. Null, text that is no number and
    // a value far beyond the time range all show the epoch instead of failing. With local time in
    // place of UTC, the first case would read five hours earlier, on 12/31/1969.
    const Case cases[] = {
        {2500, "01/01/1970 00:00:02"},    {3500, "01/01/1970 00:00:04"},
        {3499, "01/01/1970 00:00:03"},    {1700000000000LL, "11/14/2023 22:13:20"},
        {nullptr, "01/01/1970 00:00:00"}, {"4500", "01/01/1970 00:00:04"},
        {"soon", "01/01/1970 00:00:00"},  {1e300, "01/01/1970 00:00:00"},
    };
    // The time is the server's UTC instant, whatever the device's zone.
    test_support::FixedZone zone("EST5");
    for (const Case& c : cases)
        EXPECT_EQ(WithdrawRequestHistoryListItem::UpdatedText(c.updatedAt), c.shown)
            << c.updatedAt.dump();
}

// ---- screens ----

class RewardsScreens : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // GlobalData is static and outlives a test, so it is reset before anything is built and again
    // in TearDown. The services object is kept across scene loads, and the screens are registered
    // before a test asks for one by path. The final Forget drops the start-up lines, so that the
    // counts in a test cover its own actions.
    void SetUp() override {
        GlobalData::Reset();
        auto* services = GameObject::Create("Services");
        engine::DontDestroyOnLoad(services);
        store = services->AddComponent<Classes>();
        services->AddComponent<CommonScreenControl>();
        services->AddComponent<CommonUIDialogBox>();
        RegisterCommonScreens();
        RegisterRewardScreens();
        store->playerProfRes.player.id = "player-1";
        engine.RunFor(0.1);
        Forget();
    }
    void TearDown() override { GlobalData::Reset(); }
    // Fine steps, so waits of 0.05 s end on time.
    void Step(double seconds) { engine.RunFor(seconds, 0.005); }

    // Each text is derived from the action with its own prefix. A row that shows "own X" therefore
    // took its name from the record, not from the names answer.
    static BonusListModule::Response Bonus(const char* action, double game, double sweep,
                                           bool eligible = true, bool claimed = false) {
        BonusListModule::Response b;
        b.id = std::string("id-") + action;
        b.action = action;
        b.name = std::string("own ") + action;
        b.token = {game, sweep};
        b.isEligible = eligible;
        b.isClaimed = claimed;
        b.description = "about " + std::string(action);
        return b;
    }
    // Generates the screen, then runs the clock for 0.6 s so that it has built its rows and
    // finished opening before a test looks at it. The result is null if no list came up, so
    // callers assert it first.
    BonusUI* OpenList() {
        CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_BonusList", true);
        engine.RunFor(0.6);
        return BonusUI::instance.get();
    }
    // Rows are numbered from zero in display order, not in the order of the records. A missing row
    // gives null, which the tests use to prove where the list ends.
    static GameObject* Row(int i) {
        return GameObject::FindInScenes("UI_BonusList(Clone)/Panel/Scroll/Container/Row_" +
                                        std::to_string(i));
    }
    // Dereferences the row without a check, so assert Row(i) before calling it.
    static std::string RowName(int i) {
        return Row(i)->Find("Name/DailyBonusName")->GetComponent<engine::Text>()->plainText();
    }
    // Settings and balances must be in the store before this call, because the screen takes its
    // channels and limits from there when it opens.
    UI_RedeemViewController* OpenRedeem() {
        CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_RedeemViewCanvas",
                                                              true);
        engine.RunFor(0.6);
        return UI_RedeemViewController::instance.get();
    }

    // Members are destroyed in reverse order, so the capture is ready before the engine starts and
    // outlives it, and lines written during the engine's teardown still have somewhere to go.
    engine::TranscriptCapture capture;
    engine::Engine engine;
    // Borrowed from the services object, which owns the component; it is not to be deleted here
    // and is valid only while the engine lives.
    Classes* store = nullptr;
};

TEST_F(RewardsScreens, TheListPutsDailyRowsFirstAndShowsEachState) {
    store->withdrawSettingDetailsModuleRes.isDailyBonusExpirable = true;
    store->bonusListNameModuleRes.data.DAILY_LOGIN_BONUS = "Daily Login";
    store->bonusListNameModuleRes.data.WEEKLY_BONUS = "Weekly";
    // The daily record comes last here to prove that it is moved to the top, while the others keep
    // their order. Six records give five rows, since PROFILE_VERIFY has none.
    store->bonusListModuleRes = {
        Bonus("WEEKLY_BONUS", 5, 0),
        Bonus("PROFILE_VERIFY", 0, 0),  // no row
        Bonus("FIRST_TIME_RECHARGE", 10, 1, false),
        Bonus("PLAYER_REGISTER", 0, 2, true, true),
        Bonus("SOMETHING_NEW", 3, 0),
        Bonus("CUSTOM_DAILY_LOGIN_BONUS", 100, 0.5),
    };
    ASSERT_NE(OpenList(), nullptr);
    struct Expected {
        const char* name;
        const char* state;
        bool interactable;
        float timeAlpha;  // -1: hidden
    };
    // A claimable daily row shows its time at full strength, other claimable rows hide it, and
    // disabled or claimed rows show it dimmed to 0.7. The last name comes from the record because
    // SOMETHING_NEW is not a key of the names answer.
    const Expected rows[] = {
        {"Daily Login", "claimable", true, 1}, {"Weekly", "claimable", true, -1},
        {"", "disabled", false, 0.7f},  // FIRST_TIME_RECHARGE: the names answer left it empty
        {"", "claimed", false, 0.7f},          {"own SOMETHING_NEW", "claimable", true, -1},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Row(i), nullptr);
        EXPECT_EQ(RowName(i), rows[i].name);
        GameObject* claim = Row(i)->Find("Claim Button");
        EXPECT_EQ(claim->GetComponent<engine::Button>()->interactable, rows[i].interactable);
        GameObject* time = claim->Find("Time");
        if (rows[i].timeAlpha < 0) {
            EXPECT_FALSE(time->activeSelf());
        } else {
            EXPECT_FLOAT_EQ(time->GetComponent<engine::CanvasGroup>()->alpha, rows[i].timeAlpha);
        }
    }
    // Together with the five rows found above, this shows that the skipped record left neither an
    // extra row nor a gap in the numbering.
    EXPECT_EQ(Row(5), nullptr);
    EXPECT_EQ(Count("bonus list rows=5"), 1u);
    // The transcript names the custom daily row by its plain key as well.
    EXPECT_EQ(Count("bonus row action=DAILY_LOGIN_BONUS state=claimable"), 1u);
    EXPECT_EQ(Count("bonus row action=PLAYER_REGISTER state=claimed"), 1u);
    EXPECT_EQ(Count("bonus row action=FIRST_TIME_RECHARGE state=disabled"), 1u);
    // The daily row's sweep amount, in the general format.
    EXPECT_EQ(Row(0)->Find("Grp_Parent/STImage/STValue")->GetComponent<engine::Text>()->plainText(),
              "0.5");
    // The weekly bonus has a sweep amount of 0, so its sweep picture is hidden rather than showing
    // a zero.
    EXPECT_FALSE(Row(1)->Find("Grp_Parent/STImage")->activeSelf());

    // The custom daily row is claimed by the plain key.
    ASSERT_TRUE(engine::EventSystem::ClickPath(
        "UI_BonusList(Clone)/Panel/Scroll/Container/Row_0/Claim Button"));
    engine.RunFor(0.6);
    EXPECT_EQ(BonusUI::claimBonusAction, "DAILY_LOGIN_BONUS");
    // CreateJsonString takes no argument: it builds the body from the static claimBonusAction that
    // the click has just set, so the click must come first.
    EXPECT_EQ(BonusUI::CreateJsonString(), R"({"action":"DAILY_LOGIN_BONUS"})");
    EXPECT_EQ(test_support::TextAt("UI_BonusList(Clone)/ClaimPanel/GameTokens/Amount"),
              "100\nGame Tokens");
    EXPECT_TRUE(test_support::Shown("UI_BonusList(Clone)/ClaimPanel"));

    // At most one list lives.
    CommonScreenControl::instance->cloneObjReff = nullptr;
    // The control's reference to the open list was cleared just before, so the control cannot use
    // it to find the old copy. The count below must still be one.
    CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_BonusList", false);
    engine.RunFor(0.1);
    int lists = 0;
    // Copies of a screen are root objects of the active scene, so it is enough to compare the root
    // names. The comparison adds 1 for each match.
    for (GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        lists += go->name == "UI_BonusList(Clone)";
    EXPECT_EQ(lists, 1);
}

TEST_F(RewardsScreens, AnEmptyListSaysSoAndStillOpens) {
    // An empty answer is a valid state: the panel opens with the message and the scroll area is
    // hidden, instead of the screen refusing to open.
    store->bonusListModuleRes.clear();
    BonusUI* ui = OpenList();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(test_support::TextAt("UI_BonusList(Clone)/Panel/NoBonusText"),
              "uh-oh!!\nThere is currently no bonus; please come back later.");
    EXPECT_FALSE(test_support::Shown("UI_BonusList(Clone)/Panel/Scroll"));
    EXPECT_TRUE(test_support::Shown("UI_BonusList(Clone)/Panel"));
    bool closed = false;
    // The last argument is the callback run when the list closes; the four targets before it may
    // be null. The flag is captured by reference, so it has to stay in scope until the clock has
    // run past the closing.
    ui->SetTarget(nullptr, nullptr, nullptr, nullptr, [&] { closed = true; });
    ui->OnDestroyCloneObj();
    engine.RunFor(1);
    EXPECT_TRUE(closed);
    // The static instance turns empty once the list is destroyed. The raw pointer held above does
    // not, so it must not be used from here on.
    EXPECT_FALSE(BonusUI::instance);
}

// A coin stream with its own panel, templates and targets.
struct StreamRig {
    // Both targets hang under one header because a landing coin punches the scale of its target's
    // parent, not of the target. The components sit on a separate object, so they stay active when
    // the effect hides the panel.
    StreamRig() {
        auto* canvas = scene::ScreenCanvas("Rig", 0);
        auto* panel = scene::UI("DailyBonusPanel", canvas, {100, 100});
        auto* header = scene::UI("Header", canvas, {100, 100}, {500, 400});
        gameTarget = scene::UI("GameTarget", header, {10, 10})->transform();
        sweepTarget = scene::UI("SweepTarget", header, {10, 10}, {100, 0})->transform();
        auto* views = GameObject::Create("Views");
        daily = views->AddComponent<DailyBonusView>();
        daily->dailyBonusParent = panel;
        effect = views->AddComponent<CoinStreamEffect>();
        // The templates stay inactive and keep their bare names. The copies made from them get the
        // "(Clone)" suffix, which is how Coins tells one from the other.
        auto coin = [&](const char* name) {
            auto* c = scene::UI(name, canvas, {10, 10});
            c->SetActive(false);
            return c;
        };
        effect->stream.gameToken = coin("GameCoin");
        effect->stream.sweepToken = coin("SweepCoin");
        effect->stream.gametokenSpawnPos = panel->transform();
        effect->stream.sweeptokenSpawnPos = panel->transform();
        effect->stream.gameTokenTarget = gameTarget;
        effect->stream.sweepTokenTarget = sweepTarget;
        panel->transform()->localScale = engine::Vec3::One();
        // The local variable shadows the member of the same name, so the member is assigned
        // through this.
        this->panel = panel;
    }
    // Counts across the whole scene, not just this rig. The liveness check leaves out copies that
    // are already destroyed but still listed.
    static int Coins(const char* name) {
        int n = 0;
        for (GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            n += go->IsAlive() && go->name == std::string(name) + "(Clone)";
        return n;
    }
    // The scene owns these objects and the rig destroys nothing when it goes out of scope. Rigs
    // from earlier cases stay in the scene, so a case must end with no copies left or the next one
    // would count them.
    GameObject* panel;
    engine::Transform* gameTarget;
    engine::Transform* sweepTarget;
    DailyBonusView* daily;
    CoinStreamEffect* effect;
};

TEST_F(RewardsScreens, TheStreamLaunchesTenCoinsApartAndClosesThePanelAtTwoSeconds) {
    struct Case {
        bool sweep, game, fullClient;
        int gameCoins, sweepCoins;
    };
    // With neither kind of coin the effect still runs its course: the panel closes on the same
    // schedule and the transcript reports coins=0.
    const Case cases[] = {
        {true, true, true, 10, 10},
        {true, false, true, 0, 10},
        {false, false, true, 0, 0},
        {true, true, false, 10, 0},  // the reduced client shows no sweep coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sweep) + std::to_string(c.game) +
                     std::to_string(c.fullClient));
        // The flag is global and read by the effect, so it is set before the stream starts and put
        // back to true at the end of each pass.
        GlobalData::isIosSeletion = c.fullClient;
        StreamRig rig;
        Step(0.01);
        Forget();
        rig.effect->OnDailyBonusCollected(c.sweep, c.game);
        Step(0.01);
        // The first coin leaves at once and the others follow 0.05 s apart. At 0.01 s one is out,
        // at 0.21 s five (0, 0.05, 0.10, 0.15 and 0.20), and by 0.51 s all ten, the last having
        // left at 0.45 s. None may land before that check, or the count would fall short.
        EXPECT_EQ(StreamRig::Coins("GameCoin"), c.gameCoins ? 1 : 0);
        Step(0.05 * 4);
        EXPECT_EQ(StreamRig::Coins("GameCoin"), c.gameCoins ? 5 : 0);
        Step(0.3);
        EXPECT_EQ(StreamRig::Coins("GameCoin"), c.gameCoins);
        EXPECT_EQ(StreamRig::Coins("SweepCoin"), c.sweepCoins);
        Step(1.45);  // 1.96 s in
        // The checks at 1.96 s and 2.02 s bracket the two-second mark: nothing is logged and the
        // panel is at full size before it, and the line is there after it.
        EXPECT_EQ(Count("coin stream"), 0u);
        EXPECT_FLOAT_EQ(rig.panel->transform()->localScale.x, 1);
        Step(0.06);
        // The sweep value in the line is what was shown, not what was asked for. In the reduced
        // client a request for both kinds logs sweep=false and coins=10.
        EXPECT_EQ(Count("coin stream game=" + std::string(c.game ? "true" : "false") +
                        " sweep=" + (c.sweep && c.fullClient ? "true" : "false") +
                        " coins=" + std::to_string(c.gameCoins + c.sweepCoins)),
                  1u);
        Step(1.5);
        EXPECT_FALSE(rig.panel->activeSelf());
        // Every copy is gone once it has landed.
        EXPECT_EQ(StreamRig::Coins("GameCoin") + StreamRig::Coins("SweepCoin"), 0);
        GlobalData::isIosSeletion = true;
    }
}

TEST_F(RewardsScreens, ALandingRestartsThePunchFromScaleOne) {
    StreamRig rig;
    engine::Transform* header = rig.gameTarget->parent();
    CoinStream::CoinsReached(rig.gameTarget);
    engine.RunFor(0.1);
    EXPECT_NE(header->localScale.x, 1.0f);
    // The second landing comes while the first punch is still running. Its scale must go back to 1
    // at once; a punch started from the stretched value would settle there, and a stream of coins
    // would leave the header the wrong size.
    CoinStream::CoinsReached(rig.gameTarget);
    EXPECT_FLOAT_EQ(header->localScale.x, 1.0f);
    engine.RunFor(1);
    EXPECT_FLOAT_EQ(header->localScale.x, 1.0f);
}

TEST_F(RewardsScreens, TheAmountMustLieBetweenTheMinimumAndTheWithdrawable) {
    store->withdrawSettingDetailsModuleRes.minimumAmountWithdrawal = 50;
    store->withdrawSettingDetailsModuleRes.skrillWithdraw = true;
    store->playerProfRes.statistics.withdrawableWinnings = 120;
    UI_RedeemViewController* view = OpenRedeem();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Count("redeem open withdrawable=120.00 minimum=50"), 1u);
    struct Case {
        const char* text;
        bool ok;
    };
    // Both limits are inclusive, so 50 and 120 pass. 120.001 fails although it would print as
    // 120.00, which shows that the amount is compared as typed and not after rounding. Unreadable
    // text is refused in the same way as a number out of range.
    for (const Case& c :
         {Case{"49", false}, Case{"120.5", false}, Case{"abc", false}, Case{"50", true},
          Case{"120", true}, Case{"120.001", false}, Case{"50.25", true}, Case{"-50", false}}) {
        view->OnEndEditValue(c.text);
        // The button, the panel's alpha and the message have to change together on every edit.
        // Good and bad values alternate so that a state left over from the previous edit would be
        // noticed.
        EXPECT_EQ(view->confirmBtn->interactable, c.ok) << c.text;
        EXPECT_FLOAT_EQ(view->buttonPanel->alpha, c.ok ? 1.0f : 0.5f) << c.text;
        EXPECT_EQ(view->issueText->gameObject()->activeSelf(), !c.ok) << c.text;
        if (!c.ok) EXPECT_EQ(view->issueText->plainText(), "Please check your redeem limit");
    }
}

TEST_F(RewardsScreens, ChannelTogglesFollowTheFlagsAndTheFirstShownIsChosen) {
    struct Case {
        bool skrill, bank, cashApp;
        const char* provider;
    };
    // With every channel on, Skrill wins. The later cases turn it off, so the choice has to move
    // to a channel that is shown rather than keep the one from the previous opening.
    for (const Case& c : {Case{true, true, true, "SKRILL"}, Case{false, false, true, "CASH_APP"},
                          Case{false, true, false, "BANK_ACCOUNT"}}) {
        auto& s = store->withdrawSettingDetailsModuleRes;
        s.skrillWithdraw = c.skrill;
        s.bankAccountWithdraw = c.bank;
        s.cashAppWithdraw = c.cashApp;
        ASSERT_NE(OpenRedeem(), nullptr);
        const std::string panel = "UI_RedeemViewCanvas(Clone)/Panel/";
        EXPECT_EQ(test_support::Shown(panel + "SkrillToggle"), c.skrill);
        EXPECT_EQ(test_support::Shown(panel + "BankToggle"), c.bank);
        EXPECT_EQ(test_support::Shown(panel + "CashAppToggle"), c.cashApp);
        EXPECT_EQ(WithdrawCashView::instance->setPaymentProvider, c.provider);
    }
}

TEST_F(RewardsScreens, TheBodyCarriesBankDetailsOnlyForABankAccount) {
    store->withdrawSettingDetailsModuleRes.skrillWithdraw = true;
    ASSERT_NE(OpenRedeem(), nullptr);
    WithdrawCashView* cash = WithdrawCashView::instance.get();
    // The bank fields are filled in once and stay filled for every provider, so their absence from
    // the other bodies comes from the provider and not from empty inputs.
    cash->inputAmount->SetText("10.5");
    cash->inputAccountHolderName->SetText("Ann");
    cash->inputAccountNumber->SetText("12345678");
    cash->inputBankName->SetText("Bank");
    cash->inputRoutingNumber->SetText("021000021");
    struct Case {
        const char* provider;
        const char* tip;
        double tipSent;
        bool bank;
    };
    // A tip that is empty or unreadable is sent as 0. PAYPAL is not one of the known channels, so
    // its provider goes out as an empty string.
    for (const Case& c : {Case{"SKRILL", "", 0, false}, Case{"CASH_APP", "5", 5, false},
                          Case{"BANK_ACCOUNT", "2.5", 2.5, true}, Case{"PAYPAL", "x", 0, false}}) {
        SCOPED_TRACE(c.provider);
        cash->OnChoosePaymentMethod(c.provider);
        cash->inputTipToken->SetText(c.tip);
        auto body = engine::ParseJson(cash->CreateJsonString());
        ASSERT_TRUE(body.value);
        const engine::Json& j = *body.value;
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
        EXPECT_DOUBLE_EQ(j["amount"].get<double>(), 10.5);
        EXPECT_DOUBLE_EQ(j["tipTokens"].get<double>(), c.tipSent);
        EXPECT_EQ(j["playerId"], "player-1");
        EXPECT_EQ(j["deviceInfo"]["device"], "ANDROID");
        EXPECT_EQ(j["deviceInfo"]["deviceType"], "MOBILE");
        EXPECT_EQ(j["paymentProvider"], std::string(c.provider) == "PAYPAL" ? "" : c.provider);
        EXPECT_EQ(j["bankAccountDetails"].is_object(), c.bank);
        // The routing number is sent as text; as a number it would lose its leading zero.
        if (c.bank) EXPECT_EQ(j["bankAccountDetails"]["routingNumber"], "021000021");
    }
}

TEST_F(RewardsScreens, TheInfoBubbleTellsTheRateAndLimitsAndOpensMirrored) {
    auto& s = store->withdrawSettingDetailsModuleRes;
    s.skrillWithdraw = true;
    s.amount = 1;
    s.sweepTokens = 1;
    s.perDayTransactionLimit = 500;
    s.perTransactionLimit = 250;
    s.withdrawApprovalRequired = 100;
    UI_RedeemViewController* view = OpenRedeem();
    view->OnInfoButtonClick();
    engine.RunFor(0.3);
    // The rate is written as money with two decimals, while the limits are written as plain
    // numbers.
    EXPECT_EQ(view->infoRate->plainText(), "1 Sweep Token = $1.00");
    EXPECT_EQ(view->infoPerDay->plainText(), "Per day transaction limit is 500 Sweep Tokens");
    EXPECT_EQ(view->infoPerTransaction->plainText(), "Limit per transaction is 250 Sweep Tokens");
    EXPECT_EQ(view->infoApproval->plainText(),
              "Approval required for 100 and more Sweep Tokens transactions");
    // The open bubble has a horizontal scale of -1, so an opening animation that ends at 1 would
    // flip it. The second click closes it again.
    EXPECT_FLOAT_EQ(view->infoBubble->transform()->localScale.x, -1);
    view->OnInfoButtonClick();
    engine.RunFor(0.3);
    EXPECT_FALSE(view->infoBubble->activeSelf());
}

TEST_F(RewardsScreens, NoWithdrawChannelOpensNothing) {
    // The test sets none of the channel flags, so the button must end in the alert and never
    // create the redeem screen.
    auto* view = GameObject::Create("Lobby")->AddComponent<WithdrawAmountView>();
    view->Btn_WithdrawAmountView();
    engine.RunFor(0.5);
    EXPECT_EQ(test_support::DialogText(), "ALERT!! Withdraw options currently unavailable.");
    EXPECT_FALSE(UI_RedeemViewController::instance);
}

TEST_F(RewardsScreens, HistoryRowsCountFromOneWithTheirStatusPicture) {
    store->withdrawSettingDetailsModuleRes.skrillWithdraw = true;
    ASSERT_NE(OpenRedeem(), nullptr);
    WithdrawRequestHistoryModule::Response answer;
    for (const char* status : {"PENDING", "SUCCESS", "FAILED", "ON_HOLD"}) {
        WithdrawRequestHistoryModule::Datum d;
        d.withdrawStatus = status;
        d.paymentProvider = "SKRILL";
        d.sweepTokens = 125;
        d.amount = 12.5;
        answer.data.push_back(d);
    }
    // One row is built from the list's own template and refilled for each record, so a picture
    // switched on for one status must be switched off again for the next.
    auto* row = engine::Instantiate(WithdrawRequestHistoryView::instance->listItem.get(),
                                    WithdrawRequestHistoryView::instance->content.get());
    // The empty entry matches no picture name, so a status without a picture of its own, such as
    // ON_HOLD, must hide all three and still show its text.
    const char* shown[] = {"PendingImage", "SuccessImage", "FailedImage", ""};
    for (int i = 0; i < 4; ++i) {
        row->SetData(i, answer);
        EXPECT_EQ(row->txtNo->plainText(), std::to_string(i + 1));
        EXPECT_EQ(row->txtSweepTokens->plainText(), "125.00");
        EXPECT_EQ(row->txtAmount->plainText(), "12.50");
        EXPECT_EQ(row->txtStatus->plainText(), answer.data[size_t(i)].withdrawStatus);
        for (const char* name : {"PendingImage", "SuccessImage", "FailedImage"})
            EXPECT_EQ(row->gameObject()->Find(name)->activeSelf(), std::string(name) == shown[i])
                << i << name;
    }
}

}  // namespace
