// The slot's win pop-ups as the scene builds them: clip sequences led by the skeletons'
// completion events, the hand-back to the sequencer, texts, sounds and celebrations, the
// jackpot reset event, and the bonus pop-up with and without a bonus loader.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalData.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotSceneParts.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace client;
using engine::GameObject;
using engine::SkeletonAnimation;
using Strings = std::vector<std::string>;

namespace {

// The builder's clip lengths: In 1.0 s, Loop 1.5 s, Out 0.8 s.
double PlayTime(int additionalLoops) {
    // The loop clip plays once more than the extra count says. No extra loops give 1.0 + 1.5 + 0.8
    // = 3.3 s, two give 6.3 s.
    return 1.0 + 1.5 * (additionalLoops + 1) + 0.8;
}

// Here loops is the total number of loop clips, not the extra ones, so callers with an extra count
// pass extra + 1. With 3 the list is in, loop, loop, loop, out.
Strings Clips(const std::string& in, const std::string& loop, const std::string& out, int loops) {
    Strings clips{in};
    for (int i = 0; i < loops; ++i) clips.push_back(loop);
    clips.push_back(out);
    return clips;
}

// A bonus loader as the pop-up sees it; every call is written down.
class FakeLoader : public BonusGameLoaderInterface {
  public:
    Strings codes;
    std::vector<bool> templates;
    // Points at the fixture's event list, so loader calls and sequencer hand-backs end up in one
    // common order. AddLoader sets it, and it must be set before the pop-up calls the loader.
    Strings* calls = nullptr;

    void RegisterForceCloseTimer(bool claim, float time) override {
        // The flag is written as 0 or 1 and the time without its fraction, so a claim with 45
        // seconds reads "register 1 45".
        calls->push_back("register " + std::to_string(claim) + " " + std::to_string(int(time)));
    }
    void ClearForceCloseTimer() override { calls->push_back("clear"); }
    // The first match wins: with codes A, B and C, "B" gives 1. An unknown code gives -1, and a
    // code without characters gives 0 before the list is looked at.
    int GetBonusGameIndex(const std::string& code) const override {
        if (code.empty()) return 0;
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return int(i);
        return -1;
    }
    void LoadBonusGame(int index) override { calls->push_back("load " + std::to_string(index)); }
    int BonusGameCount() const override { return int(codes.size()); }
    // Throws for an index beyond the list, so a pop-up that asked about an entry the loader lacks
    // would make the test fail.
    bool HasBonusGameTemplate(int index) const override { return templates.at(size_t(index)); }
};

// Sets up audio, a controller and the built pop-ups, and replaces the outward hooks with
// recorders. Sequencer and loader calls go to events, celebrations to effects, and finished clips
// to completed once Record has been called.
class SlotPopups : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        GlobalData::Reset();
        audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->gameObject()->AddComponent<SnapShotHandler>();
        // Left inactive: only this test listens to its sequencer event.
        auto* slot = GameObject::Create("Slot");
        slot->SetActive(false);
        controller = slot->AddComponent<SlotController>();
        // Set by hand because the controller's object stays inactive. The pop-ups reach the
        // sequencer through this instance, and TearDown resets it.
        SlotController::instance = controller;
        controller->triggerSlotFeaturePopups.AddGlobal([this] {
            // The count goes up before onRaise runs, so the hook can tell from it which hand-back
            // it is in.
            ++raised;
            events.push_back("sequencer");
            if (onRaise) onRaise();
        });
        // The celebrations are recorded as name and whole seconds instead of being played, for
        // example "GameTokenBigWin 4".
        WinPopupEffects::PlayEffect = [this](const std::string& effect, float time) {
            effects.push_back(effect + " " + std::to_string(int(time)));
        };
        WinPopupEffects::StopAllEffect = [this] { effects.push_back("stop all"); };
        root = GameObject::Create("SlotScene");
        BuildSlotPopups(root, controller);
        // Comes last, so that Started sees nothing from the set-up itself.
        engine::AudioRecorder::Get().Clear();
    }
    // The hooks and events below are static and outlive the test. Their callbacks hold pointers to
    // this fixture or to a test's locals, so leaving one in place would let a later test call into
    // a destroyed object.
    void TearDown() override {
        SlotController::instance.Reset();
        BonusGameLoaderInterface::Instance.Reset();
        WinPopupEffects::PlayEffect = nullptr;
        WinPopupEffects::StopAllEffect = nullptr;
        SlotGameJackpotWinPopup::resetJackpotIconProgressBar.Clear();
        engine::Prefs::Close();
    }

    // Looks below PopupCanvas and gives null when the object or the component is missing. P may be
    // a base class, which is how one loop can handle pop-ups of different types.
    template <class P>
    P* Popup(const std::string& name) const {
        GameObject* go = root->Find("PopupCanvas/" + name);
        return go ? go->GetComponent<P>() : nullptr;
    }

    // Records every clip the skeleton completes.
    void Record(SkeletonAnimation* skeleton) {
        // Every call adds another listener. Recording the same skeleton twice without clearing
        // would list each clip twice.
        skeleton->state.Complete.AddGlobal(
            [this](engine::TrackEntry entry) { completed.push_back(entry.animationName()); });
    }

    // Keeps the start events alone, in the order they happened, since the recorder holds other
    // kinds of events too.
    Strings Started() const {
        Strings clips;
        for (const auto& e : engine::AudioRecorder::Get().Events())
            if (e.kind == engine::AudioEventKind::Start) clips.push_back(e.clip);
        return clips;
    }

    // Creates the loader and makes it the current instance. The scene object owns it, so a test
    // that adds several has to destroy the old one first.
    FakeLoader* AddLoader(Strings codes, std::vector<bool> templates) {
        auto* loader = GameObject::Create("BonusLoader")->AddComponent<FakeLoader>();
        loader->codes = std::move(codes);
        loader->templates = std::move(templates);
        loader->calls = &events;
        BonusGameLoaderInterface::Instance = loader;
        return loader;
    }

    engine::Engine engine;
    AudioManager* audio = nullptr;
    SlotController* controller = nullptr;
    GameObject* root = nullptr;
    int raised = 0;
    // Optional hook that runs inside the hand-back, as the real sequencer would, and may open the
    // next pop-up from there.
    std::function<void()> onRaise;
    Strings events, effects, completed;
};

// One pop-up with what it should show. The texts come in pairs of child name and expected content,
// so the list needs an even length.
struct FeatureCase {
    const char* name;
    const char* object;
    std::function<void()> open;
    Strings clips;  // in, loop, out
    Strings texts;  // child objects and what they read
    Strings effects;
};

// Runs every pop-up without and with two extra loops on the same object, so the second pass also
// shows that a finished pop-up can be opened again.
TEST_F(SlotPopups, EachFeaturePopupPlaysInLoopsOutThenHandsBackOnce) {
    const std::vector<FeatureCase> cases = {
        {"big",
         "BigWinPopup",
         [this] { controller->bigWinPopup->OpenPopup(2500); },
         {"In", "Loop", "Out"},
         {"Amount", "2500.00"},
         {"GameTokenBigWin 4"}},
        {"mega",
         "MegaWinPopup",
         [this] { controller->megaWinPopup->OpenPopup(1234.5); },
         {"In", "Loop", "Out"},
         {"Amount", "1234.50"},
         {"GameTokenMegaWin 4"}},
        {"jackpot",
         "JackpotWinPopup",
         [this] { controller->jackpotWinPopup->OpenPopup(75.25, "HRNS_STSJ"); },
         {"In", "Loop", "Out"},
         {"Amount", "75.25"},
         {"GameTokenJackPot 4"}},
        {"free spins",
         "FreeSpinPopup",
         [this] { controller->freeSpinPopup->OpenPopup(10); },
         {"In", "Loop", "Out"},
         {"Amount", "10"},
         {"ConffetyBlast 4"}},
        {"congratulation",
         "FreeSpinCongratulationPopup",
         [this] {
             controller->freeSpinCongratulationPopup->OpenPopup(42, SlotGameTokenType::GAME_TOKEN);
         },
         {"Game_Token_In", "Game_Token_Loop", "Game_Token_Out"},
         {"Amount", "42.00"},
         {"GameTokenBigWin 4"}},
        {"multiplier",
         "MultiplierWinPopup",
         [this] { Popup<SlotGameMultiplierWinPopup>("MultiplierWinPopup")->OpenPopup(120, 3); },
         {"In", "Loop", "Out"},
         {"Amount", "120.00", "Multiplier", "3x"},
         {}},
    };
    for (const FeatureCase& c : cases) {
        for (int extra : {0, 2}) {
            SCOPED_TRACE(std::string(c.name) + " with extra loops " + std::to_string(extra));
            auto* popup = Popup<SlotGameFeaturePopup>(c.object);
            ASSERT_NE(popup, nullptr);
            // Set before opening, as it decides how many loop clips the sequence will play.
            popup->additionalAnimationLoopCounter = extra;
            raised = 0;
            completed.clear();
            effects.clear();
            // Attached before the pop-up opens so that the completion of the In clip is caught as
            // well.
            Record(popup->skeletonAnimation.get());
            c.open();
            EXPECT_TRUE(popup->gameObject()->activeSelf());
            for (size_t i = 0; i + 1 < c.texts.size(); i += 2)
                EXPECT_EQ(
                    popup->gameObject()->Find(c.texts[i])->GetComponent<engine::Text>()->text(),
                    c.texts[i + 1]);
            EXPECT_EQ(effects, c.effects);

            // Stops 0.1 s before the expected end and then goes 0.1 s past it. Without extra loops
            // that is 3.2 s and 3.4 s around an end at 3.3 s, so a missing or surplus loop of 1.5
            // s shows up at once.
            engine.RunFor(PlayTime(extra) - 0.1);
            EXPECT_EQ(raised, 0);
            EXPECT_TRUE(popup->gameObject()->activeSelf());
            engine.RunFor(0.2);
            EXPECT_EQ(raised, 1);
            EXPECT_FALSE(popup->gameObject()->activeSelf());
            EXPECT_EQ(completed, Clips(c.clips[0], c.clips[1], c.clips[2], extra + 1));
            // Waits well beyond the end to catch a second hand-back, which would make the
            // sequencer skip a step.
            engine.RunFor(5);
            EXPECT_EQ(raised, 1);
            // Drops this pass's recorder, or the next pass would note every clip twice. It removes
            // all other listeners on the event too, so the pop-up has to subscribe afresh when it
            // opens.
            popup->skeletonAnimation->state.Complete.Clear();
        }
    }
}

// One pop-up object is opened for sweep, game and sweep tokens again. Changing back and forth
// shows that the clip names are chosen on every opening and not kept from the last one.
TEST_F(SlotPopups, CongratulationPlaysTheClipsOfItsCurrency) {
    const struct {
        SlotGameTokenType type;
        const char* prefix;
    } cases[] = {{SlotGameTokenType::SWEEP_TOKEN, "Sweep_Token_"},
                 {SlotGameTokenType::GAME_TOKEN, "Game_Token_"},
                 {SlotGameTokenType::SWEEP_TOKEN, "Sweep_Token_"}};
    auto* popup = controller->freeSpinCongratulationPopup.get();
    Record(popup->skeletonAnimation.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        completed.clear();
        popup->OpenPopup(12.5, c.type);
        ASSERT_TRUE(engine.RunUntil([&] { return !popup->gameObject()->activeSelf(); }, 10));
        const std::string p = c.prefix;
        EXPECT_EQ(completed, Clips(p + "In", p + "Loop", p + "Out", 1));
    }
    EXPECT_EQ(raised, 3);
}

TEST_F(SlotPopups, JackpotsResetTheirBarAfterOutAndBeforeTheNextStep) {
    auto* popup = controller->jackpotWinPopup.get();
    // Notes whether the pop-up is still active when the event arrives. The bar has to be reset
    // after the Out clip but before the pop-up hides.
    SlotGameJackpotWinPopup::resetJackpotIconProgressBar.AddGlobal([&](std::string code) {
        events.push_back("reset " + code + (popup->gameObject()->activeSelf() ? " shown" : ""));
    });
    // The sequencer's jackpot row: the next jackpot opens from inside the hand-back.
    onRaise = [&] {
        // Reopens the same object during the first hand-back. This works only if the pop-up hides
        // itself before handing back; done the other way round, it would hide the jackpot just
        // opened and the second hand-back would never come.
        if (raised == 1) popup->OpenPopup(50, "HRNS_GRDJ");
    };
    popup->OpenPopup(20, "HRNS_STSJ");
    ASSERT_TRUE(engine.RunUntil([&] { return raised == 2; }, 20));
    EXPECT_EQ(events, (Strings{"reset HRNS_STSJ shown", "sequencer", "reset HRNS_GRDJ shown",
                               "sequencer"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->txtJackpotWinAmount->text(), "50.00");
    engine.RunFor(5);
    EXPECT_EQ(raised, 2);
}

// A code picks the record of its jackpot type. One that matches none falls back to the first in
// the list, here the minor one, and logs an error. The wrong clips are better than a sequence that
// stops.
TEST_F(SlotPopups, JackpotTakesClipsAndSoundsOfTheMatchingRecord) {
    auto* popup = controller->jackpotWinPopup.get();
    WinJackpotPopupAnimationData minor;
    minor.jackpotType = JackpotTypes::MINJ;
    minor.animationClipIn = "Minor_In";
    minor.animationClipLoop = "Minor_Loop";
    minor.animationClipOut = "Minor_Out";
    WinJackpotPopupAnimationData grand;
    grand.jackpotType = JackpotTypes::GRDJ;
    grand.animationClipIn = "Grand_In";
    grand.animationClipLoop = "Grand_Loop";
    grand.animationClipOut = "Grand_Out";
    // With one name for the whole pop-up, a single sound is expected. The minor record leaves it
    // unset and gets separate sounds for In, Loop and Out.
    grand.soundPopupClipName = GlobalAudio::bonusWinPopUp;
    popup->winJackpotPopupAnimationDataList = {minor, grand};
    Record(popup->skeletonAnimation.get());
    const struct {
        const char* code;
        const char* prefix;
        Strings sounds;
        bool error;
    } cases[] = {
        {"HRNS_GRDJ", "Grand_", {"BONUS_WIN_POPUP"}, false},
        {"", "Grand_", {"BONUS_WIN_POPUP"}, false},  // an empty code keeps what it had
        {"HRNS_XXXX",
         "Minor_",
         {"SUPER_WIN_POPUP_IN", "SUPER_WIN_POPUP_LOOP", "SUPER_WIN_POPUP_OUT"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        completed.clear();
        engine::AudioRecorder::Get().Clear();
        // Created anew for each case, so an error logged by one case cannot satisfy the check of
        // another.
        engine::LogCapture log;
        popup->OpenPopup(10, c.code);
        ASSERT_TRUE(engine.RunUntil([&] { return !popup->gameObject()->activeSelf(); }, 10));
        const std::string p = c.prefix;
        EXPECT_EQ(completed, Clips(p + "In", p + "Loop", p + "Out", 1));
        EXPECT_EQ(Started(), c.sounds);
        EXPECT_EQ(log.Contains("WinJackpotPopupAnimationData is null"), c.error);
        // The code is stored as given even when it selects no record of its own.
        EXPECT_EQ(popup->currentJackpotCode, c.code);
    }
}

TEST_F(SlotPopups, SoundsFollowTheClipsAndTheEffectSetting) {
    auto* big = controller->bigWinPopup.get();
    big->OpenPopup(100);
    engine.RunUntil([&] { return raised == 1; }, 10);
    EXPECT_EQ(Started(), (Strings{"BIG_WIN_POPUP_IN", "BIG_WIN_POPUP_LOOP", "BIG_WIN_POPUP_OUT"}));

    // Effects off: no sound and no duck, except the jackpot's duck and the free-spin music.
    AudioManager::SetIsSFX(false);
    engine::AudioMixerGroup* music = AppMixer()->FindGroup("Music");
    // Lets the music come back up from the first opening, which ran with effects on. Otherwise the
    // check for 1.0 below could meet the tail of that duck.
    engine.RunFor(6);
    engine::AudioRecorder::Get().Clear();
    big->OpenPopup(100);
    // After 0.6 s a duck would be fully in. The big win leaves the music at 1.0 with effects off,
    // while the jackpot below lowers it to 0.3 regardless of the setting.
    engine.RunFor(0.6);
    EXPECT_NEAR(music->volume(), 1.0f, 1e-4);
    engine.RunUntil([&] { return raised == 2; }, 10);
    controller->jackpotWinPopup->OpenPopup(100, "HRNS_STSJ");
    engine.RunFor(0.6);
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4);
    engine.RunUntil([&] { return raised == 3; }, 10);
    controller->freeSpinPopup->OpenPopup(8);
    engine.RunUntil([&] { return raised == 4; }, 10);
    engine.RunFor(0.1);
    const Strings started = Started();
    // Compared as a set, because what matters is which clips were started and not how often. The
    // free-spin music is the one sound that may be heard with effects off.
    EXPECT_EQ(std::set<std::string>(started.begin(), started.end()),
              std::set<std::string>{"FREE_SPIN_BG"});
}

// The congratulation is opened with game tokens and still celebrates with coins. The effect
// follows the currency selected for the session, whereas the argument decides the animation clips.
TEST_F(SlotPopups, SweepTokensCelebrateWithCoins) {
    GlobalData::SetSelectedTokenType(SlotGameTokenType::SWEEP_TOKEN);
    controller->bigWinPopup->OpenPopup(1);
    controller->megaWinPopup->OpenPopup(1);
    controller->jackpotWinPopup->OpenPopup(1, "STSJ");
    controller->freeSpinCongratulationPopup->OpenPopup(1, SlotGameTokenType::GAME_TOKEN);
    EXPECT_EQ(effects, (Strings{"CoinBigWin 4", "CoinMegaWin 4", "CoinJackPot 4", "CoinBigWin 4"}));
}

TEST_F(SlotPopups, TheTextComesInHoldsAndGoesOutByItsEffect) {
    using Effect = SlotGameFeatureTextAnimationClass::TextAnimationEffect;
    // The two flags say which property carries the effect: fading starts from alpha 0, scaling
    // from size 0. A property the effect does not use must stay at 1 throughout.
    const struct {
        Effect effect;
        bool fades, scales;
    } cases[] = {{Effect::FADE_IN_OUT, true, false},
                 {Effect::BOX_IN_OUT, false, true},
                 {Effect::FADE_BOX_IN_OUT, true, true},
                 {Effect::HEART_BEAT_BOX_IN_OUT, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.effect));
        // A new pop-up object: the hidden start state is set once per object.
        root->Find("PopupCanvas")->name = "Used";
        // The old canvas has been renamed, so the lookup by path finds the new one. The controller
        // is left out and the pop-up is fetched by name instead.
        BuildSlotPopups(root, nullptr);
        auto* popup = Popup<SlotGameMultiplierWinPopup>("MultiplierWinPopup");
        popup->textAnimaiontEffect = c.effect;
        popup->OpenPopup(10, 2);
        // Checked before any time passes: the text must already be hidden when the pop-up opens,
        // or it would flash up at full size for a frame.
        for (engine::Text* text :
             {popup->txtTotalMultiplierWinAmount.get(), popup->txtMultiplierValue.get()}) {
            EXPECT_FLOAT_EQ(text->color.a, c.fades ? 0.0f : 1.0f);
            EXPECT_FLOAT_EQ(text->transform()->localScale.x, c.scales ? 0.0f : 1.0f);
        }
        engine.RunFor(1.2);  // in, and for the heartbeat its scale-up too
        for (engine::Text* text :
             {popup->txtTotalMultiplierWinAmount.get(), popup->txtMultiplierValue.get()}) {
            EXPECT_FLOAT_EQ(text->color.a, 1.0f);
            // The wide tolerance leaves room for the heartbeat, whose scale is not exactly 1 at
            // this moment.
            EXPECT_NEAR(text->transform()->localScale.x, 1.0f, 0.16f);
        }
        // Brings the total to 2.6 s, just past the 0.5 + 1.5 + 0.5 = 2.5 s of the text, so the way
        // out is complete.
        engine.RunFor(1.4);  // 0.5 s in, 1.5 s held, 0.5 s out
        for (engine::Text* text :
             {popup->txtTotalMultiplierWinAmount.get(), popup->txtMultiplierValue.get()}) {
            EXPECT_FLOAT_EQ(text->color.a, c.fades ? 0.0f : 1.0f);
            EXPECT_NEAR(text->transform()->localScale.x, c.scales ? 0.0f : 1.0f, 1e-4);
        }
        // Lets the rest of the clip sequence finish before the next case renames the canvas.
        engine.RunFor(3);
    }
}

// At 1.2 s the first In clip is complete and the loop has run for 0.2 of its 1.5 s. Opening again
// cuts that loop off, so it is not recorded: the list has In twice but a single Loop and Out. A
// leftover from the first run would show as a second hand-back.
TEST_F(SlotPopups, APopupOpenedAgainWhilePlayingStartsOverAndEndsOnce) {
    auto* big = controller->bigWinPopup.get();
    Record(big->skeletonAnimation.get());
    big->OpenPopup(10);
    engine.RunFor(1.2);
    big->OpenPopup(20);
    engine.RunFor(PlayTime(0) + 0.2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(completed, (Strings{"In", "In", "Loop", "Out"}));
    EXPECT_EQ(big->txtBigWinAmount->text(), "20.00");
}

// The start button appears when the In clip has ended. From there the loop repeats without limit,
// and 30 s, about 20 loops, must not end it. After the tap the missing loader is logged and the
// sequencer gets its turn, so the feature chain does not stall.
TEST_F(SlotPopups, BonusWithoutALoaderSaysSoAndTheSequenceGoesOn) {
    auto* bonus = controller->bonusWinPopup.get();
    bonus->OpenPopup(0, "");
    GameObject* start = bonus->btnStart->gameObject();
    EXPECT_FALSE(start->activeSelf());
    engine.RunFor(1.1);
    EXPECT_TRUE(start->activeSelf());
    // The loop waits for the player.
    engine.RunFor(30);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(bonus->gameObject()->activeSelf());

    engine::LogCapture log;
    // Cleared just before the tap, so the click is the one sound expected afterwards.
    engine::AudioRecorder::Get().Clear();
    ASSERT_TRUE(engine::EventSystem::ClickObject(start));
    EXPECT_FALSE(start->activeSelf());
    EXPECT_EQ(Started(), Strings{"FEATURE_CLICK"});
    // Enough for the 0.8 s Out clip but not for waiting until the current loop has ended as well,
    // so the tap has to cut the loop short.
    engine.RunFor(1.0);
    EXPECT_TRUE(log.Contains("Issue in bonus game trigger"));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(bonus->gameObject()->activeSelf());
    EXPECT_EQ(effects, (Strings{"FireCracker 7", "stop all"}));
}

// The code decides when the loader has several entries, and the index passed in is then ignored.
// With one entry or none the index is used as it is. An unknown code gives -1, which loads nothing
// and hands back to the sequencer with a logged error.
TEST_F(SlotPopups, BonusOpensTheLoadersGameOrContinuesWhenItHasNone) {
    const struct {
        const char* name;
        Strings codes;
        std::vector<bool> templates;
        int index;
        const char* code;
        const char* outcome;
    } cases[] = {
        {"empty code, three entries", {"A", "B", "C"}, {true, true, true}, 2, "", "load 0"},
        {"known code", {"A", "B", "C"}, {true, true, true}, 0, "B", "load 1"},
        {"unknown code", {"A", "B", "C"}, {true, true, true}, 0, "Z", "sequencer"},
        {"entry without a game: claimed", {"A", "B"}, {true, false}, 0, "B", "load 1"},
        {"one entry: its index", {"A"}, {true}, 0, "Z", "load 0"},
        {"no entries: its index", {}, {}, 3, "", "load 3"},
    };
    auto* bonus = controller->bonusWinPopup.get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        engine::LogCapture log;
        FakeLoader* loader = AddLoader(c.codes, c.templates);
        bonus->OpenPopup(c.index, c.code);
        engine.RunFor(1.1);
        ASSERT_TRUE(engine::EventSystem::ClickObject(bonus->btnStart->gameObject()));
        engine.RunFor(1.0);
        // The force-close timer is registered on opening and cleared by the tap, before the
        // outcome. Left running, it could close a game the player has already started.
        EXPECT_EQ(events, (Strings{"register 1 45", "clear", c.outcome}));
        // The error belongs to the fallback alone. An entry without a game template still goes to
        // the loader and logs nothing.
        EXPECT_EQ(log.Contains("Issue in bonus game trigger"),
                  std::string(c.outcome) == "sequencer");
        EXPECT_FALSE(bonus->gameObject()->activeSelf());
        // Removes this case's loader and lets a frame pass, so it is gone before the next case
        // installs its own.
        engine::Destroy(loader->gameObject(), 0);
        engine.Step(0.016);
    }
}

TEST_F(SlotPopups, ABonusClosedEarlyEndsOnce) {
    AddLoader({"A", "B"}, {true, true});
    auto* bonus = controller->bonusWinPopup.get();
    GameObject* start = bonus->btnStart->gameObject();

    // Tapped start twice: the second tap finds the button gone.
    bonus->OpenPopup(0, "B");
    engine.RunFor(1.1);
    EXPECT_TRUE(engine::EventSystem::ClickObject(start));
    // The first tap hides the button at once, so a second one has nothing to hit. Otherwise the
    // game could be loaded twice.
    EXPECT_FALSE(engine::EventSystem::ClickObject(start));
    engine.RunFor(5);
    EXPECT_EQ(events, (Strings{"register 1 45", "clear", "load 1"}));

    // Closed from outside while it waits (the loader's force close): nothing more follows,
    // and the next opening ends once.
    events.clear();
    bonus->OpenPopup(0, "A");
    engine.RunFor(2);
    // Deactivating the object is all an outside close does. The interrupted sequence must neither
    // load a game nor hand back, so the registration remains the sole event.
    bonus->gameObject()->SetActive(false);
    engine.RunFor(5);
    EXPECT_EQ(events, Strings{"register 1 45"});
    bonus->OpenPopup(0, "A");
    engine.RunFor(1.1);
    EXPECT_TRUE(engine::EventSystem::ClickObject(start));
    engine.RunFor(5);
    // The list was not cleared after the outside close, hence two registrations: one from the
    // abandoned opening and one from the new one. Nothing of the abandoned run may surface in
    // between.
    EXPECT_EQ(events, (Strings{"register 1 45", "register 1 45", "clear", "load 0"}));
    // With a loader present the game takes over, so the sequencer is not told by the pop-up.
    EXPECT_EQ(raised, 0);
}

// Six pop-ups are reached through the controller, while the multiplier one is found by its name in
// the scene. All seven start hidden and own a skeleton.
TEST_F(SlotPopups, TheBuilderWiresEveryPopupHidden) {
    EXPECT_TRUE(controller->bigWinPopup);
    EXPECT_TRUE(controller->megaWinPopup);
    EXPECT_TRUE(controller->jackpotWinPopup);
    EXPECT_TRUE(controller->freeSpinPopup);
    EXPECT_TRUE(controller->freeSpinCongratulationPopup);
    EXPECT_TRUE(controller->bonusWinPopup);
    for (const char* name : {"BigWinPopup", "MegaWinPopup", "JackpotWinPopup", "FreeSpinPopup",
                             "FreeSpinCongratulationPopup", "MultiplierWinPopup", "BonusPopup"}) {
        GameObject* go = root->Find(std::string("PopupCanvas/") + name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_FALSE(go->activeSelf()) << name;
        // The search includes inactive objects, as the pop-ups are hidden at this point and a
        // plain search would miss their skeletons.
        EXPECT_NE(go->GetComponentInChildren<SkeletonAnimation>(true), nullptr) << name;
    }
    EXPECT_FALSE(controller->bonusWinPopup->btnStart->gameObject()->activeSelf());
}

}  // namespace
