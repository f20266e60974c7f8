// The bonus loader between a slot and its bonus game, with the bonus views talking to the
// local game server's scripted answers: the way in behind the data and the transition, the
// way back that resumes the slot's sequence once, the force-close timers and their claims,
// the cases that must not leave the slot stuck, and the bonus count-downs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusLoaderScene.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/frame/SkillBasedView.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/WebRequest.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotSceneParts.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// Key under which SetUp registers the template below. List entries that name it can open a game;
// the entry with an empty template cannot.
constexpr const char* kFakeGame = "Test/FakeBonus";
// Common start of the scripted paths: "meta/", "action/" or "close/" and the session id follow. It
// is a plain char pointer, so one side of each + must be a std::string.
constexpr const char* kPlay = "engine/v1/game/feature/play/";

// What the fake bonus game saw when it was created.
struct Seen {
    // The defaults are the opposite of what a correct way in leaves behind: no creation, still
    // waiting, and -1 for no stored option. A check on them passes only if Awake really ran after
    // the data arrived.
    int created = 0;
    bool waitForResponse = true;
    double storedTotal = -1;
};
// Global because the loader creates the game from a template, so a test holds no pointer to it
// beforehand. It outlives a test and has to be reset, as SetUp does.
Seen seen;

class FakeBonusGame : public engine::Behaviour {
  protected:
    // Takes its snapshot at the moment of creation. That is how a test can tell that the response
    // was stored before the game existed, and not merely some time later.
    void Awake() override {
        ++seen.created;
        seen.waitForResponse = BonusGameLoader::Instance()->waitForResponse;
        const auto& options = Classes::instance->luckBasedFeatureOptionRes.featureOptions;
        seen.storedTotal = options.empty() ? -1 : options.front().tokens;
    }
};

// Built inactive so that Awake does not run on the template itself and spoil the creation count.
// The BonusKit is there for the tests that end the game from its own side.
GameObject* FakeGameTemplate() {
    auto* go = GameObject::Create("FakeBonus");
    go->SetActive(false);
    go->AddComponent<FakeBonusGame>();
    go->AddComponent<BonusKit>();
    return go;
}

// Public: the table-driven cases reach it through a reference.
class BonusLoader : public ::testing::Test {
  public:
    // The order matters: the server has to run before the client services are pointed at it, and
    // the captures come last so that lines written while the scene is built do not count as a
    // test's output.
    void SetUp() override {
        seen = {};
        server.Start();
        test_support::ResetClientState();
        test_support::StartClientServices(server);
        WebRequest::accessToken = "access-1";
        engine::Resources::Register(kFakeGame, FakeGameTemplate);

        // Left inactive: only this test listens to its sequencer event.
        auto* slot = GameObject::Create("Slot");
        slot->SetActive(false);
        controller = slot->AddComponent<SlotController>();
        SlotController::instance = controller;
        // The event by which the slot's sequence goes on. Counting it lets the tests tell a slot
        // that is stuck (0) from one that is resumed twice (2).
        controller->triggerSlotFeaturePopups.AddGlobal([this] { ++resumed; });

        root = GameObject::Create("SlotScene");
        // Bare objects: only their active state is looked at, to see when the base game is hidden
        // and when it comes back.
        reels = GameObject::Create("Reels", root);
        panels = GameObject::Create("SlotUI", root);
        BuildSlotPopups(root, controller);
        BuildSlotBonusLoader(root, controller, "VLTX");
        loader = BonusGameLoader::Instance();
        // Replaces the list that the builder configured. Tests address these entries by position:
        // 0 is playable, 1 is skill-based, 2 and 3 have types with nothing to claim, and 4 is
        // luck-based without a game. Add new entries at the end, and adjust the test that takes 5
        // as out of range.
        loader->bonusGameList = {
            {"VLTX_LOCKER", kFakeGame, BONUS_TYPE::LUCK_BASED, kBonusTransitionTemplate},
            {"SKILL", kFakeGame, BONUS_TYPE::SKILL_BASED, kBonusTransitionTemplate},
            {"NONE", kFakeGame, BONUS_TYPE::NONE, kBonusTransitionTemplate},
            {"OTHER", kFakeGame, BONUS_TYPE::OTHER, kBonusTransitionTemplate},
            {"EMPTY", "", BONUS_TYPE::LUCK_BASED, kBonusTransitionTemplate},
        };
        loader->disableOnBonusLoad = {reels, panels};
        engine::AudioRecorder::Get().Clear();
        transcript = std::make_unique<engine::TranscriptCapture>();
        log = std::make_unique<engine::LogCapture>();
    }
    // Static state outlives the fixture. The static events hold lambdas that capture a finished
    // test's locals by reference, so they must be cleared. A forceStopTimer left true would freeze
    // the count-downs of the next test.
    void TearDown() override {
        log.reset();
        transcript.reset();
        SlotController::instance.Reset();
        BonusGameLoaderInterface::Instance.Reset();
        BonusGameLoader::OnBonusGameStarted.Clear();
        BonusGameLoader::OnBonusGameEnd.Clear();
        LuckBasedView::onCloseBonusGame.Clear();
        SkillBasedView::OnSkillBaseBonusGameClose.Clear();
        BonusForceFinishTimer::forceStopTimer = false;
        engine::Prefs::Close();
    }

    // A luck-based bonus play whose data and close the server answers.
    void ScriptLuck(const std::string& session, double total = 12.5) {
        // The scripted paths end in this same id, which is how the client's requests meet these
        // answers. Callers use a new id for each play, so the answers of one round are not mixed
        // up with another's.
        GlobalData::gameFeaturePlaySessionId = session;
        server.Script(kPlay + std::string("meta/") + session,
                      {200, R"({"featureName":"Vault","sessionBased":true,"sessionCounter":4,)"
                            R"("timeBased":false,"duration":"02:00","featureOptionCount":1})"});
        // The option's tokens and the close's totalWin are the same amount. The default 12.5
        // becomes 12.500000 in the JSON and is read back as 12.5 by the fake game.
        server.Script(kPlay + std::string("action/") + session,
                      {200, R"({"featureOptions":[{"code":"o1","title":"Option 1",)"
                            R"("rewardType":"TOKENS","tokens":)" +
                                std::to_string(total) + "}]}"});
        ScriptClose(session, total);
    }
    // The balances are fixed whatever the total is: 1012.5 game tokens and 25 sweep tokens, which
    // a test compares with GlobalData after the claim.
    void ScriptClose(const std::string& session, double total) {
        server.Script(kPlay + std::string("close/") + session,
                      {200, R"({"freeSpin":0,"totalWin":)" + std::to_string(total) +
                                R"(,"token":{"gameTokens":1012.5,"sweepTokens":25},)"
                                R"("bigWin":0,"megaWin":0})"});
    }
    // The data of entry 0 fetched and stored, as after the spin that triggered it.
    void FetchLuckData(const std::string& session) {
        ScriptLuck(session);
        // Starts the request chain; waitForResponse turning false is the sign that the data is
        // stored. A failed ASSERT here leaves only this helper, so the calling test still runs on.
        loader->CallBonusGameAPI(0);
        ASSERT_TRUE(engine.RunUntil([this] { return !loader->waitForResponse; }, 10));
    }
    // The bonus game open on entry 0, its transition gone.
    void OpenGame(const std::string& session) {
        FetchLuckData(session);
        loader->LoadBonusGame(0);
        // The flag stays set until the transition is gone, about 3 s after it starts, although the
        // game itself exists after about 1 s. Timers registered after this helper therefore start
        // with the way in finished.
        ASSERT_TRUE(engine.RunUntil([this] { return !loader->InProgressBaseToBonus; }, 10));
        ASSERT_TRUE(loader->bonusGameGo);
    }

    // Counts claims as the server saw them. rfind with position 0 matches only at the start of the
    // path, and the comparison adds 0 or 1. Clear the server's requests first to count one round
    // alone.
    size_t Closes() const {
        size_t n = 0;
        for (const auto& r : server.Requests())
            n += r.method == "PUT" && r.path.rfind(std::string(kPlay) + "close/", 0) == 0;
        return n;
    }
    bool Logged(const std::string& text) const { return log->Contains(text); }
    // Counts log entries that contain the text; an entry that holds it twice still counts once.
    size_t LogCount(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : log->Entries()) n += e.message.find(text) != std::string::npos;
        return n;
    }
    // Moves newly taken transcript lines into the fixture's list and returns a copy of everything
    // gathered so far. Keeping them lets several Said calls in a row search the same lines.
    std::vector<std::string> Lines() {
        for (auto& line : transcript->Take()) lines.push_back(std::move(line));
        return lines;
    }
    // The space put in front makes the text match only where a word begins. Older lines stay in
    // the list, so once this is true for a text it remains true for the rest of the test.
    bool Said(const std::string& kind) {
        for (const auto& line : Lines())
            if (line.find(" " + kind) != std::string::npos) return true;
        return false;
    }
    bool SoundStarted(const std::string& clip) const {
        for (const auto& e : engine::AudioRecorder::Get().Events())
            if (e.kind == engine::AudioEventKind::Start && e.clip == clip) return true;
        return false;
    }
    // Finds the pop-up by the name its instance carries, under the loader's own object. Null means
    // that it is not there, which the tests use both to wait for it and to see it gone.
    GameObject* ReturnPopup() const {
        return loader->gameObject()->Find("WeGotYouBackPopup(Clone)");
    }
    // Runs until the sequence resumed, and a while on to show it happens only once.
    double SecondsUntilResumed(double limit = 60) {
        // Measured on the engine's clock, so the result does not depend on how fast the test runs.
        // The count is not reset here: a test that loops over cases must set it to 0 before each
        // one.
        const double start = engine::Clock::Seconds();
        EXPECT_TRUE(engine.RunUntil([this] { return resumed > 0; }, limit));
        // Taken before the extra 30 s, which are therefore not in the result, though the clock has
        // moved on by them when this returns.
        const double took = engine::Clock::Seconds() - start;
        engine.RunFor(30);
        EXPECT_EQ(resumed, 1);
        return took;
    }

    // Declared before the engine so that it is destroyed after it: members are torn down in
    // reverse order.
    devserver::Server server;
    engine::Engine engine;
    std::unique_ptr<engine::TranscriptCapture> transcript;
    std::unique_ptr<engine::LogCapture> log;
    SlotController* controller = nullptr;
    BonusGameLoader* loader = nullptr;
    GameObject *root = nullptr, *reels = nullptr, *panels = nullptr;
    int resumed = 0;
    std::vector<std::string> lines;
};

TEST_F(BonusLoader, FindsEntriesByTheirExactCode) {
    // The match is whole and case-sensitive: "C" occurs inside "VLTX_LOCKER" and still gives -1.
    // An empty code is a case of its own and selects the first entry, 0.
    const std::vector<std::pair<std::string, int>> cases = {
        {"SKILL", 1}, {"VLTX_LOCKER", 0}, {"vltx_locker", -1}, {"C", -1}, {"", 0}};
    for (const auto& [code, index] : cases)
        EXPECT_EQ(loader->GetBonusGameIndex(code), index) << code;
    EXPECT_TRUE(loader->HasBonusGameTemplate(0));
    // Entry 4 exists but names no game; 5 is one past the end of the five entries. Both must
    // answer false, the second without reading outside the list.
    EXPECT_FALSE(loader->HasBonusGameTemplate(4));
    EXPECT_FALSE(loader->HasBonusGameTemplate(5));
}

TEST_F(BonusLoader, WayInWaitsForTheDataAndCreatesTheGameOnlyAfterItIsStored) {
    int started = 0;
    BonusGameLoader::OnBonusGameStarted.AddGlobal([&] { ++started; });
    // Called before any data was asked for. The way in has to hold at this point, with the busy
    // overlay up and neither the start event nor a game, for as long as the answer is missing.
    loader->LoadBonusGame(0);
    engine.RunFor(5);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(seen.created, 0);
    EXPECT_TRUE(ApiLoader::IsShown());
    loader->LoadBonusGame(0);  // ignored while the way in runs

    ScriptLuck("bp-in");
    loader->CallBonusGameAPI(0);
    ASSERT_TRUE(engine.RunUntil([&] { return started > 0; }, 10));
    EXPECT_FALSE(loader->waitForResponse);
    // Half a second into the transition: it is on screen and its sound has started, but the reels
    // are still visible behind it and the game does not exist yet.
    engine.RunFor(0.5);
    ASSERT_TRUE(loader->transitionObj);
    EXPECT_TRUE(loader->transitionObj->activeSelf());
    EXPECT_TRUE(loader->transitionCamera->activeSelf());
    EXPECT_TRUE(SoundStarted("BASE_TO_BONUS_TRANS"));
    EXPECT_TRUE(reels->activeSelf());
    EXPECT_EQ(seen.created, 0);

    // Now 1.1 s in, just past the swap at about 1 s: the base game is hidden and the game created
    // while the transition still covers both.
    engine.RunFor(0.6);
    EXPECT_FALSE(reels->activeSelf());
    EXPECT_FALSE(panels->activeSelf());
    ASSERT_TRUE(loader->bonusGameGo);
    EXPECT_TRUE(loader->bonusGameGo->activeInHierarchy());
    EXPECT_EQ(seen.created, 1);
    // Values recorded in the fake game's Awake. They show that the response was already stored
    // when the game was created, which checking the loader now could not prove.
    EXPECT_FALSE(seen.waitForResponse);
    EXPECT_DOUBLE_EQ(seen.storedTotal, 12.5);
    EXPECT_FALSE(ApiLoader::IsShown());
    EXPECT_TRUE(Said("bonus open code=VLTX_LOCKER"));

    // The transition lives 3 s from its start.
    engine.RunFor(1.8);
    EXPECT_TRUE(loader->InProgressBaseToBonus);
    engine.RunFor(0.2);
    EXPECT_FALSE(loader->InProgressBaseToBonus);
    EXPECT_FALSE(loader->transitionObj);
    EXPECT_FALSE(loader->transitionCamera->activeSelf());
    // Still one start and one game, although LoadBonusGame was called twice.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(seen.created, 1);
    EXPECT_EQ(resumed, 0);
}

TEST_F(BonusLoader, WayBackRestoresTheBaseGameAndResumesTheSequenceOnce) {
    OpenGame("bp-back");
    int ended = 0;
    BonusGameLoader::OnBonusGameEnd.AddGlobal([&] { ++ended; });
    // A Ref turns false once its object is destroyed, so it can be tested after the way back has
    // removed the game; a raw pointer would dangle.
    engine::Ref<GameObject> game = loader->bonusGameGo;
    loader->BackToBaseGame(0);
    loader->BackToBaseGame(0);  // only clears the force-close timer
    EXPECT_EQ(ended, 1);
    // Both calls clear the timer, but the end event above was raised only by the first.
    EXPECT_EQ(LogCount("[AUTO_CLOSE] Cleared Auto Close Timer"), 2u);
    EXPECT_TRUE(loader->transitionObj);
    EXPECT_TRUE(SoundStarted("BONUS_TO_BASE_TRANS"));

    // The swap back also comes about 1 s in: at 0.9 s the reels are still hidden, and at 1.1 s
    // they are back, with the game switched off but not yet destroyed.
    engine.RunFor(0.9);
    EXPECT_FALSE(reels->activeSelf());
    engine.RunFor(0.2);
    EXPECT_TRUE(reels->activeSelf());
    EXPECT_TRUE(panels->activeSelf());
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->activeSelf());
    // 2.1 s after the start the game object is gone, yet the sequence has not resumed; that leaves
    // about 0.9 s of the 3 s.
    engine.RunFor(1.0);
    EXPECT_FALSE(game);
    EXPECT_EQ(resumed, 0);
    EXPECT_NEAR(SecondsUntilResumed(), 0.9, 0.05);  // 3 s after the way back began
    EXPECT_TRUE(Logged("Base Game Resumed"));
    EXPECT_TRUE(Said("bonus back"));
    EXPECT_FALSE(loader->InProgressBonusToBase);
    EXPECT_EQ(ended, 1);
}

// One way of arming the force-close timer and what must follow when it runs out. The texts in
// fired and from are log messages that tell which branch the loader took.
struct Registration {
    const char* who;
    float seconds;
    // Whether the win is collected when time runs out. It is compared with the loader's own flag
    // and decides if one close request is expected or none.
    bool claim;
    // Picks the starting point: a game already open, or only its data fetched with the slot still
    // showing.
    bool gameOpen;
    std::function<void(BonusLoader&)> registerIt;
    const char* fired;
    const char* from;
    double resumeAfter;  // seconds from the firing
};

TEST_F(BonusLoader, EachForceCloseRegistrationFiresOnTheVirtualClock) {
    // Here a claim from the base game resumes after 8 s and one from an open game after 9 s, while
    // closing without a claim takes just the 3 s of the ordinary way back.
    const std::vector<Registration> cases = {
        {"the slot's bonus pop-up", 45, true, false,
         [](BonusLoader& t) { t.controller->bonusWinPopup->OpenPopup(0, "VLTX_LOCKER"); },
         "[AUTO_CLOSE] CALL API FOR REWARD", "[AUTO_CLOSE] EXECUTE FROM BASE GAME", 8},
        {"a rules screen", 30, true, true,
         [](BonusLoader& t) {
             // The timer component registers itself, so placing it under the open game is all the
             // rules screen has to do.
             GameObject::Create("Rules", t.loader->bonusGameGo.get())
                 ->AddComponent<ForceFinishButtonTimer>();
         },
         "[AUTO_CLOSE] CALL API FOR REWARD", "[AUTO_CLOSE] EXECUTE FROM BONUS GAME", 9},
        {"a finish pop-up", 20, false, true, [](BonusLoader&) { RegisterFinishForceClose(); },
         "[AUTO_CLOSE] CALL NO REWARD", "[AUTO_CLOSE] EXECUTE FROM BONUS GAME", 3},
    };
    int round = 0;
    for (const Registration& c : cases) {
        SCOPED_TRACE(c.who);
        const std::string session = "bp-reg-" + std::to_string(++round);
        if (c.gameOpen)
            OpenGame(session);
        else
            FetchLuckData(session);
        server.ClearRequests();
        resumed = 0;
        // The old capture is destroyed before the new one is made; a plain assignment would build
        // the new one first. A fresh log is needed because two cases wait for the same message.
        log.reset();
        log = std::make_unique<engine::LogCapture>();
        c.registerIt(*this);
        // Gives a newly added component time to start and register.
        engine.RunFor(0.1);
        EXPECT_TRUE(
            Logged("[AUTO_CLOSE] Register Force Close Timer:" + std::to_string(int(c.seconds))));
        EXPECT_EQ(loader->closeBonusWithConsolationPrice, c.claim);
        // Brackets the firing: with 45 s, nothing may have happened at 44.8 s, and the message
        // must be there at 45.1 s.
        engine.RunFor(c.seconds - 0.3);
        EXPECT_FALSE(Logged(c.fired));
        engine.RunFor(0.3);
        EXPECT_TRUE(Logged(c.fired));
        EXPECT_TRUE(engine.RunUntil([&] { return Logged(c.from); }, 5));
        EXPECT_EQ(Closes(), c.claim ? 1u : 0u);
        EXPECT_FALSE(controller->bonusWinPopup->gameObject()->activeSelf());
        EXPECT_NEAR(SecondsUntilResumed(), c.resumeAfter, 0.1);
        EXPECT_TRUE(reels->activeSelf());
        EXPECT_FALSE(loader->bonusGameGo);
    }
}

TEST_F(BonusLoader, ClaimWaitsAgainWhileTheResponseHasNotArrived) {
    FetchLuckData("bp-wait");
    loader->waitForResponse = true;  // as while the view's chain is still out
    loader->RegisterForceCloseTimer(true, 45);
    // Each expiry with the response still out arms the same 45 s again instead of claiming: once
    // by 45.1 s, twice by 90.1 s.
    engine.RunFor(45.1);
    EXPECT_EQ(LogCount("[AUTO_CLOSE] RE REGISTER DUE TO RESPONSE NOT ARRIVED"), 1u);
    engine.RunFor(45);
    EXPECT_EQ(LogCount("[AUTO_CLOSE] RE REGISTER DUE TO RESPONSE NOT ARRIVED"), 2u);
    EXPECT_EQ(Closes(), 0u);
    EXPECT_EQ(resumed, 0);

    loader->waitForResponse = false;
    // The third period ends at about 135 s. At 134.6 s there is still no claim, so clearing the
    // flag does not claim by itself; the running timer does it when it next expires.
    engine.RunFor(44.5);
    EXPECT_EQ(Closes(), 0u);
    ASSERT_TRUE(engine.RunUntil([this] { return Closes() == 1; }, 1));
    EXPECT_TRUE(Logged("[AUTO_CLOSE] CALL API FOR REWARD"));
    EXPECT_TRUE(Logged("Force Close LuckBased"));
    EXPECT_NEAR(SecondsUntilResumed(), 8, 0.1);
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(BonusLoader, ForcedCloseWithAWinShowsTheReturnPopupAndComesBackLater) {
    OpenGame("bp-win");
    // Armed by hand with the values a rules screen uses, so the claim is made while the game is
    // open.
    loader->RegisterForceCloseTimer(true, 30);
    engine.RunFor(29.9);
    ASSERT_TRUE(engine.RunUntil([this] { return ReturnPopup() != nullptr; }, 5));
    // Both balances come from the close answer, and the pop-up below shows its totalWin with two
    // decimals.
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 1012.5);
    EXPECT_DOUBLE_EQ(GlobalData::SweepToken(), 25);
    GameObject* popup = ReturnPopup();
    EXPECT_EQ(popup->Find("Panel/Score")->GetComponent<engine::Text>()->text(), "12.50");
    auto* group = popup->GetComponent<engine::CanvasGroup>();
    // The pop-up stays invisible at first, so its mere presence is not enough: the alpha is 0 at
    // 1.9 s, 1 at 3.1 s, and the object is gone by 5.1 s.
    engine.RunFor(1.9);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    engine.RunFor(1.2);  // 3.1 s: faded in
    EXPECT_FLOAT_EQ(group->alpha, 1);
    engine.RunFor(2.0);  // 5.1 s: gone
    EXPECT_EQ(ReturnPopup(), nullptr);
    // The way back's transition and resume wait 3 + 6 s.
    EXPECT_EQ(resumed, 0);
    // The 9 s run from about when the pop-up appeared, so 3.9 s are left after the 5.1 s already
    // spent.
    EXPECT_NEAR(SecondsUntilResumed(), 9 - 5.1, 0.1);
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(BonusLoader, EntriesThatCannotBeClaimedResumeTheBaseGameWithoutAReward) {
    // The index is used twice: by fetch to ask for the bonus and by the test to open the slot's
    // pop-up on the same entry.
    struct Case {
        const char* name;
        int index;
        std::function<void(BonusLoader&)> fetch;
    };
    const std::vector<Case> cases = {
        {"type NONE", 2, [](BonusLoader& t) { t.loader->CallBonusGameAPI(2); }},
        {"type OTHER", 3, [](BonusLoader& t) { t.loader->CallBonusGameAPI(3); }},
        {"skill-based without options", 1,
         [](BonusLoader& t) {
             // The server answers, but with an empty option list. The wait therefore ends normally
             // and the entry still has nothing that could be claimed.
             GlobalData::gameFeaturePlaySessionId = "bp-skill";
             t.server.Script(std::string(kPlay) + "meta/bp-skill",
                             {200, R"({"sessionCounter":1,"duration":"01:30"})"});
             t.server.Script(std::string(kPlay) + "action/options/all/bp-skill", {200, "[]"});
             t.loader->CallBonusGameAPI(1);
             EXPECT_TRUE(t.engine.RunUntil([&t] { return !t.loader->waitForResponse; }, 10));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resumed = 0;
        server.ClearRequests();
        // The state in which an expired claim would arm itself again. The cases show that such
        // entries do not end up in that loop and leave the slot waiting forever.
        loader->waitForResponse = true;
        c.fetch(*this);
        EXPECT_EQ(loader->CURRENT_BONUS_INDEX, c.index);
        controller->bonusWinPopup->OpenPopup(c.index, "");
        // Just past the 45 s that the pop-up registered when it opened.
        engine.RunFor(45.1);
        EXPECT_FALSE(Logged("[AUTO_CLOSE] RE REGISTER DUE TO RESPONSE NOT ARRIVED"));
        EXPECT_TRUE(Logged("[AUTO_CLOSE] NOTHING TO CLAIM, BACK WITHOUT REWARD"));
        EXPECT_FALSE(controller->bonusWinPopup->gameObject()->activeSelf());
        // Called for its own checks, that the sequence resumes and does so once; the time it
        // returns is not needed.
        SecondsUntilResumed();
        EXPECT_EQ(Closes(), 0u);
        EXPECT_EQ(ReturnPopup(), nullptr);
    }
}

TEST_F(BonusLoader, AnEntryThatCannotOpenResumesTheBaseGameAndLeavesTheLoaderFree) {
    FetchLuckData("bp-missing");
    // One past the end, and the value GetBonusGameIndex gives for an unknown code. The resume is
    // expected at once, with no frame run in between.
    for (int index : {5, -1}) {
        SCOPED_TRACE(index);
        resumed = 0;
        loader->LoadBonusGame(index);
        EXPECT_EQ(resumed, 1);
        EXPECT_TRUE(Logged("Bonus Game Not Found, Please assign to bonusGameList"));
        EXPECT_TRUE(reels->activeSelf());
    }
    EXPECT_EQ(Closes(), 0u);
    // The rejected calls must not leave the loader marked as busy: the data fetched at the top is
    // still there, and entry 0 opens as usual.
    loader->LoadBonusGame(0);
    EXPECT_TRUE(engine.RunUntil([this] { return bool(loader->bonusGameGo); }, 5));
}

// A listed bonus whose game this build lacks was granted all the same: it is claimed.
TEST_F(BonusLoader, AListedEntryWithoutItsGameClaimsTheWinAndResumes) {
    ScriptLuck("bp-nogame");
    // Entry 4 is luck-based, so its data can be fetched although its template is empty. That data
    // is what makes the claim possible.
    loader->CallBonusGameAPI(4);
    ASSERT_TRUE(engine.RunUntil([this] { return !loader->waitForResponse; }, 10));
    server.ClearRequests();
    resumed = 0;
    loader->LoadBonusGame(4);
    EXPECT_TRUE(Logged("Bonus Game Not Found, Please assign to bonusGameList"));
    // No frame has run since LoadBonusGame, so the claim starts within that call and does not wait
    // for a force-close timer.
    EXPECT_TRUE(Logged("[AUTO_CLOSE] CALL API FOR REWARD"));
    EXPECT_TRUE(engine.RunUntil([this] { return ReturnPopup() != nullptr; }, 10));
    SecondsUntilResumed();
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(BonusLoader, OneCloseWhenTheForceCloseAndTheGamesOwnEndFireTogether) {
    // Both orders are needed, since whichever end comes second must notice that the close has
    // already been sent.
    for (bool gameFirst : {true, false}) {
        SCOPED_TRACE(gameFirst ? "the game's end first" : "the force close first");
        OpenGame(gameFirst ? "bp-both-1" : "bp-both-2");
        server.ClearRequests();
        resumed = 0;
        auto* kit = loader->bonusGameGo->GetComponent<BonusKit>();
        kit->ReadServerData(10);
        loader->RegisterForceCloseTimer(true, 30);
        // Stops a tenth of a second before the timer is due. Both ends are then called by hand in
        // the same frame, and the armed timer must not add a close of its own when the clock moves
        // on.
        engine.RunFor(29.9);
        if (gameFirst) {
            kit->Finish();
            loader->ForceCloseBonusGameAfterTime();
        } else {
            loader->ForceCloseBonusGameAfterTime();
            kit->Finish();
        }
        SecondsUntilResumed();
        EXPECT_EQ(Closes(), 1u);
        EXPECT_FALSE(loader->bonusGameGo);
    }
}

// A bonus whose data request fails for good: the dialog that leaves the game is on top and
// answerable, the busy overlay is off, and the way in goes back to the base game whether
// Start came before the failure, after it, or the presentation had not reached the pop-up.
TEST_F(BonusLoader, AFailedDataRequestEndsTheBonusStepWithoutAnOverlayOverTheDialog) {
    const struct Case {
        const char* name;
        bool startFirst;  // the player tapped Start while the data was still on its way
    } cases[] = {{"Start after the failure", false}, {"Start before the failure", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resumed = 0;
        seen = {};
        const std::string session = std::string("bp-fail-") + (c.startFirst ? "1" : "2");
        GlobalData::gameFeaturePlaySessionId = session;
        // Several failures are queued so that repeated attempts at the request fail as well, and
        // the loader has to give up.
        for (int i = 0; i < 4; ++i)
            server.Script(kPlay + std::string("meta/") + session, {500, "{}"});
        loader->CallBonusGameAPI(0);
        if (c.startFirst) loader->LoadBonusGame(0);
        ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 30));
        EXPECT_TRUE(loader->BonusDataFailed());
        if (!c.startFirst) loader->LoadBonusGame(0);  // the pop-up's Start
        // Time for a wrong late effect to show. In either order the result must be the same: one
        // resume, no game, no way in still running and no overlay.
        engine.RunFor(2);
        EXPECT_FALSE(ApiLoader::IsShown());
        EXPECT_EQ(resumed, 1);
        EXPECT_EQ(seen.created, 0);
        EXPECT_FALSE(loader->InProgressBaseToBonus);
        EXPECT_TRUE(reels->activeSelf());
        // The next tap reaches the dialog: its button is above every overlay.
        EXPECT_EQ(test_support::DialogText(),
                  "OOPS!! We have encountered a server error.Please try again later.");
        // Also needed for the next round, which waits for a dialog to appear and would otherwise
        // find this one at once.
        CommonUIDialogBox::PressButton();
        engine.RunFor(0.5);
        EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    }
}

TEST_F(BonusLoader, APresentationThatReachesTheBonusAfterAFailedRequestOpensNoPopup) {
    GlobalData::gameFeaturePlaySessionId = "bp-fail-3";
    for (int i = 0; i < 4; ++i) server.Script(kPlay + std::string("meta/bp-fail-3"), {500, "{}"});
    loader->CallBonusGameAPI(0);
    ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 30));
    // Set by hand as if the round still had its bonus to present. The step must use up this flag
    // without opening the pop-up, or the sequence would come back to it.
    controller->isBonusGamePopupCallRemain = true;
    controller->TriggerSlotFeaturePopups();
    EXPECT_TRUE(Said("slot step row=bonus-skipped"));
    EXPECT_FALSE(Said("popup open kind=bonus"));
    EXPECT_FALSE(controller->isBonusGamePopupCallRemain);
    EXPECT_FALSE(ApiLoader::IsShown());

    // The next round's bonus is a new session: its data is fetched and waited for again.
    ScriptLuck("bp-next");
    // The failure mark is gone as soon as the new request is made, before its answer arrives; one
    // failed session does not block later ones.
    loader->CallBonusGameAPI(0);
    EXPECT_FALSE(loader->BonusDataFailed());
    ASSERT_TRUE(engine.RunUntil([this] { return !loader->waitForResponse; }, 10));
}

// ---- count-downs ----

class BonusCountDown : public BonusLoader {
  protected:
    // The object stays inactive until configure has run, so a time set there is in place before
    // the timer starts. Without configure the timer chooses its own starting time.
    template <class T = BonusForceFinishTimer>
    T* MakeTimer(const std::function<void(T*)>& configure = nullptr) {
        auto* go = GameObject::Create("Timer");
        go->SetActive(false);
        auto* timer = go->AddComponent<T>();
        timer->timeText = GameObject::CreateUI("Text", go)->AddComponent<engine::Text>();
        timer->onTimeRunOut.AddGlobal([this] { ++runOut; });
        if (configure) configure(timer);
        go->SetActive(true);
        return timer;
    }
    static std::string Shown(const BonusForceFinishTimer* timer) { return timer->timeText->text(); }
    int runOut = 0;
};

TEST_F(BonusCountDown, StartsFromTheLoaderOrItsOwnTime) {
    // scene changes the surroundings before the timer is made, configure changes the timer itself;
    // a null one is skipped.
    struct Case {
        const char* name;
        std::function<void(BonusCountDown&)> scene;
        std::function<void(BonusForceFinishTimer*)> configure;
        const char* firstFrame;
    };
    const std::vector<Case> cases = {
        {"the loader's play time", nullptr, nullptr, "02:00"},
        {"a time of its own", nullptr, [](BonusForceFinishTimer* t) { t->SetTimeManually(45); },
         "00:45"},
        {"a server duration that is not mm:ss", nullptr,
         [](BonusForceFinishTimer* t) {
             // The text cannot be read as minutes and seconds, so the converted value gives no
             // usable time and the count-down begins at 02:00 instead of at zero.
             SkillBasedGameInfo::Response info;
             info.duration = "90 s";
             t->SetTimeManually(float(info.GetDurationInSeconds()));
         },
         "02:00"},
        {"no loader in the scene",
         [](BonusCountDown&) { BonusGameLoaderInterface::Instance.Reset(); }, nullptr, "02:00"},
    };
    // The case without a loader has to stay last: it resets the shared instance, and nothing in
    // this loop puts it back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scene) c.scene(*this);
        BonusForceFinishTimer* timer = MakeTimer(c.configure);
        engine.Step(1.0 / 60);
        EXPECT_TRUE(timer->gameObject()->activeSelf());
        EXPECT_TRUE(timer->timerIsRunning);
        EXPECT_EQ(Shown(timer), c.firstFrame);
        engine::Destroy(timer->gameObject());
    }
}

TEST_F(BonusCountDown, HidesItselfWhenTheLoaderDoesNotAutoClose) {
    loader->enableAutoClose = false;
    BonusForceFinishTimer* timer = MakeTimer();
    engine.RunFor(1);
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    // Nothing is scheduled, but clearing still freezes the count-downs.
    loader->RegisterForceCloseTimer(true, 5);
    loader->ClearForceCloseTimer();
    EXPECT_TRUE(BonusForceFinishTimer::forceStopTimer);
    // Twice the 5 s asked for above, so a timer scheduled in spite of the setting would have fired
    // by now.
    engine.RunFor(10);
    EXPECT_FALSE(Logged("[AUTO_CLOSE] Register Force Close Timer:"));
    EXPECT_FALSE(Logged("[AUTO_CLOSE] CALL"));
    EXPECT_EQ(resumed, 0);
}

TEST_F(BonusCountDown, RunsOutOnceShowingTheLastSecondAsOne) {
    BonusForceFinishTimer* timer =
        MakeTimer({[](BonusForceFinishTimer* t) { t->SetTimeManually(0.5f); }});
    engine.Step(1.0 / 60);
    // A started second is shown as a whole one: with half a second left the text reads 00:01, not
    // 00:00.
    EXPECT_EQ(Shown(timer), "00:01");
    // With the first frame this makes about 0.47 s, just short of the end; the next 0.1 s crosses
    // it. The remaining time then stops at exactly 0 and the event is not repeated.
    engine.RunFor(0.45);
    EXPECT_EQ(runOut, 0);
    engine.RunFor(0.1);
    EXPECT_EQ(runOut, 1);
    EXPECT_TRUE(Logged("[AUTO_CLOSE] TIME RUN OUT !!"));
    EXPECT_FLOAT_EQ(timer->timeRemaining, 0);
    engine.RunFor(5);
    EXPECT_EQ(runOut, 1);
}

TEST_F(BonusCountDown, ClearingTheForceCloseFreezesItWithoutRunningOut) {
    BonusForceFinishTimer* timer = MakeTimer();
    engine.RunFor(10);
    // 120 s less 10 s.
    EXPECT_EQ(Shown(timer), "01:50");
    loader->ClearForceCloseTimer();
    // Far longer than the 110 s left, so a count-down that was merely hidden or slowed would have
    // run out.
    engine.RunFor(200);
    EXPECT_EQ(Shown(timer), "01:50");
    EXPECT_EQ(runOut, 0);
}

TEST_F(BonusCountDown, FlashesAtEachOfTheLastFiveSeconds) {
    std::vector<std::string> flashes;
    LumfestTimer* timer = nullptr;
    timer = MakeTimer<LumfestTimer>([&](LumfestTimer* t) {
        t->SetTimeManually(10);
        // Used as a probe: it returns its input unchanged and notes the text at the start of each
        // flash. The input grows by a frame times speed, so only the first call of a flash lies
        // within one such step; 1e-4 allows for float rounding. t is captured by value because the
        // curve is called after the configure function has returned.
        t->animationCurve = [&, t](float i) {
            if (i <= float(1.0 / 60) * t->speed + 1e-4f) flashes.push_back(Shown(t));
            return i;
        };
    });
    // One second more than the count-down, to take in the end as well. The text keeps the
    // highlight colour after the last flash.
    engine.RunFor(11);
    EXPECT_EQ(flashes, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01"}));
    EXPECT_EQ(runOut, 1);
    EXPECT_EQ(timer->timeText->color, timer->HighLightColor);
}

TEST_F(BonusCountDown, RulesScreenTimerRegistersAndItsStartRearmsTheClaimForThePlay) {
    // The rules screen of an open game.
    loader->bonusGameGo = GameObject::Create("Game");
    // No data is fetched in this test, so the flag is cleared by hand; otherwise the expiry at the
    // end would arm the timer again instead of reaching the claim.
    loader->waitForResponse = false;
    auto* rules = GameObject::Create("Rules")->AddComponent<ForceFinishButtonTimer>();
    engine.RunFor(1);
    EXPECT_TRUE(Logged("[AUTO_CLOSE] Register Force Close Timer:30"));
    EXPECT_TRUE(loader->closeBonusWithConsolationPrice);
    // Replaces the 30 s of the rules screen with the time for the play: 120 s and 15 s on top make
    // 135. Unlike ClearForceCloseTimer, it must leave forceStopTimer false, or the game's
    // count-down would stand still.
    rules->CleareTimer();
    // The loader's play time and the margin; the count-downs go on.
    EXPECT_TRUE(Logged("[AUTO_CLOSE] Register Force Close Timer:135"));
    EXPECT_TRUE(loader->closeBonusWithConsolationPrice);
    EXPECT_FALSE(BonusForceFinishTimer::forceStopTimer);
    // The whole play time passes without a close, which is what the margin is for. The 20 s
    // further on reach 140 s, past the 135.
    engine.RunFor(120);
    EXPECT_FALSE(Logged("[AUTO_CLOSE] CALL"));
    // Then it fires (with no entry in this scene, nothing can be claimed).
    engine.RunFor(20);
    EXPECT_TRUE(Logged("[AUTO_CLOSE] NOTHING TO CLAIM"));
}

// ---- the scene's loader ----

TEST(BonusLoaderScene, ConfiguresTheSlotsBonusListAndHidesTheReelAreaAndPanels) {
    // This test does not use the fixture: it needs its own engine and checks the list as the
    // builder makes it, not the one SetUp puts in its place.
    engine::Engine engine;
    GlobalData::Reset();
    struct Case {
        const char* game;
        std::vector<std::string> codes;
        // Looked at only when the slot has entries, so its value does not matter for the slot with
        // an empty list.
        bool firstHasGame;
    };
    const std::vector<Case> cases = {
        {"VLTX", {"VLTX_LOCKER"}, true},
        {"RJMR", {"RJMR_WHEEL", "RJMR_DUEL", "RJMR_PICK"}, true},
        {"ZNLU", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        auto* root = GameObject::Create("SlotGame");
        // Inactive, so the parts can be put together and inspected without the scene starting to
        // run.
        root->SetActive(false);
        auto* controller = root->AddComponent<SlotController>();
        BuildSlotReels(root, controller);
        BuildSlotWinPresentation(root, controller);
        BuildSlotPanels(root, controller);
        // Comes after the other builders, because the list of objects to hide refers to parts such
        // as the reels and the panels that must exist by then.
        BuildSlotBonusLoader(root, controller, c.game);
        GameObject* loaderObject = root->Find("BonusGameLoader");
        auto* loader = loaderObject->GetComponent<BonusGameLoader>();
        EXPECT_NE(loaderObject->GetComponent<LuckBasedView>(), nullptr);
        EXPECT_NE(loaderObject->GetComponent<SkillBasedView>(), nullptr);
        std::vector<std::string> codes;
        for (const auto& entry : loader->bonusGameList) {
            codes.push_back(entry.bonusGameCode);
            EXPECT_EQ(entry.transitionTemplate, kBonusTransitionTemplate);
        }
        EXPECT_EQ(codes, c.codes);
        if (!c.codes.empty())
            EXPECT_EQ(loader->bonusGameList[0].bonusGameTemplate.empty(), !c.firstHasGame);
        std::vector<std::string> hidden;
        for (const auto& object : loader->disableOnBonusLoad) hidden.push_back(object->name);
        // The comparison is of names in order, so a part added to or moved within the hidden list
        // has to be changed here too.
        EXPECT_EQ(hidden, (std::vector<std::string>{"Reels", "WinLines", "PaylineCanvas",
                                                    "WinSymbols", "SlotUI"}));
        EXPECT_FALSE(loader->transitionCamera->activeSelf());
        EXPECT_TRUE(engine::Resources::Has(kBonusTransitionTemplate));
        EXPECT_TRUE(engine::Resources::Has(loader->weGotYouBackPopUp));
        engine::Destroy(root);
        // A step of zero length lets the destruction take effect before the next slot is built,
        // without moving the clock.
        engine.Step(0);
    }
}

}  // namespace
