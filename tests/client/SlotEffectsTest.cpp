// The slot's celebrations, auto-spin notice and info panel as the scene builds them: effects
// by type, currency and orientation, their copies ending on time, the notice through the
// footer's autospin controls, and the info pages from the stored game data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/compose/CoreServices.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/slots/EffectManager.h"
#include "client/slots/InfoPanelScript.h"
#include "client/slots/LineItemScript.h"
#include "client/slots/SkeletonButtonAnim.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotGameAutoSpinNotification.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotSceneEffects.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/TableIconScript.h"
#include "client/slots/UIManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace client;
using engine::GameObject;
using Strings = std::vector<std::string>;

namespace {

// Entry i of the payouts is the win for i + 1 matching symbols, so the default pays 1, 2 and 4 for
// three, four and five symbols and nothing for fewer.
SlotGamePayTableData Row(std::string code, std::vector<double> payouts = {0, 0, 1, 2, 4}) {
    SlotGamePayTableData row;
    row.icon.code = std::move(code);
    row.winPayout = std::move(payouts);
    return row;
}

// Prepares the stored game data and registers a scene made from it, but does not load it: a test
// first changes the store as it needs and then calls Open. The raw pointers are borrowed;
// controller and manager are null until Open sets them and belong to the scene loaded last.
class SlotEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        // The session values are static, so without a reset the currency or orientation chosen by
        // one test would carry over into the next.
        GlobalData::Reset();
        // Has to come before the store is read, since the core services bring Classes::instance to
        // life.
        StartCoreServices(ClientConfig{});
        store = Classes::instance.get();
        store->slotGameStructureDetailsRes.gameTokenBetValue = {0.1, 0.2};
        store->slotGameStructureDetailsRes.sweepTokenBetValue = {1, 2};
        // Five columns and three rows agree with the pay lines below, whose entries give one row
        // index per column.
        store->slotGameStructureDetailsRes.column = 5;
        store->slotGameStructureDetailsRes.row = 3;
        store->slotGamePayLinesDataRes.payLines = {
            {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 1, 2, 1, 0}};
        // The builder runs when the scene is loaded, not here, so it sees the store as the test
        // left it. The root is inactive while panels, popups and effects are added, which keeps
        // the controller from starting before all of them exist.
        engine::SceneManager::Register("SlotEffects", [](engine::Scene&) {
            auto* root = GameObject::Create("SlotRoot");
            root->SetActive(false);
            auto* controller = root->AddComponent<SlotController>();
            BuildSlotPanels(root, controller);
            BuildSlotPopups(root, controller);
            BuildSlotEffectsAndInfo(root, controller);
            root->SetActive(true);
        });
    }
    void TearDown() override { engine::Prefs::Close(); }

    // May be called several times in one test: it loads the scene again and fetches the new
    // controller and manager, so pointers taken from the earlier scene must not be used
    // afterwards. The short run lets the components start before their instances are read.
    void Open() {
        GlobalData::SetGameToken(100);
        engine::SceneManager::LoadScene("SlotEffects");
        engine.RunFor(0.1);
        controller = SlotController::instance.get();
        manager = EffectManager::instance.get();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(manager, nullptr);
    }

    // The copies playing now, by object name.
    Strings Playing() const {
        Strings names;
        // An entry is a reference that turns false once its object is destroyed, so dead ones are
        // skipped. Copies hidden by StopAllEffect are still listed and still named here.
        for (const auto& effect : manager->effectListObj)
            if (effect) names.push_back(effect->gameObject()->name);
        return names;
    }

    // Live copies anywhere under the manager, listed or not.
    int CopiesAlive() const {
        // Sees copies that have left the list but were not destroyed, which Playing would miss. It
        // looks at direct children only, so copies played under another parent are not counted.
        int n = 0;
        GameObject* go = manager->gameObject();
        for (int i = 0; i < go->childCount(); ++i)
            n += go->GetChild(i)->name.ends_with("(Clone)") ? 1 : 0;
        return n;
    }

    engine::Engine engine;
    Classes* store = nullptr;
    SlotController* controller = nullptr;
    EffectManager* manager = nullptr;
};

// ---- effects ----

TEST_F(SlotEffects, PopupsCelebrateWithTheVariantOfTheCurrencyInPlay) {
    Open();
    struct Case {
        const char* name;
        SlotGameTokenType currency;
        std::function<void()> open;
        const char* effect;
    };
    // Sweep tokens select the Coin effects and game tokens the GameToken ones; the free spins
    // popup is tried with one currency only.
    const std::vector<Case> cases = {
        {"big, sweep", SlotGameTokenType::SWEEP_TOKEN,
         [this] { controller->bigWinPopup->OpenPopup(100); }, "CoinBigWin_Landscape(Clone)"},
        {"big, game", SlotGameTokenType::GAME_TOKEN,
         [this] { controller->bigWinPopup->OpenPopup(100); }, "GameTokenBigWin_Landscape(Clone)"},
        {"mega, sweep", SlotGameTokenType::SWEEP_TOKEN,
         [this] { controller->megaWinPopup->OpenPopup(100); }, "CoinMegaWin_Landscape(Clone)"},
        {"mega, game", SlotGameTokenType::GAME_TOKEN,
         [this] { controller->megaWinPopup->OpenPopup(100); }, "GameTokenMegaWin_Landscape(Clone)"},
        {"jackpot, sweep", SlotGameTokenType::SWEEP_TOKEN,
         [this] { controller->jackpotWinPopup->OpenPopup(100, "HRNS_STSJ"); },
         "CoinJackPot_Landscape(Clone)"},
        {"jackpot, game", SlotGameTokenType::GAME_TOKEN,
         [this] { controller->jackpotWinPopup->OpenPopup(100, "HRNS_STSJ"); },
         "GameTokenJackPot_Landscape(Clone)"},
        {"free spins", SlotGameTokenType::SWEEP_TOKEN,
         [this] { controller->freeSpinPopup->OpenPopup(10); }, "ConffetyBlast_Landscape(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The currency must be set before the popup opens, because the effect is chosen at that
        // moment.
        GlobalData::SetSelectedTokenType(c.currency);
        c.open();
        EXPECT_EQ(Playing(), Strings{c.effect});
        // Guards the access to the first entry on the next line; with an empty list the test has
        // to end here.
        ASSERT_EQ(manager->effectListObj.size(), 1u);
        engine::ParticleSystem* ps = manager->effectListObj[0].get();
        EXPECT_TRUE(ps->gameObject()->activeInHierarchy());
        EXPECT_TRUE(ps->isPlaying());
        // Long enough for a show time of 4 s and the 2.5 s that follow it. A copy left over would
        // also spoil the next case, which expects a single name.
        engine.RunFor(6.6);
        EXPECT_EQ(CopiesAlive(), 0);
        EXPECT_TRUE(manager->effectListObj.empty());
    }
}

// Builds the expected name from the type's own text, for example CoinBigWin_Portrait(Clone). The
// loop treats GameTokenJackPot as the last type, so one added after it would not be tried.
TEST_F(SlotEffects, EachTypePlaysItsOwnTemplateForTheOrientation) {
    Open();
    for (bool portrait : {false, true}) {
        GlobalData::isGameInPortraitMode = portrait;
        for (int t = 0; t <= int(EffectType::GameTokenJackPot); ++t) {
            const auto type = EffectType(t);
            SCOPED_TRACE(std::string(ToString(type)) + (portrait ? " portrait" : " landscape"));
            manager->PlayEffect(type, 1);
            const std::string expected =
                std::string(ToString(type)) + (portrait ? "_Portrait" : "_Landscape") + "(Clone)";
            EXPECT_EQ(Playing(), Strings{expected});
            // With a show time of 1 s the copy is due to go after 3.5 s. Waiting for the empty
            // list keeps the next round's comparison to one effect.
            ASSERT_TRUE(engine.RunUntil([&] { return manager->effectListObj.empty(); }, 5));
        }
    }
}

// Both a missing container and a missing landscape template must end in no copy at all, without a
// crash or an entry in the list.
TEST_F(SlotEffects, MissingContainersOrLandscapeTemplatesPlayNothing) {
    Open();
    EffectContainer* blast = nullptr;
    for (auto& c : manager->effects)
        if (c.effectType == EffectType::ConffetyBlast) blast = &c;
    ASSERT_NE(blast, nullptr);
    blast->landscapeEffect.Reset();  // only a portrait variant left
    // Portrait is tried too: without the landscape template nothing plays, even though the
    // portrait one is still there.
    for (bool portrait : {false, true}) {
        GlobalData::isGameInPortraitMode = portrait;
        manager->PlayEffect(EffectType::ConffetyBlast, 4);
        EXPECT_EQ(CopiesAlive(), 0);
    }
    GlobalData::isGameInPortraitMode = false;
    // Erasing moves the later elements of the vector, so blast, which points into it, must not be
    // used from here on.
    std::erase_if(manager->effects,
                  [](const EffectContainer& c) { return c.effectType == EffectType::FireCracker; });
    WinPopupEffects::PlayEffect("FireCracker", 7);
    // A name that matches no effect type has to be ignored in the same way as a type without a
    // container.
    WinPopupEffects::PlayEffect("NoSuchEffect", 7);
    EXPECT_EQ(CopiesAlive(), 0);
    EXPECT_TRUE(manager->effectListObj.empty());
}

// Reads the effect on both sides of its two limits: emission stops between 3.95 and 4.05 s, and
// the copy is destroyed between 6.45 and 6.55 s, which is 4 + 2.5 s after the start.
TEST_F(SlotEffects, AnEffectStopsEmittingAfterItsShowTimeAndGoesTwoAndAHalfSecondsLater) {
    Open();
    manager->PlayEffect(EffectType::CoinBigWin, 4);
    // Held as a Ref and not as a raw pointer, so the test can still ask about the effect after its
    // object was destroyed.
    const engine::Ref<engine::ParticleSystem> effect = manager->effectListObj.at(0);
    engine.RunFor(3.95);
    EXPECT_TRUE(effect->isEmitting());
    engine.RunFor(0.1);
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->isEmitting());
    // The particles already in the air are the reason for the later removal: destroying the copy
    // together with the emission would cut them off.
    EXPECT_GT(effect->particleCount(), 0);
    engine.RunFor(2.4);  // 6.45 s after it started
    EXPECT_TRUE(effect);
    EXPECT_EQ(manager->effectListObj.size(), 1u);
    engine.RunFor(0.1);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(manager->effectListObj.empty());
    EXPECT_EQ(CopiesAlive(), 0);
}

// Overlaps plays of nine types and hides all copies now and then, to show that each copy is
// removed on its own schedule and the list does not grow.
TEST_F(SlotEffects, ManyPlaysLeaveNoCopiesBehind) {
    Open();
    size_t most = 0;
    for (int i = 0; i < 60; ++i) {
        manager->PlayEffect(EffectType(i % 9), 4);
        engine.RunFor(0.5);
        most = std::max(most, manager->effectListObj.size());
        if (i % 10 == 0) manager->StopAllEffect();  // hidden copies go at their time too
    }
    // A copy lives 6.5 s, which is 13 starts at 0.5 s apart; the limit leaves room for one more at
    // the edge of a frame.
    EXPECT_LE(most, 14u);  // 6.5 s of plays every 0.5 s
    engine.RunFor(7);
    EXPECT_TRUE(manager->effectListObj.empty());
    EXPECT_EQ(CopiesAlive(), 0);
}

TEST_F(SlotEffects, StopAllHidesTheCopiesUntilTheirOwnEndAndSilencesTheSound) {
    Open();
    manager->PlayEffect(EffectType::FireCracker, 7);
    manager->PlayEffect(EffectType::ConffetyShower, 4);
    EXPECT_TRUE(engine::AudioRecorder::Get().IsPlaying("FIRE_CRACKER"));
    WinPopupEffects::StopAllEffect();
    EXPECT_FALSE(engine::AudioRecorder::Get().IsPlaying("FIRE_CRACKER"));
    // The hidden copies stay in the list, so their number is checked before the loop; over an
    // empty list the loop would pass without testing anything.
    ASSERT_EQ(manager->effectListObj.size(), 2u);
    for (const auto& effect : manager->effectListObj)
        EXPECT_FALSE(effect->gameObject()->activeSelf());
    engine.RunFor(6.6);
    // At 6.6 s only the longer effect is left, and it is listed although it is still hidden.
    EXPECT_EQ(Playing(), Strings{"FireCracker_Landscape(Clone)"});
    engine.RunFor(3);
    EXPECT_EQ(CopiesAlive(), 0);
}

TEST_F(SlotEffects, TheEffectSoundPlaysOnceAtTheEffectVolumeOnlyWithEffectsOn) {
    Open();
    struct Case {
        bool sfx;
        float volume;
        bool heard;
    };
    for (const Case& c : {Case{true, 0.4f, true}, Case{false, 0.4f, false}}) {
        SCOPED_TRACE(c.sfx);
        AudioManager::SetIsSFX(c.sfx);
        AudioManager::SetSFXVolume(c.volume);
        // Drops what was recorded before, such as the sounds of the previous round, so only the
        // two plays below are counted.
        engine::AudioRecorder::Get().Clear();
        manager->PlayEffect(EffectType::FireCracker, 7);
        manager->PlayEffect(EffectType::CoinBigWin, 4);  // has no sound
        std::vector<engine::AudioEvent> starts;
        // Other kinds of events may be recorded as well; only the starts tell how often a sound
        // was played.
        for (const auto& e : engine::AudioRecorder::Get().Events())
            if (e.kind == engine::AudioEventKind::Start) starts.push_back(e);
        ASSERT_EQ(starts.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(starts[0].clip, "FIRE_CRACKER");
            EXPECT_TRUE(starts[0].oneShot);
            EXPECT_FLOAT_EQ(starts[0].volume, c.volume);
        }
        // The firecracker's copy lasts 9.5 s, so this run clears it before the next setting is
        // tried.
        engine.RunFor(10);
    }
}

// The template has order 40 on the root and on Sparkles. A play with 55 changes the child and
// leaves the root at 40, while 0 means no override, so the child keeps 40 as well. With a parent
// given, the copy goes under that parent and not under the manager.
TEST_F(SlotEffects, AnOrderLayerGoesToTheRenderersOfTheDirectChildrenOnly) {
    Open();
    auto* parent = GameObject::Create("Host");
    manager->PlayEffect(EffectType::ConffetyShower, 4, parent->transform(), 55);
    ASSERT_EQ(parent->childCount(), 1);
    GameObject* copy = parent->GetChild(0);
    EXPECT_EQ(copy->GetComponent<engine::Renderer>()->sortingOrder, 40);
    EXPECT_EQ(copy->Find("Sparkles")->GetComponent<engine::Renderer>()->sortingOrder, 55);

    manager->PlayEffect(EffectType::ConffetyShower, 4, parent->transform(), 0);
    EXPECT_EQ(parent->GetChild(1)->Find("Sparkles")->GetComponent<engine::Renderer>()->sortingOrder,
              40);
    engine.RunFor(7);
    EXPECT_EQ(parent->childCount(), 0);
}

// ---- auto-spin notice ----

TEST_F(SlotEffects, HoldingForAutospinShowsTheActivatedNoticeAndStoppingTheOther) {
    Open();
    SlotGameFooterPanel* footer = controller->footerPanel.get();
    // The footer is made ready and its spin button switched on first, so that the press below has
    // a button to act on.
    footer->Initialize();
    footer->ActiveSpinButton();
    SlotGameAutoSpinNotification* notice = controller->autoSpinNotification.get();
    ASSERT_NE(notice, nullptr);
    GameObject* on = notice->canvasGroupAutoSpinActivatedNotification->gameObject();
    GameObject* off = notice->canvasGroupAutoSpinDeactivatedNotification->gameObject();

    // Brings the layout up to date before the button's centre is read; otherwise the press could
    // land beside the button.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vec2 at = engine::RectTransformUtility::WorldCenter(
        footer->spinButton->gameObject()->rectTransform());
    engine::EventSystem::PointerDown(at);
    // Holding the button this long is what turns a press into autospin, so the time passes between
    // pointer down and up.
    engine.RunFor(1.5);
    engine::EventSystem::PointerUp(at);
    EXPECT_TRUE(controller->isAutoSpin);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    footer->OnStopAutoSpin();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // Just past the 2.5 s that a notice stays.
    engine.RunFor(2.6);
    EXPECT_FALSE(off->activeSelf());
}

// Follows the notice by its alpha, which rises from 0 to 0.9 and not to 1, and then by its active
// flag.
TEST_F(SlotEffects, TheNoticeFadesInHoldsAndHidesAfterTwoAndAHalfSeconds) {
    Open();
    SlotGameAutoSpinNotification* notice = controller->autoSpinNotification.get();
    engine::CanvasGroup* group = notice->canvasGroupAutoSpinActivatedNotification.get();
    notice->CallAutoSpinNotification(true);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    engine.RunFor(1.05);
    EXPECT_NEAR(group->alpha, 0.9f, 1e-4);
    engine.RunFor(1.0);
    EXPECT_TRUE(group->gameObject()->activeSelf());

    // Called again while it shows: the new call gets its full time.
    notice->CallAutoSpinNotification(true);
    // The first call would have hidden the notice 2.5 s after it was made, about 0.45 s into the
    // second. Being active 2.4 s into the second call shows that the earlier hide no longer
    // applies.
    engine.RunFor(2.4);
    EXPECT_TRUE(group->gameObject()->activeSelf());
    engine.RunFor(0.2);
    EXPECT_FALSE(group->gameObject()->activeSelf());
    // The alpha is back at 0, ready for the next fade in.
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(SlotEffects, TheSkeletonSpinButtonIdlesAndAnswersHoverAndPress) {
    auto* go = GameObject::Create("SpinButton");
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    auto* button = go->AddComponent<SkeletonButtonAnim>();
    // One frame lets the component start, since the first step below does nothing itself and
    // expects the idle clip to be playing.
    engine.Step(1.0 / 60);
    engine::PointerEventData data;
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* clip;
        bool loop;
    };
    // The steps share one button and run in order, so each begins in the state the last one left.
    // Idle loops, while hover and tap play once; after a click the tap clip is still the current
    // one.
    const std::vector<Step> steps = {
        {"start", [] {}, "Spin_Idle", true},
        {"enter", [&] { button->OnPointerEnter(data); }, "Spin_Hover", false},
        {"down", [&] { button->OnPointerDown(data); }, "Spin_Tap", false},
        {"click", [&] { button->OnPointerClick(data); }, "Spin_Tap", false},
        {"exit", [&] { button->OnPointerExit(data); }, "Spin_Idle", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const engine::TrackEntry current = skeleton->state.GetCurrent(0);
        EXPECT_EQ(current.animationName(), step.clip);
        EXPECT_EQ(current.loop(), step.loop);
    }
}

// ---- info panel ----

class SlotInfoPanel : public SlotEffects {
  protected:
    // Opens the panel as the footer's info button does; it builds when it first shows.
    InfoPanelScript* OpenPanel() {
        UIManager::instance->OpenInfoPanel();
        // Gives the panel time to build its pages and items before a test reads them. Open must
        // have been called before, as it creates the UIManager used here.
        engine.RunFor(0.5);
        return UIManager::instance->infoPanel->GetComponent<InfoPanelScript>();
    }

    // Reads the grid's children in their order on screen, so the result shows grouping and sorting
    // together. Children without a TableIconScript are passed over.
    static Strings Codes(const engine::RectTransform* grid) {
        Strings codes;
        GameObject* go = grid->gameObject();
        for (int i = 0; i < go->childCount(); ++i)
            if (auto* item = go->GetChild(i)->GetComponent<TableIconScript>())
                codes.push_back(item->iconId);
        return codes;
    }

    // Labels that are switched off are left out, so the result is what a player would see.
    static Strings ShownValues(const TableIconScript* item) {
        Strings values;
        for (const auto& text : item->valueTextList)
            if (text->gameObject()->activeSelf()) values.push_back(text->text());
        return values;
    }

    static Strings Pages(const InfoPanelScript* info) {
        Strings names;
        for (const auto& page : info->panelObjectList) names.push_back(page->name);
        return names;
    }

    // Two pages shown at once give a joined name such as RulesPage+PayTablePage, and none gives an
    // empty text, so a comparison with one page name also proves that no other page is open.
    static std::string ShownPage(const InfoPanelScript* info) {
        std::string shown;
        for (const auto& page : info->panelObjectList)
            if (page->activeSelf()) shown += (shown.empty() ? "" : "+") + page->name;
        return shown;
    }
};

TEST_F(SlotInfoPanel, PayTableGroupsWildAndMCodesThenLCodesSortedByCode) {
    struct Case {
        const char* name;
        Strings codes;
        Strings first, second;
    };
    // Codes sort as text, which puts M10 before M2. The wild leads its group whatever its place in
    // the store, and wildMultiplier counts as a wild although it begins in lower case, but m3 does
    // not count as an M code. BONUS and the scatter codes appear in neither group.
    const std::vector<Case> cases = {
        {"the usual set", {"M2", "M1", "L3", "WILD", "SCATTER"}, {"WILD", "M1", "M2"}, {"L3"}},
        {"the last wild is kept, text order",
         {"L2", "WILD", "M10", "wildMultiplier", "M2", "L1", "BONUS", "SCATTERFS", "m3"},
         {"wildMultiplier", "M10", "M2"},
         {"L1", "L2"}},
        {"no wild", {"L1", "M1"}, {"M1"}, {"L1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the scene, so the rows of the previous case have to go before Open
        // loads the scene again.
        store->slotGamePayTableDataList.clear();
        for (const auto& code : c.codes) store->slotGamePayTableDataList.push_back(Row(code));
        Open();
        InfoPanelScript* info = OpenPanel();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Codes(info->contentPayTableM1Grid.get()), c.first);
        EXPECT_EQ(Codes(info->contentPayTableL1Grid.get()), c.second);
        EXPECT_EQ(info->tableItemScriptsList.size(), c.first.size() + c.second.size());
    }
}

// A payout of 0 hides its label in the group of WILD and M codes, while the L group lists every
// count, so "1 - 0" is expected there.
TEST_F(SlotInfoPanel, WildShowsOnlyPayingCountsAndGrowsItsCellsTheOtherGroupShowsAll) {
    struct Case {
        std::vector<double> wild;
        Strings shown;
        float cellHeight;
    };
    // Four paying counts need cells 250 high, three fit into 220. The height belongs to the grid,
    // so M1's cell has it too.
    const Case cases[] = {
        {{0, 0, 5, 10, 20, 50}, {"3 - 5", "4 - 10", "5 - 20", "6 - 50"}, 250},
        {{0, 0, 2.5, 10, 20}, {"3 - 2.5", "4 - 10", "5 - 20"}, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellHeight);
        // M1 is stored ahead of WILD, yet the wild's item is expected at index 0.
        store->slotGamePayTableDataList = {Row("M1", {0, 0, 3, 0, 9}), Row("WILD", c.wild),
                                           Row("L1", {0, 0, 1, 2, 4})};
        Open();
        InfoPanelScript* info = OpenPanel();
        ASSERT_EQ(info->tableItemScriptsList.size(), 3u);
        EXPECT_EQ(ShownValues(info->tableItemScriptsList[0].get()), c.shown);
        EXPECT_EQ(ShownValues(info->tableItemScriptsList[1].get()), (Strings{"3 - 3", "5 - 9"}));
        EXPECT_EQ(ShownValues(info->tableItemScriptsList[2].get()),
                  (Strings{"1 - 0", "2 - 0", "3 - 1", "4 - 2", "5 - 4"}));
        EXPECT_EQ(info->contentPayTableM1Grid->GetComponent<engine::GridLayoutGroup>()->cellSize.y,
                  c.cellHeight);
    }
}

// A dot's name is column_row, both from 0: the line {0, 1, 2, 1, 0} fills 0_0, 1_1, 2_2, 3_1 and
// 4_0.
TEST_F(SlotInfoPanel, PayLinesFillTheirDotsFromTheStoredLines) {
    Open();
    InfoPanelScript* info = OpenPanel();
    ASSERT_EQ(info->lineItemScriptsList.size(), 3u);
    info->NextButton();  // the pay-lines page: its items start when it shows
    engine.RunFor(0.2);
    const Strings expected[] = {{"0_1", "1_1", "2_1", "3_1", "4_1"},
                                {"0_0", "1_0", "2_0", "3_0", "4_0"},
                                {"0_0", "1_1", "2_2", "3_1", "4_0"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        LineItemScript* item = info->lineItemScriptsList[i].get();
        EXPECT_EQ(item->lineNumberText->text(), std::to_string(i + 1));
        EXPECT_EQ(item->filledLineNameList, expected[i]);
        ASSERT_EQ(item->lineObjectsList.size(), 15u);
        // Five columns to a row, so index 7 is 1 * 5 + 2: row 1, column 2.
        EXPECT_EQ(item->lineObjectsList[7]->gameObject()->name, "2_1");  // rows of columns
        EXPECT_EQ(item->baseLine->constraintCount, 5);
        Strings filled;
        for (const auto& dot : item->lineObjectsList)
            if (dot->sprite == item->filled) filled.push_back(dot->gameObject()->name);
        // The filled dots are gathered row by row, while the expected names go column by column,
        // so both are sorted before they are compared.
        std::ranges::sort(filled);
        Strings want = expected[i];
        std::ranges::sort(want);
        EXPECT_EQ(filled, want);
    }
}

// PreviousButton on the first page must reach the last one, and the first NextButton in the loop
// wraps back to RulesPage. The loop then goes through the pages in order and ends on the last.
TEST_F(SlotInfoPanel, PagingWrapsBothWaysAndSkipsAMissingPayLinesPage) {
    struct Case {
        bool payLines;
        Strings pages;
    };
    const Case cases[] = {
        {true, {"RulesPage", "PayLinesPage", "PayTablePage", "BonusRulesPage"}},
        {false, {"RulesPage", "PayTablePage", "BonusRulesPage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payLines);
        // Only the second case clears the lines, and nothing puts them back, so the case with pay
        // lines has to run first.
        if (!c.payLines) store->slotGamePayLinesDataRes.payLines.clear();
        Open();
        InfoPanelScript* info = OpenPanel();
        EXPECT_EQ(Pages(info), c.pages);
        EXPECT_EQ(ShownPage(info), "RulesPage");
        EXPECT_EQ(info->lineItemScriptsList.empty(), !c.payLines);
        info->PreviousButton();
        EXPECT_EQ(ShownPage(info), c.pages.back());
        for (const std::string& page : c.pages) {
            info->NextButton();
            EXPECT_EQ(ShownPage(info), page);
        }
        // The page's object still exists under the panel when it is left out of the list, so it
        // has to be inactive and not merely unlisted.
        EXPECT_FALSE(UIManager::instance->infoPanel->Find("PayLinesPage")->activeSelf());
    }
}

// A stored rule replaces the text with a line break in front; an empty one must leave the label as
// it was.
TEST_F(SlotInfoPanel, RulesComeFromTheStoreAndEmptyOnesKeepTheAuthoredText) {
    auto& details = store->slotGameStructureDetailsRes;
    details.generalRules = "Line wins pay left to right.";
    details.jackpotRules = "";
    details.bonusGameRules = "Three BONUS symbols start the bonus.";
    Open();
    GameObject* panel = UIManager::instance->infoPanel.get();
    auto* jackpot =
        panel->Find("RulesPage/Scroll/Viewport/Content/JackpotRules")->GetComponent<engine::Text>();
    // Written before the panel first opens, because it takes the stored rules when it builds.
    jackpot->SetText("Authored jackpot text");
    InfoPanelScript* info = OpenPanel();
    EXPECT_EQ(info->gameRuleText->text(), "\nLine wins pay left to right.");
    EXPECT_EQ(info->jackpotRuleText->text(), "Authored jackpot text");
    EXPECT_EQ(info->bonusInstructionRuleText->text(), "\nThree BONUS symbols start the bonus.");
}

TEST_F(SlotInfoPanel, BonusRulesShowTheirSymbolAndALongDescriptionMakesATallItem) {
    Open();
    auto* setterObject = GameObject::Create("Icons");
    auto* setter = setterObject->AddComponent<SlotIconSetter>();
    // Supplies a normal and a blurred sprite for each code; the items are expected to show the
    // normal one.
    setter->slotDataSO = std::make_shared<SlotDataSO>();
    setter->slotDataSO->symbols = {{"Bonus", "BONUS", "", false, "bonus_normal", "bonus_blur", {}},
                                   {"Wild", "WILD", "", false, "wild_normal", "wild_blur", {}}};
    SlotGameRuleData shortRule, longRule;
    shortRule.gameIcon.code = "BONUS";
    shortRule.description = "Three start the bonus.";
    longRule.gameIcon.code = "WILD";
    longRule.description = std::string(1200, 'x');
    // Puts a space after every nine letters, so the long text has places to wrap and grows in
    // height.
    for (size_t i = 9; i < longRule.description.size(); i += 10) longRule.description[i] = ' ';
    // Rules and sprites are in place before OpenPanel, since the bonus items are made from them
    // when the panel builds.
    store->slotGameRuleDataList = {shortRule, longRule};
    InfoPanelScript* info = OpenPanel();
    info->PreviousButton();  // the bonus rules page, last
    engine.RunFor(0.5);
    ASSERT_EQ(info->tableBonusItemScriptsList.size(), 2u);
    TableBonusScript* first = info->tableBonusItemScriptsList[0].get();
    TableBonusScript* second = info->tableBonusItemScriptsList[1].get();
    EXPECT_EQ(first->valueText->text(), "Three start the bonus.");
    EXPECT_EQ(first->iconImage->sprite, "bonus_normal");
    EXPECT_FLOAT_EQ(first->iconImage->color.a, 1);
    EXPECT_EQ(second->iconImage->sprite, "wild_normal");
    EXPECT_FLOAT_EQ(first->gameObject()->rectTransform()->sizeDelta.y, 220);
    const float tall = second->valueText->preferredHeight();
    // Makes sure the text really passes the limit; otherwise the last check would not be about a
    // tall item. Such an item is as high as its text plus 100, while a short one keeps 220.
    ASSERT_GT(tall, TableBonusScript::kTallTextHeight);
    EXPECT_FLOAT_EQ(second->gameObject()->rectTransform()->sizeDelta.y, tall + 100);
}

// Leaves the panel on the third page, so the return to index 0 is a real change and not just the
// starting state.
TEST_F(SlotInfoPanel, ClosingResetsScrollsAndReopensOnTheRulesPage) {
    Open();
    InfoPanelScript* info = OpenPanel();
    info->NextButton();
    info->NextButton();
    EXPECT_EQ(info->currentPanelIndex, 2);
    info->OnCloseInfoPanel();
    // Time for the closing to finish before the panel is expected to be inactive.
    engine.RunFor(1);
    EXPECT_FALSE(UIManager::instance->infoPanel->activeSelf());
    EXPECT_EQ(info->currentPanelIndex, 0);
    EXPECT_EQ(ShownPage(info), "RulesPage");
    for (const auto& scroll : info->allScrollList) {
        // A vertical scrollbar at 1 stands at the top, so the next opening starts with the first
        // lines; the x scale of 0 keeps the bar itself out of sight.
        EXPECT_FLOAT_EQ(scroll->verticalScrollbar()->value(), 1);
        EXPECT_EQ(scroll->verticalScrollbar()->transform()->localScale.x, 0);
    }
    UIManager::instance->OpenInfoPanel();
    engine.RunFor(0.5);
    EXPECT_EQ(ShownPage(info), "RulesPage");
    EXPECT_EQ(info->tableItemScriptsList.size(), store->slotGamePayTableDataList.size());
}

}  // namespace
