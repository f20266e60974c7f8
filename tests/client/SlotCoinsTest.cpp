/*
 * Runs the coin shower, the jackpot bars and the pot labels in a small scene, moving engine time
 * in fixed spans and then reading the header, the bar fill and the cloned children. Input enters
 * through the footer's SetTotalWin, the bars' own update method and the static events for jackpot
 * counts, reel stop, pot amounts and popup reset. Order matters: currency and Classes store are
 * filled first, then Build creates and activates the tree, and only then are wins or counts sent.
 * The waits bracket the delays of the effects, so a change to those timings needs matching changes
 * here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/slots/CoinsEffectScript.h"
#include "client/slots/JackpotIconProgressPanel.h"
#include "client/slots/JackpotScript.h"
#include "client/slots/SlotAPIController.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotSceneCoins.h"
#include "client/slots/SymbolScript.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using namespace client;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60;

// Counts direct children only, by the suffix that copies carry in their name; an authored template
// without the suffix is not counted.
int Clones(const GameObject* parent) {
    int n = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const std::string& name = parent->GetChild(i)->name;
        if (name.ends_with("(Clone)")) ++n;
    }
    return n;
}

// Counts matching lines, not matches: a line that holds the part twice still adds one.
int LinesWith(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

SlotIconData Icon(const char* id, const char* code) {
    return {id, code, {}};
}

// The scene's coin and jackpot part with a header and footer made by hand; no slot
// controller, so the currency comes from the session state.
class SlotCoinsTest : public ::testing::Test {
  protected:
    // The fixed seed keeps any random choices the same from run to run. The session balances are
    // set before Build, so the header has them when it comes to life.
    void SetUp() override {
        engine::Random::Seed(7);
        GameObject::Create("Classes")->AddComponent<Classes>();
        GlobalData::SetSweepToken(100);
        GlobalData::SetGameToken(50);
    }

    // The root stays inactive until the coins component has its footer and header, so it does not
    // become active with those references unset. The single frame at the end lets the new
    // components start before a test uses them. Anything a test wants the scene to pick up at
    // start must be set before this call.
    void Build() {
        root = GameObject::Create("Slot");
        root->SetActive(false);
        auto* headerObject = GameObject::CreateUI("Header", root);
        header = headerObject->AddComponent<SlotGameHeaderPanel>();
        header->txtSweepToken = Text("SweepToken", headerObject, {1600, 1040});
        header->txtGameToken = Text("GameToken", headerObject, {1200, 1040});
        footer = GameObject::CreateUI("Footer", root)->AddComponent<SlotGameFooterPanel>();
        BuildSlotCoinsAndJackpots(root, nullptr);
        coinsObject = root->Find("CoinsEffect");
        coins = coinsObject->GetComponent<CoinsEffectScript>();
        coins->slotGameFooterPanel = footer;
        coins->slotGameHeaderPanel = header;
        root->SetActive(true);
        engine.Step(kFrame);
    }

    static engine::Text* Text(const char* name, GameObject* parent, engine::Vec2 pos) {
        auto* go = GameObject::CreateUI(name, parent);
        go->rectTransform()->anchoredPosition = pos;
        return go->AddComponent<engine::Text>();
    }

    // Gives null when the path does not exist under root, so callers assert on the result before
    // using it.
    template <class T>
    T* Part(const char* path) const {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Declared before the pointers, which are borrowed: the objects belong to the engine's scene,
    // and nothing here deletes them.
    engine::Engine engine;
    GameObject* root = nullptr;
    SlotGameHeaderPanel* header = nullptr;
    SlotGameFooterPanel* footer = nullptr;
    GameObject* coinsObject = nullptr;
    CoinsEffectScript* coins = nullptr;
};

// ---- coin shower ----

struct ShowerCase {
    SlotGameTokenType currency;
    double shownBefore;  // the header after the local bet deduction
    SlotTokenValues server;
};

class CoinShowerTest : public SlotCoinsTest, public ::testing::WithParamInterface<ShowerCase> {
  protected:
    double Shown(SlotGameTokenType t) const {
        return t == SlotGameTokenType::SWEEP_TOKEN ? header->SweepTokenBalance()
                                                   : header->GameTokenBalance();
    }
};

// Follows one shower along its timeline: coins appear up to 0.38 s, none has landed at 1.15 s, the
// balance is between its two ends at 1.35 s, and all is finished at 2.15 s.
TEST_P(CoinShowerTest, EndsWithTheServerBalanceAndNoCoinsLeft) {
    const ShowerCase& c = GetParam();
    GlobalData::SetSelectedTokenType(c.currency);
    Build();
    const bool sweep = c.currency == SlotGameTokenType::SWEEP_TOKEN;
    if (sweep)
        header->SetSweepTokenBalance(c.shownBefore);
    else
        header->SetGameTokenBalance(c.shownBefore);
    // Kept to prove later that a win in one currency leaves the other label alone.
    const double otherBefore = sweep ? header->GameTokenBalance() : header->SweepTokenBalance();
    engine::TranscriptCapture transcript;

    // The end value must come from the server balance, not from adding the win: in the game token
    // case 40 + 12.5 would give 52.5, but 1234567.89 is expected.
    footer->SetTotalWin(12.5, c.server);
    engine.RunFor(0.02);
    EXPECT_EQ(Clones(coinsObject), 1);
    // Time is now 0.38 s, so coins made at 0, 0.05 and so on up to 0.35 s make eight.
    engine.RunFor(0.36);
    EXPECT_EQ(Clones(coinsObject), 8);  // one every 0.05 s
    engine.RunFor(1.15 - 0.38);
    EXPECT_DOUBLE_EQ(Shown(c.currency), c.shownBefore);  // no coin has landed yet

    engine.RunFor(0.2);  // the first coin landed about 0.1 s ago: the count is under way
    const double target = sweep ? c.server.sweepTokens : c.server.gameTokens;
    EXPECT_GT(Shown(c.currency), c.shownBefore);
    EXPECT_LT(Shown(c.currency), target);

    engine.RunFor(0.8);
    EXPECT_DOUBLE_EQ(Shown(c.currency), target);
    // The session balance must move with the label, or the two would disagree after the win.
    EXPECT_DOUBLE_EQ(sweep ? GlobalData::SweepToken() : GlobalData::GameToken(), target);
    EXPECT_DOUBLE_EQ(sweep ? header->GameTokenBalance() : header->SweepTokenBalance(), otherBefore);
    EXPECT_EQ(Clones(coinsObject), 0);
    EXPECT_EQ(coins->CoinsInFlight(), 0);
    engine::Text* text = sweep ? header->txtSweepToken.get() : header->txtGameToken.get();
    // The label's scale has to be back at rest once the count is over.
    EXPECT_EQ(text->transform()->localScale, engine::Vec3::One());

    const auto lines = transcript.Take();
    const std::string currency = ToString(c.currency);
    char amount[32];
    // Two decimals and no thousands separators: 102.5 becomes 102.50, and 1234567.89 stays as it
    // is.
    std::snprintf(amount, sizeof amount, "%.2f", target);
    EXPECT_EQ(text->text(), amount);
    EXPECT_EQ(LinesWith(lines, "balance counted currency=" + currency + " amount=" + amount), 1);
    // Together with the line above, this shows that eight landings give a single count, and none
    // for the other currency.
    EXPECT_EQ(LinesWith(lines, "balance counted"), 1);
    EXPECT_EQ(LinesWith(lines, "coins landed currency=" + currency + " coins=8 balance=" + amount),
              1);
}

// SlotTokenValues takes game tokens first, so {50, 102.5} means 50 game and 102.5 sweep tokens.
// The currency's text becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(
    BothCurrencies, CoinShowerTest,
    ::testing::Values(ShowerCase{SlotGameTokenType::SWEEP_TOKEN, 90, {50, 102.5}},
                      ShowerCase{SlotGameTokenType::GAME_TOKEN, 40, {1234567.89, 100}}),
    [](const auto& info) { return ToString(info.param.currency); });

// The other tween lasts 10 s, well past the check at 2.5 s, so the id is in use during the whole
// shower and the header must still count from 90 to 94.
TEST_F(SlotCoinsTest, AnotherIncrementCoinsCountDoesNotStopTheBalance) {
    GlobalData::SetSelectedTokenType(SlotGameTokenType::SWEEP_TOKEN);
    Build();
    header->SetSweepTokenBalance(90);
    // A total-win counter running under the same name, as the other counters use.
    engine::Tween::FloatGlobal(0, 1, 10, [](float) {
    }).SetId(CoinsEffectScript::kIncrementCoinsTweenId);
    footer->SetTotalWin(4, SlotTokenValues{50, 94});
    engine.RunFor(2.5);
    EXPECT_DOUBLE_EQ(header->SweepTokenBalance(), 94);
    EXPECT_EQ(Clones(coinsObject), 0);
}

// Covers the two conditions apart: a win of 0 with balances, then a win of 5 without them. The 120
// differs from the shown 90, so a balance applied by mistake would be seen.
TEST_F(SlotCoinsTest, NoWinOrNoBalancesMakeNoCoins) {
    GlobalData::SetSelectedTokenType(SlotGameTokenType::SWEEP_TOKEN);
    Build();
    header->SetSweepTokenBalance(90);
    footer->SetTotalWin(0, SlotTokenValues{50, 120});
    footer->SetTotalWin(5);
    engine.RunFor(2.0);
    EXPECT_EQ(Clones(coinsObject), 0);
    EXPECT_DOUBLE_EQ(header->SweepTokenBalance(), 90);
}

// ---- progress bars ----

class JackpotBarTest : public SlotCoinsTest {
  protected:
    // JACKPOT counts toward STSJGT (more than `appears`); GRAND is in the pay table but has
    // no jackpot detail.
    void SetUpBars(const char* op = "GREATER_THAN", int appears = 5) {
        Classes& store = *Classes::instance;
        // JACKPOT has the id p7 here and j1 in the rules, which lets a test tell which source a
        // bar took its id from.
        store.slotGamePayTableDataList = {{Icon("p7", "JACKPOT"), {}}, {Icon("g9", "GRAND"), {}}};
        store.slotGameRuleDataList = {{Icon("j1", "JACKPOT"), "collect"}};
        SlotGameJackpotDetailCodeData detail;
        detail.code = "STSJGT";
        detail.icon = Icon("j1", "JACKPOT");
        // The operator and the count give the threshold together: GREATER_THAN 5 needs 6 icons,
        // EQUAL 4 needs 4.
        detail.operator_ = op;
        detail.iconAppears = appears;
        store.slotGameJackpotDetailCodeData = {detail};
        Build();
        jackpotBar =
            Part<JackpotIconProgressPanel>("JackpotCanvas/JackpotBars/Bar_JACKPOT/Progress");
        grandBar = Part<JackpotIconProgressPanel>("JackpotCanvas/JackpotBars/Bar_GRAND/Progress");
        // ASSERT_TRUE works only in a function returning void, so the bars are handed over in
        // members instead of being returned.
        ASSERT_TRUE(jackpotBar && grandBar);
    }

    static float Fill(const JackpotIconProgressPanel* bar) {
        return bar->imgProgressBar->fillAmount();
    }

    // A spin's counts, then the reel stop and the flights that follow it.
    void SpinWithCounts(const std::string& counts) {
        SlotAPIController::updateJackpotIconProgress.Invoke(counts);
        SlotController::reelAnimationStoped.Invoke();
        // Covers the wait after the reel stop, the flights and the bar's fill, 3.5 s in all; a
        // shorter run could read a bar that is still moving.
        engine.RunFor(2.2 + 0.7 + 0.6);
    }

    JackpotIconProgressPanel* jackpotBar = nullptr;
    JackpotIconProgressPanel* grandBar = nullptr;
};

// GREATER_THAN 5 becomes a threshold of 6. GRAND has no detail to take one from and keeps 0.
TEST_F(JackpotBarTest, TakesIdCodeAndThresholdFromTheStore) {
    SetUpBars();
    EXPECT_EQ(jackpotBar->iconId, "j1");  // the rule icon's id wins over the pay table's
    EXPECT_EQ(jackpotBar->jackpotCode, "STSJGT");
    EXPECT_EQ(jackpotBar->thresholdValue, 6);
    EXPECT_EQ(grandBar->iconId, "g9");
    EXPECT_EQ(grandBar->thresholdValue, 0);
    EXPECT_FLOAT_EQ(Fill(jackpotBar), 0);
}

// The two lists run in step: fills[i] is the bar expected after counts[i], so they must have the
// same length.
struct BarCase {
    const char* op;
    int appears;
    std::vector<int> counts;
    std::vector<float> fills;
};

class JackpotBarFillTest : public JackpotBarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(JackpotBarFillTest, FillsFromTheSessionCounts) {
    const BarCase& c = GetParam();
    SetUpBars(c.op, c.appears);
    for (size_t i = 0; i < c.counts.size(); ++i) {
        // The pieces join into a JSON object with one entry, for example {"j1":2}. Each count goes
        // to the same bar, so the earlier ones matter for the next.
        jackpotBar->UpdateJackpotIconProgress(R"({"j1":)" + std::to_string(c.counts[i]) + "}");
        engine.RunFor(0.55);
        EXPECT_NEAR(Fill(jackpotBar), c.fills[i], 1e-4) << "count " << c.counts[i];
    }
}

// With a threshold of 6, counts 2 and 4 fill a third and two thirds. The first 0 leaves the bar
// empty, as nothing was collected before it; only the 0 after 4 fills it. With EQUAL 4, a count of
// 9 stops at full.
INSTANTIATE_TEST_SUITE_P(
    Counts, JackpotBarFillTest,
    ::testing::Values(
        // A count back to 0 means the server paid the jackpot: the bar shows full.
        BarCase{"GREATER_THAN", 5, {0, 2, 4, 0}, {0, 1.0f / 3, 2.0f / 3, 1}},
        BarCase{"EQUAL", 4, {2, 4, 9}, {0.5f, 1, 1}}));

TEST_F(JackpotBarTest, FlyingCopiesLandThenTheBarsFollowTheCountsAndTheJackpotPopupEmptiesThem) {
    SetUpBars();
    auto* setter = GameObject::Create("IconSetter")->AddComponent<SlotIconSetter>();
    const std::vector<std::vector<std::string>> grid = {{"JACKPOT", "A"}, {"B", "JACKPOT"}};
    for (const auto& column : grid) {
        ReelData reel;
        for (const std::string& code : column) {
            auto* cell = GameObject::Create("Cell")->AddComponent<SymbolScript>();
            cell->Code = code;
            reel.symbolVisible.push_back(cell);
        }
        setter->reelData.push_back(reel);
    }
    // The bar's parent is scaled during the effect and is checked for a return to rest below.
    GameObject* jackpotFrame = jackpotBar->gameObject()->parent();

    // g9 gets a count too, but no visible cell shows GRAND, so no copy may fly to that bar.
    SlotAPIController::updateJackpotIconProgress.Invoke(R"({"j1":2,"g9":3})");
    SlotController::reelAnimationStoped.Invoke();
    // Copies must be absent at 2.1 s and present at 2.3 s after the stop.
    engine.RunFor(2.1);
    EXPECT_EQ(Clones(jackpotBar->gameObject()), 0);
    engine.RunFor(0.2);
    EXPECT_EQ(Clones(jackpotBar->gameObject()), 2);  // one per visible JACKPOT cell
    EXPECT_EQ(Clones(grandBar->gameObject()), 0);
    EXPECT_FLOAT_EQ(Fill(jackpotBar), 0);  // the bar waits for the flights

    engine.RunFor(1.2);
    EXPECT_EQ(Clones(jackpotBar->gameObject()), 0);
    EXPECT_NEAR(Fill(jackpotBar), 1.0f / 3, 1e-4);
    EXPECT_FLOAT_EQ(Fill(grandBar), 0);  // no jackpot detail: empty whatever the count
    engine.RunFor(0.5);
    EXPECT_EQ(jackpotFrame->transform()->localScale, engine::Vec3::One());

    SpinWithCounts(R"({"j1":4})");
    EXPECT_NEAR(Fill(jackpotBar), 2.0f / 3, 1e-4);
    SpinWithCounts(R"({"j1":0})");
    EXPECT_FLOAT_EQ(Fill(jackpotBar), 1);

    // A reset for another jackpot's code must leave this bar full; only its own jackpotCode
    // empties it.
    SlotGameJackpotWinPopup::resetJackpotIconProgressBar.Invoke("GRDJGT");
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(Fill(jackpotBar), 1);
    SlotGameJackpotWinPopup::resetJackpotIconProgressBar.Invoke("STSJGT");
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(Fill(jackpotBar), 0);
    EXPECT_EQ(jackpotBar->occurrenceValue, 0);
}

// A threshold of 0 cannot serve as a divisor, so FillFor has to answer 0 for any count. Both bars
// get every text, including a string in place of a number, broken JSON and an array.
TEST_F(JackpotBarTest, WithoutAThresholdTheBarStaysEmptyAndOtherIdsAreIgnored) {
    SetUpBars();
    EXPECT_FLOAT_EQ(grandBar->FillFor(3), 0);
    for (const char* counts : {R"({"g9":3})", R"({"g9":0})", R"({"g9":-2})", R"({"x":5})",
                               R"({"j1":"2"})", "not json", "[1,2]"}) {
        grandBar->UpdateJackpotIconProgress(counts);
        jackpotBar->UpdateJackpotIconProgress(counts);
        engine.RunFor(0.55);
        EXPECT_FLOAT_EQ(Fill(grandBar), 0) << counts;
        EXPECT_FLOAT_EQ(Fill(jackpotBar), 0) << counts;
    }
}

// ---- pot labels ----

TEST_F(SlotCoinsTest, PotLabelsCountToTheAmountsOfTheirCodes) {
    // The store knows STSJGT and MINJGT but not GRDJGT, so the GRDJ pot gets no code and must
    // ignore the 9 sent for it later.
    Classes::instance->slotGameJackpotBalance = {{"1", "GAME_TOKEN", 100, {"STSJGT"}},
                                                 {"2", "GAME_TOKEN", 500, {"MINJGT"}}};
    Build();
    auto* stsj = Part<JackpotScript>("JackpotCanvas/JackpotPots/Pot_STSJ");
    auto* grdj = Part<JackpotScript>("JackpotCanvas/JackpotPots/Pot_GRDJ");
    ASSERT_TRUE(stsj && grdj);
    EXPECT_EQ(stsj->jackpotCode, "STSJGT");
    EXPECT_EQ(stsj->piggyAmountTxt->text(), "100.00");
    EXPECT_EQ(grdj->jackpotCode, "");  // the game has no such pot

    SlotAPIController::apiJackpotResultSuccess.Invoke(R"({"STSJGT":150.5,"GRDJGT":9})");
    // The count is still between 100 and 150.5 after 0.5 s and complete by 1.1 s.
    engine.RunFor(0.5);
    EXPECT_GT(stsj->piggyAmount, 100);
    EXPECT_LT(stsj->piggyAmount, 150.5);
    engine.RunFor(0.6);
    EXPECT_EQ(stsj->piggyAmountTxt->text(), "150.50");
    EXPECT_DOUBLE_EQ(stsj->piggyAmount, 150.5);
    EXPECT_EQ(stsj->transform()->localScale, engine::Vec3::One());
    EXPECT_EQ(grdj->piggyAmountTxt->text(), "");

    // The same amount, other codes, wrong types and bad text leave the label still.
    for (const char* json :
         {R"({"STSJGT":150.5})", R"({"MINJGT":1})", R"({"STSJGT":"7"})", "oops", "[]"}) {
        SlotAPIController::apiJackpotResultSuccess.Invoke(json);
        // Two frames are enough for a started scale effect to show, so a scale still at one means
        // that no count began.
        engine.Step(kFrame);
        engine.Step(kFrame);
        EXPECT_EQ(stsj->transform()->localScale, engine::Vec3::One()) << json;
        EXPECT_EQ(stsj->piggyAmountTxt->text(), "150.50") << json;
    }
}

}  // namespace
