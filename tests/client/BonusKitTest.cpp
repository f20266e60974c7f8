// The shared bonus kit: token division in whole cents, the finish pop-ups (count-up, collect,
// automatic collect, the return pop-up), and the round's finish and collect happening once
// each against the local game server, with only the bonus's own tweens killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/LabelCountUp.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/frame/SkillBasedView.h"
#include "client/bonus/frame/TokenDivisionHandler.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/WebRequest.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusTestKit.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;
using Strings = std::vector<std::string>;

namespace {

// ---- token division ----

int64_t Sum(const std::vector<int64_t>& pieces) {
    // The start value is int64_t(0) because accumulate adds in the type of its start value; a
    // plain 0 would add in int and overflow on the total of 1,000,000,000,000 cents.
    return std::accumulate(pieces.begin(), pieces.end(), int64_t(0));
}

struct SplitCase {
    int64_t totalCents;
    int chances;
};

// Chances 0, 1, 4, 5 and 22 against tiny, everyday and very large totals, over many seeds:
// always exactly the chances, never below zero, adding up to the cent. Where the total can
// hold them, the random pieces keep their shape: 5 % to 30 % of the total, all different.
TEST(TokenDivision, RandomSplitAddsUpToTheCentAndNeverGoesNegative) {
    std::vector<SplitCase> cases;
    // Every total is cast because the braced list needs one element type. Seven totals by five
    // chances make 35 cases, and each runs with 200 seeds.
    for (int64_t total : {int64_t(0), int64_t(1), int64_t(5), int64_t(100), int64_t(10'000),
                          int64_t(12'345'678), int64_t(1'000'000'000'000)})
        for (int chances : {0, 1, 4, 5, 22}) cases.push_back({total, chances});
    for (const SplitCase& c : cases) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << c.totalCents << " cents into " << c.chances << ", seed " << seed);
            // Seeding again before each split ties the result to the seed in the trace above, so a
            // failing case can be repeated by itself.
            engine::Random::Seed(seed);
            const std::vector<int64_t> pieces =
                TokenDivisionHandler::DivideCents(c.totalCents, c.chances);
            // This has to be an ASSERT: the code below takes pieces.end() - 1, which needs a list
            // that isn't empty.
            ASSERT_EQ(pieces.size(), size_t(c.chances));
            // With no chances the list is empty and sums to 0, so the sum check would fail for
            // every total above 0.
            if (c.chances == 0) continue;
            EXPECT_EQ(Sum(pieces), c.totalCents);
            for (int64_t p : pieces) EXPECT_GE(p, 0);
            // One chance takes the whole total, so the bounds of 5 % and 30 % can't apply to it.
            if (c.chances == 1) continue;

            // Room for every piece at 1 % of the total, with cents to spare.
            const bool roomy = c.totalCents >= 100LL * c.chances * c.chances;
            // The bar is 1,600 cents for 4 chances, 2,500 for 5 and 48,400 for 22. So 10,000 cents
            // is checked for its shape at 4 and 5 chances but not at 22, and 100 cents at none of
            // them.
            if (!roomy) continue;
            // The last piece is left out because it carries whatever the others leave of the
            // total, so it has to obey neither the bounds nor the rule that pieces differ.
            const std::vector<int64_t> drawn(pieces.begin(), pieces.end() - 1);
            // A set drops duplicates, so equal sizes mean that no two drawn pieces are the same.
            EXPECT_EQ(std::set<int64_t>(drawn.begin(), drawn.end()).size(), drawn.size());
            // Three pieces of at most 30 % always fit, so they keep the drawn shape.
            const double low = 0.05 * double(c.totalCents) - 1;
            // One cent of slack on each side allows for rounding to whole cents. For 12,345,678
            // cents the bounds come to about 617,282.9 and 3,703,704.4.
            const double high = 0.30 * double(c.totalCents) + 1;
            for (size_t i = 0; i < std::min<size_t>(3, drawn.size()); ++i) {
                EXPECT_GE(double(drawn[i]), low);
                EXPECT_LE(double(drawn[i]), high);
            }
        }
    }
}

// The same shape in round numbers through the float form. 100 tokens are 10,000 cents, far above
// the 1,600 that four chances need, so no seed may fall outside the bounds.
TEST(TokenDivision, FourChancesOfAHundredKeepTheDrawnShape) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random::Seed(seed);
        const std::vector<float> pieces = TokenDivisionHandler::DivideGameTokens(100.0f, 4);
        ASSERT_EQ(pieces.size(), 4u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(pieces[size_t(i)], 5.0f);
            EXPECT_LE(pieces[size_t(i)], 30.0f);
        }
        // The last piece is the rest: three draws of 30 leave 100 - 90 = 10, and three draws of 5
        // leave 100 - 15 = 85.
        EXPECT_GE(pieces[3], 10.0f);
        EXPECT_LE(pieces[3], 85.0f);
    }
}

// The float form rounds to cents: tiny totals and totals with cents add up exactly.
TEST(TokenDivision, FloatTotalsSplitToTheCent) {
    // 0.01 into 22 is the tightest case: there is one cent to give, so the other pieces must be
    // zero. 99,999.99 has no exact float, which is why the sums below are compared in cents.
    for (float total : {0.01f, 0.05f, 0.99f, 12.34f, 99'999.99f}) {
        for (int chances : {1, 4, 5, 22}) {
            engine::Random::Seed(uint64_t(chances));
            const std::vector<float> pieces =
                TokenDivisionHandler::DivideGameTokens(total, chances);
            ASSERT_EQ(pieces.size(), size_t(chances));
            int64_t cents = 0;
            for (float p : pieces) {
                EXPECT_GE(p, 0.0f);
                // Each piece is turned into cents before adding, since a running float sum would
                // gather rounding errors of its own.
                cents += TokenDivisionHandler::ToCents(p);
            }
            EXPECT_EQ(cents, TokenDivisionHandler::ToCents(total)) << total << " into " << chances;
        }
    }
}

TEST(TokenDivision, NoChancesGiveNothingAndSayWhy) {
    for (int chances : {0, -3}) {
        // The capture is made anew for each count, so 0 and -3 must each write the message
        // themselves.
        engine::LogCapture log;
        EXPECT_TRUE(TokenDivisionHandler::DivideGameTokens(100.0f, chances).empty());
        EXPECT_TRUE(log.Contains("NO Chances"));
    }
    // A single chance returns the amount itself, and a negative amount is raised to zero rather
    // than handed on as a negative piece.
    EXPECT_EQ(TokenDivisionHandler::DivideGameTokens(100.0f, 1), std::vector<float>{100.0f});
    EXPECT_EQ(TokenDivisionHandler::DivideGameTokens(-5.0f, 1), std::vector<float>{0.0f});
}

// One proportional split: the total in cents, the weight of each receiver, and the exact pieces
// expected in the same order.
struct WeightCase {
    int64_t totalCents;
    std::vector<float> weights;
    std::vector<int64_t> pieces;
};

TEST(TokenDivision, ProportionalSplitAddsUpAndZeroWeightsShareEqually) {
    // The pieces agree with rounding the running share and taking differences. For 10,000 by 3, 2,
    // 1 the running shares are 5,000, 8,333 and 10,000, which gives 5,000, 3,333 and 1,667. Three
    // equal weights run 3,333, 6,667, 10,000, so the odd cent lands in the middle. A negative
    // weight counts as zero.
    const std::vector<WeightCase> cases = {
        {6000, {1, 2, 3}, {1000, 2000, 3000}},
        {6000, {5}, {6000}},
        {10000, {3, 2, 1}, {5000, 3333, 1667}},
        {10000, {2, 2, 2}, {3333, 3334, 3333}},
        {10000, {0, 0, 0}, {3333, 3334, 3333}},
        {900, {0, 0}, {450, 450}},
        {1, {3, 2, 1}, {1, 0, 0}},
        {500, {-1, 1}, {0, 500}},
        {500, {}, {}},
    };
    for (const WeightCase& c : cases) {
        const std::vector<int64_t> pieces =
            TokenDivisionHandler::DivideCents(c.totalCents, c.weights);
        EXPECT_EQ(pieces, c.pieces) << c.totalCents << " cents";
        // Without weights there is no piece to hold the 500 cents, so the sum is compared just
        // where there are receivers.
        if (!c.weights.empty()) EXPECT_EQ(Sum(pieces), c.totalCents);
    }
    // The parentheses around the expected vector are needed: the preprocessor doesn't see braces
    // as grouping and would split the macro's arguments at the commas.
    EXPECT_EQ(TokenDivisionHandler::DivideGameTokens(60.0f, std::vector<float>{1, 2, 3}),
              (std::vector<float>{10.0f, 20.0f, 30.0f}));
}

// The first two calls give a range that runs backwards (5 to 3) or starts below zero, and both
// yield 1. The next two offer no divisor of 10, and both yield 4.
TEST(TokenDivision, MultiplierAndPrimeRules) {
    EXPECT_EQ(TokenDivisionHandler::GetMultiplier(12, 5, 3), 1);
    EXPECT_EQ(TokenDivisionHandler::GetMultiplier(12, -1, 3), 1);
    EXPECT_EQ(TokenDivisionHandler::GetMultiplier(10, 7, 9), 4);
    EXPECT_EQ(TokenDivisionHandler::GetMultiplier(10, 3, 3), 4);
    // The last candidate of a range counts too.
    EXPECT_EQ(TokenDivisionHandler::GetMultiplier(10, 4, 6), 5);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        seen.insert(TokenDivisionHandler::GetMultiplier(12, 2, 6));
    }
    // Comparing whole sets asks for two things: 2, 3 and 4 must each turn up at least once in the
    // fifty seeds, and no other value may, not even 6, although it divides 12.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    for (auto [n, prime] : std::vector<std::pair<int, bool>>{
             {-7, false}, {0, false}, {1, false}, {2, false}, {3, true}, {9, false}, {13, true}})
        EXPECT_EQ(TokenDivisionHandler::IsPrime(n), prime) << n;
}

// ---- finish pop-ups ----

using test_support::RecordingLoader;

// Runs a finish pop-up against a recording loader and a recorded audio track, so a test can check
// what the pop-up registered, played and announced. A test sets the static ScoreValue, calls
// Build, adjusts fields if it must, and then activates the object to start the sequence.
class FinishPopups : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject::Create("Audio")->AddComponent<AudioManager>();
        loader = GameObject::Create("Loader")->AddComponent<RecordingLoader>();
        // The pop-up registers its force close through this shared instance, so pointing it at the
        // recorder is what makes "register 0 20" appear in loader->calls.
        BonusGameLoaderInterface::Instance = loader;
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Played counts over the whole recording, so starts left by an earlier test would spoil
        // the counts.
        engine::AudioRecorder::Get().Clear();
    }
    // The loader instance and both scores are static and outlive the fixture; without this reset
    // the next test would start with them.
    void TearDown() override {
        BonusGameLoaderInterface::Instance.Reset();
        PopUpScript::ScoreValue = 0;
        PopUpScriptCanvas::ScoreValue = 0;
    }

    // P decides which variant is built, and the static_cast below relies on that: it isn't checked
    // at run time, so a new pop-up type needs its own branch here first.
    template <class P>
    P* Build() {
        const auto variant = std::is_same_v<P, PopUpScriptCanvas> ? FinishPopupVariant::Canvas
                                                                  : FinishPopupVariant::World;
        auto* popup = static_cast<P*>(BuildBonusFinishPopup(canvas, variant));
        // The handler compares the sender with popup_ when the event fires, not now, so setting
        // popup_ afterwards is fine. Each firing adds an entry, which lets tests see a second
        // close as well as a wrong sender.
        popup->OnButtonClick.AddGlobal([this](engine::Object* who) {
            closed.push_back(who == popup_ ? "closed" : "closed by another");
        });
        popup_ = popup;
        return popup;
    }

    std::string Score(const BonusFinishPopup* p) const { return p->scoreText->plainText(); }
    bool ButtonShown(const BonusFinishPopup* p) const {
        return p->popUpButton->gameObject()->activeSelf();
    }
    // The click goes through the event system instead of calling the handler, so the result also
    // tells whether the button could be reached.
    bool Tap(const BonusFinishPopup* p) const {
        return engine::EventSystem::ClickObject(p->popUpButton->gameObject());
    }
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& e : engine::AudioRecorder::Get().Events())
            if (e.kind == engine::AudioEventKind::Start && e.clip == clip) ++n;
        return n;
    }

    // GoogleTest builds the fixture's members before SetUp and destroys them after TearDown, so
    // the engine is there for every object created or reset in between.
    engine::Engine engine;
    RecordingLoader* loader = nullptr;
    GameObject* canvas = nullptr;
    const engine::Object* popup_ = nullptr;
    Strings closed;
};

TEST_F(FinishPopups, CountsUpToTheScoreThenTheCollectClosesOnce) {
    PopUpScript::ScoreValue = 12.5f;
    PopUpScript* popup = Build<PopUpScript>();
    popup->gameObject()->SetActive(true);
    engine.Step(1.0 / 60);
    EXPECT_EQ(loader->calls, Strings{"register 0 20"});
    EXPECT_EQ(Played("BONUS_WIN_POPUP"), 1);
    EXPECT_FALSE(ButtonShown(popup));
    EXPECT_EQ(popup->popUpBody->AnimationName(), "In");

    // About 0.77 s in, the body has moved from its opening clip to the loop while the number is
    // still climbing. The text is compared with a range because its exact value depends on the
    // easing and the frame.
    engine.RunFor(0.75);
    const float halfway = std::stof(Score(popup));
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 12.5f);
    EXPECT_EQ(popup->popUpBody->AnimationName(), "Loop");
    EXPECT_FALSE(ButtonShown(popup));

    engine.RunFor(0.8);
    EXPECT_EQ(Score(popup), "12.50");
    EXPECT_TRUE(ButtonShown(popup));
    EXPECT_FLOAT_EQ(popup->scoreText->color.a, 1.0f);
    EXPECT_FLOAT_EQ(popup->blackBg->color.a, 0.6f);

    EXPECT_TRUE(Tap(popup));
    // The second tap still reaches the button and returns true. It is the pop-up that ignores it,
    // as the single COLLECT_BONUS start shows.
    EXPECT_TRUE(Tap(popup));
    EXPECT_EQ(Played("COLLECT_BONUS"), 1);
    engine.RunFor(0.3);
    // The close is announced when the way out has finished, between 0.3 s and 0.6 s after the tap,
    // not at the tap itself.
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(popup->popUpBody->AnimationName(), "Out");
    engine.RunFor(0.3);
    EXPECT_EQ(closed, Strings{"closed"});
    EXPECT_FLOAT_EQ(popup->scoreText->color.a, 0.0f);
    // Two more seconds give a close from the second tap time to show up.
    engine.RunFor(2);
    EXPECT_EQ(closed, Strings{"closed"});
}

// Early collect: the text fade is killed and the text fades out; the count-up goes on.
TEST_F(FinishPopups, CollectBeforeTheCountUpEndsFadesTheTextOut) {
    PopUpScript::ScoreValue = 40;
    PopUpScript* popup = Build<PopUpScript>();
    popup->gameObject()->SetActive(true);
    engine.RunFor(0.5);
    // The fade is looked up by its id together with the pop-up as its target, so the same id on
    // another pop-up wouldn't match.
    const engine::TweenId fade(BonusFinishPopup::kScoreFadeId, popup);
    EXPECT_TRUE(engine::Tween::IsTweening(fade));
    popup->OnCollectButtonClick();
    engine.RunFor(0.1);
    EXPECT_FALSE(engine::Tween::IsTweening(fade));
    // This makes 2.1 s in all, past the end of the count-up at about 1.5 s. The text must
    // therefore reach 40.00 even though it can no longer be seen.
    engine.RunFor(1.5);
    EXPECT_EQ(Score(popup), "40.00");
    EXPECT_FLOAT_EQ(popup->scoreText->color.a, 0.0f);
    EXPECT_EQ(closed, Strings{"closed"});
}

TEST_F(FinishPopups, ZeroScoreShowsNoughtAndTheButtonAfterTheCountUp) {
    PopUpScriptCanvas::ScoreValue = 0;
    PopUpScriptCanvas* popup = Build<PopUpScriptCanvas>();
    popup->gameObject()->SetActive(true);
    // With the 0.2 s step below this brackets the end of the count-up between 1.4 s and 1.6 s: a
    // score of zero takes as long as any other and doesn't bring the button early.
    engine.RunFor(1.4);
    EXPECT_FALSE(ButtonShown(popup));
    engine.RunFor(0.2);
    EXPECT_EQ(Score(popup), "0.00");
    EXPECT_TRUE(ButtonShown(popup));
}

TEST_F(FinishPopups, CanvasPopupWithoutButtonCollectsByItselfAndCanOpenAgain) {
    PopUpScriptCanvas::ScoreValue = 7.25f;
    PopUpScriptCanvas* popup = Build<PopUpScriptCanvas>();
    // Set before activation, so that the sequence starts in the mode that keeps the button hidden
    // and collects by itself, here between 3.4 s and 3.6 s.
    popup->animationOutTime = true;
    popup->gameObject()->SetActive(true);
    engine.RunFor(3.4);
    EXPECT_FALSE(ButtonShown(popup));
    EXPECT_EQ(Played("COLLECT_BONUS"), 0);
    engine.RunFor(0.2);
    EXPECT_EQ(Played("COLLECT_BONUS"), 1);
    EXPECT_EQ(popup->popUpBody->AnimationName(), "Out");
    engine.RunFor(0.6);
    EXPECT_EQ(closed, Strings{"closed"});
    // The click flag must be cleared on closing, or the second opening below would count as
    // already collected.
    EXPECT_FALSE(popup->buttonClicked);
    EXPECT_FALSE(ButtonShown(popup));

    popup->gameObject()->SetActive(false);
    popup->gameObject()->SetActive(true);
    // 4.2 s is the length of the first run: 3.4 + 0.2 + 0.6. The second opening must go through
    // the whole sequence again, including a force close timer of its own.
    engine.RunFor(4.2);
    EXPECT_EQ(closed, (Strings{"closed", "closed"}));
    EXPECT_EQ(loader->calls, (Strings{"register 0 20", "register 0 20"}));
}

TEST_F(FinishPopups, PressedClipPlaysOnTheButton) {
    PopUpScriptCanvas* popup = Build<PopUpScriptCanvas>();
    popup->buttonPressed = "Pressed";
    popup->gameObject()->SetActive(true);
    engine.RunFor(2);
    ASSERT_TRUE(Tap(popup));
    EXPECT_EQ(popup->popUpButton->AnimationName(), "Pressed");
    EXPECT_EQ(popup->popUpBody->AnimationName(), "Loop");
    // With a pressed clip set, the body doesn't switch to "Out" at the tap. It stays on "Loop"
    // with repeating turned off.
    EXPECT_FALSE(popup->popUpBody->state.GetCurrent(0).loop());
}

TEST_F(FinishPopups, ReturnPopupFadesInShowsTheAmountAndRemovesItself) {
    auto* go = GameObject::CreateUI("WeGotYouBack", canvas);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* popup = go->AddComponent<WeGotYouBackPopupScript>();
    popup->popUpCanvas = group;
    popup->scoreText = GameObject::CreateUI("Score", go)->AddComponent<engine::Text>();
    // A Ref turns false once its object is destroyed, so it can be tested at the end, where the
    // raw pointer would dangle.
    engine::Ref<GameObject> handle(go);

    popup->InitPopup(12.5f, 2);
    EXPECT_EQ(popup->scoreText->plainText(), "12.50");
    // The second argument of InitPopup is a wait in seconds. Nothing shows until 2 s, the fade is
    // complete by 3.05 s, the pop-up still stands at 3.95 s and is gone by 5.05 s.
    engine.RunFor(2.0);
    EXPECT_LT(group->alpha, 0.05f);
    engine.RunFor(1.05);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    engine.RunFor(0.9);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    engine.RunFor(1.1);
    EXPECT_FALSE(handle);
}

// ---- the round: finish once, collect once ----

const std::string kClosePath = "engine/v1/game/feature/play/close/S1";
// totalWin becomes the score on the pop-up, 12.50, and gameTokens the new balance, 1012.5. The
// total that SetServerData sets is kept apart, so tests can tell the two sources from each other.
constexpr const char* kCloseAnswer =
    R"({"totalWin":12.5,"token":{"gameTokens":1012.5,"sweepTokens":25},"freeSpin":0})";

// A slot scene's bonus frame with one luck-based game open: the loader, the luck-based view,
// and the game's root with the kit and a canvas finish pop-up. The close is answered by the
// local game server from a scripted answer.
class BonusRound : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::ResetClientState();
        // These events are static: handlers left by an earlier test would still be called, on
        // objects that are gone.
        LuckBasedView::onCloseBonusGame.Clear();
        SkillBasedView::OnSkillBaseBonusGameClose.Clear();
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 3;
        // The server must be running before the client services are started against it.
        server.Start(options);
        test_support::StartClientServices(server);
        WebRequest::accessToken = "access-1";
        // The session id forms the last part of kClosePath. With another id the close request
        // would miss the scripted answer and CloseRequests would not count it.
        GlobalData::gameFeaturePlaySessionId = "S1";
        SetServerData(3, 12.5);

        auto* frame = GameObject::Create("BonusFrame");
        frame->AddComponent<LuckBasedView>();
        frame->AddComponent<SkillBasedView>();
        loader = frame->AddComponent<BonusGameLoader>();
        loader->bonusGameList = {{"VAULTRIX", "", BONUS_TYPE::LUCK_BASED, ""}};
        loader->CURRENT_BONUS_INDEX = 0;
        loader->waitForResponse = false;

        game = GameObject::CreateUI("Bonus", frame);
        game->AddComponent<engine::Canvas>();
        kit = game->AddComponent<BonusKit>();
        kit->finishPopupDelay = 4;
        kit->finishPopup = BuildBonusFinishPopup(game, FinishPopupVariant::Canvas)->gameObject();
        // The loader destroys this object some time after the way back, which the tests observe
        // through a Ref to it.
        loader->bonusGameGo = game;
        BonusGameLoader::OnBonusGameEnd.Add(kit, [this] { ++waysBack; });
        server.Script(kClosePath, devserver::ScriptedAnswer(200, kCloseAnswer, 0, false, "PUT"));
    }
    void TearDown() override {
        LuckBasedView::onCloseBonusGame.Clear();
        SkillBasedView::OnSkillBaseBonusGameClose.Clear();
        BonusGameLoaderInterface::Instance.Reset();
        engine::Prefs::Close();
    }

    // assign drops the options of earlier calls and leaves one fresh entry, so index 0 is valid on
    // the next line.
    void SetServerData(int chances, double total) {
        Classes::instance->luckBasedGameInfoRes.sessionCounter = chances;
        Classes::instance->luckBasedFeatureOptionRes.featureOptions.assign(1, {});
        Classes::instance->luckBasedFeatureOptionRes.featureOptions[0].tokens = total;
    }
    size_t CloseRequests() const { return test_support::CountRequests(server, kClosePath); }
    PopUpScriptCanvas* Popup() const { return kit->finishPopup->GetComponent<PopUpScriptCanvas>(); }
    bool PopupOpen() const { return kit->finishPopup->activeInHierarchy(); }
    // Lines taken from the capture are kept in the fixture, so calls for different kinds each
    // count over the whole test so far. The kind must stand between spaces or end the line, so
    // "bonus back" wouldn't match a longer word such as "bonus backdrop".
    size_t Lines(const std::string& kind) {
        for (auto& line : capture.Take()) lines.push_back(std::move(line));
        return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(" " + kind + " ") != std::string::npos || l.ends_with(" " + kind);
        }));
    }

    // Members are destroyed in reverse order, so the server outlives the engine and the client
    // objects that talk to it.
    devserver::Server server;
    engine::Engine engine;
    engine::TranscriptCapture capture;
    BonusGameLoader* loader = nullptr;
    GameObject* game = nullptr;
    BonusKit* kit = nullptr;
    int waysBack = 0;
    Strings lines;
};

TEST_F(BonusRound, TwoEndConditionsTogetherCloseOnceAndTwoCollectsGoBackOnce) {
    const BonusData& data = kit->ReadServerData(12);
    EXPECT_EQ(data.chances, 3);
    EXPECT_DOUBLE_EQ(data.total, 12.5);
    // The 12.5 is split into three pieces, one for each chance. That they add up again is checked
    // through revealedTotal after the third reveal; the fourth is refused.
    const std::vector<float>& pieces = kit->DivideByWeights({3, 2, 1});
    ASSERT_EQ(pieces.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(kit->RevealNext());
    EXPECT_FALSE(kit->RevealNext());
    EXPECT_TRUE(kit->AllRevealed());
    EXPECT_DOUBLE_EQ(kit->revealedTotal(), 12.5);
    EXPECT_EQ(Lines("bonus reveal"), 3u);

    // The last pick and the count-down's run-out in the same frame.
    engine::LogCapture log;
    // The first call claims the finish and returns true. The second finds it claimed, and from
    // then on reveals are refused too, so the total can't change while the close is under way.
    EXPECT_TRUE(kit->Finish());
    EXPECT_FALSE(kit->Finish());
    EXPECT_FALSE(kit->RevealNext());
    // The answer comes over a real request, so the test waits for the pop-up for up to 30 s
    // instead of stepping a fixed time.
    ASSERT_TRUE(engine.RunUntil([&] { return PopupOpen(); }, 30));
    EXPECT_EQ(CloseRequests(), 1u);
    EXPECT_TRUE(log.Contains("[AUTO_CLOSE] Cleared Auto Close Timer"));
    EXPECT_TRUE(log.Contains("[AUTO_CLOSE] Register Force Close Timer:20"));
    EXPECT_DOUBLE_EQ(Classes::instance->closeBonusGameRes.totalWin, 12.5);
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 1012.5);
    EXPECT_FLOAT_EQ(PopUpScriptCanvas::ScoreValue, 12.5f);

    engine.RunFor(1.6);
    EXPECT_EQ(Popup()->scoreText->plainText(), "12.50");
    ASSERT_TRUE(engine::EventSystem::ClickObject(Popup()->popUpButton->gameObject()));
    // The pop-up announces its close within 0.6 s of the tap and that collects the round, so the
    // direct call below comes second and returns false.
    engine.RunFor(0.6);
    // The pop-up's collect and a direct one in the same frame.
    EXPECT_FALSE(kit->Collect());
    EXPECT_EQ(waysBack, 1);
    EXPECT_EQ(Lines("bonus collect"), 1u);
    // The way back is counted at once, but the game object goes later, within the next 4 s.
    engine::Ref<GameObject> handle(game);
    engine.RunFor(4);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Lines("bonus back"), 1u);
    EXPECT_EQ(CloseRequests(), 1u);
}

// Left unanswered, the finish pop-up's force close takes the player back without a reward
// and without a second close request.
TEST_F(BonusRound, AnUnansweredFinishGoesBackAfterTwentySeconds) {
    kit->ReadServerData(12);
    kit->Finish();
    ASSERT_TRUE(engine.RunUntil([&] { return PopupOpen(); }, 30));
    engine::Ref<GameObject> handle(game);
    engine::LogCapture log;
    // The two steps bracket the 20 s timer: nothing by 19.5 s, and the way back by 20.5 s. A
    // collect after that is refused, and no "bonus collect" line is written.
    engine.RunFor(19.5);
    EXPECT_EQ(waysBack, 0);
    engine.RunFor(1);
    EXPECT_TRUE(log.Contains("[AUTO_CLOSE] CALL NO REWARD"));
    EXPECT_EQ(waysBack, 1);
    EXPECT_FALSE(kit->Collect());
    engine.RunFor(4);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Lines("bonus collect"), 0u);
    EXPECT_EQ(CloseRequests(), 1u);
}

// The chances the server sends, the number the scene has room for, and the number that must be
// played.
struct ChanceCase {
    int server;
    int sceneHolds;
    int played;
};

// Server counts are bounded by what the scene holds; none at all ends the round at once.
TEST_F(BonusRound, ChancesAreBoundedByTheSceneAndNoneFinishAtOnce) {
    for (const ChanceCase& c : std::vector<ChanceCase>{{40, 12, 12}, {-2, 12, 0}, {5, 12, 5}}) {
        SetServerData(c.server, 10);
        auto* other = GameObject::Create("Other")->AddComponent<BonusKit>();
        EXPECT_EQ(other->ReadServerData(c.sceneHolds).chances, c.played) << c.server;
        // Changing the server's data after the first read must make no difference: the kit keeps
        // its first answer, so the count can't shift during a round.
        SetServerData(1, 10);
        EXPECT_EQ(other->ReadServerData(c.sceneHolds).chances, c.played) << "read once";
        EXPECT_EQ(other->finishing(), c.played == 0);
        engine::Destroy(other->gameObject());
    }
    // Of the three kits above, the one given -2 had nothing to play and finished at once; its
    // close is the one request awaited here. The fixture's kit then finishes at zero too, and the
    // count must stay at 1.
    EXPECT_TRUE(engine.RunUntil([&] { return CloseRequests() == 1; }, 30));
    SetServerData(0, 10);
    EXPECT_EQ(kit->ReadServerData(12).chances, 0);
    EXPECT_TRUE(kit->finishing());
    EXPECT_FALSE(kit->Finish());
    EXPECT_FALSE(kit->RevealNext());
    engine.RunFor(1);
    EXPECT_EQ(CloseRequests(), 1u);
}

// A forced close that claimed the reward first leaves the game's own finish nothing to send.
TEST_F(BonusRound, AForcedCloseFirstLeavesTheFinishNothingToSend) {
    kit->ReadServerData(12);
    // A timer of 1 s with the flag set to true makes the loader claim the reward itself, unlike
    // the force close that logs "CALL NO REWARD".
    loader->RegisterForceCloseTimer(true, 1);
    engine::LogCapture log;
    ASSERT_TRUE(engine.RunUntil([&] { return log.Contains("CALL API FOR REWARD"); }, 2));
    // The claim is on its way when the last pick comes in.
    EXPECT_TRUE(kit->Finish());
    ASSERT_TRUE(engine.RunUntil([&] { return waysBack == 1; }, 30));
    EXPECT_FALSE(PopupOpen());
    engine.RunFor(8);
    EXPECT_EQ(CloseRequests(), 1u);
}

// A skill-based finish asks for the option the player reached, then closes; without any
// option there is nothing to close and the player goes straight back.
TEST_F(BonusRound, SkillBasedFinishNamesTheOptionReachedThenCloses) {
    server.Script("engine/v1/game/feature/play/action/option/value",
                  devserver::ScriptedAnswer(200, R"({"featureOptions":[{"tokens":12.5}]})"));
    Classes::instance->skillBasedGameInfoRes.sessionCounter = 2;
    Classes::instance->skillBasedFeatureOptionRes = {"OPT1", "OPT2"};
    kit->bonusType = BONUS_TYPE::SKILL_BASED;
    const BonusData& data = kit->ReadServerData(12);
    EXPECT_EQ(data.chances, 2);
    EXPECT_EQ(data.optionIds, (Strings{"OPT1", "OPT2"}));
    EXPECT_TRUE(kit->Finish("OPT2"));
    ASSERT_TRUE(engine.RunUntil([&] { return PopupOpen(); }, 30));
    std::string query;
    // The loop keeps the query of the last matching request, which must carry both the session and
    // the option passed to Finish.
    for (const auto& r : server.Requests())
        if (r.path.ends_with("option/value")) query = r.query;
    EXPECT_EQ(query, "gameFeaturePlaySessionId=S1&option=OPT2");
    EXPECT_EQ(CloseRequests(), 1u);

    auto* other = GameObject::Create("Other")->AddComponent<BonusKit>();
    other->bonusType = BONUS_TYPE::SKILL_BASED;
    Classes::instance->skillBasedFeatureOptionRes.clear();
    other->ReadServerData(12);
    GlobalData::gameFeaturePlaySessionId = "S2";
    // With no options, Finish goes straight to collected within the call, before any engine step.
    // The first kit's pop-up is still open, so the one way back counted here belongs to this kit.
    EXPECT_TRUE(other->Finish());
    EXPECT_TRUE(other->collected());
    EXPECT_EQ(waysBack, 1);
    engine.RunFor(1);
    EXPECT_EQ(CloseRequests(), 1u);
}

// Collecting ends the tweens of the bonus's own objects and behaviours, and none other.
TEST_F(BonusRound, CollectKillsOnlyTheBonusObjectsOwnTweens) {
    auto* inside = GameObject::CreateUI("Locker", game);
    auto* outside = GameObject::Create("SlotHeader");
    // All five tweens last 10 s and are checked after 0.1 s, so one that is no longer active was
    // killed and didn't simply run out. The first three belong to the game's object tree by
    // target, by behaviour or by owner; the last two are outside it or have no owner.
    const auto onTarget = engine::Tween::Scale(inside->transform(), 2.0f, 10);
    const auto owned = engine::Tween::Float(kit, 0, 1, 10, [](float) {});
    const auto ownedInside = engine::Tween::Sequence(inside).AppendInterval(10);
    const auto elsewhere = engine::Tween::Scale(outside->transform(), 2.0f, 10);
    const auto global = engine::Tween::FloatGlobal(0, 1, 10, [](float) {});
    engine.RunFor(0.1);
    EXPECT_TRUE(kit->Collect());
    EXPECT_FALSE(onTarget.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(ownedInside.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_TRUE(global.IsActive());
    EXPECT_EQ(waysBack, 1);
}

// Games whose scene decides the taps read the total alone: no chances, no finish at 0.
TEST_F(BonusRound, TheTotalAloneWithNoChancesDoesNotFinish) {
    SetServerData(0, 8);
    // ReadServerData with the same zero chances would finish the round at once; ReadTotal leaves
    // it open until the game calls Finish.
    EXPECT_DOUBLE_EQ(kit->ReadTotal(), 8.0);
    EXPECT_EQ(kit->data().serverChances, 0);
    EXPECT_FALSE(kit->finishing());
    engine.RunFor(2);
    EXPECT_EQ(CloseRequests(), 0u);
    // The round still finishes once when the game says so.
    EXPECT_TRUE(kit->Finish());
    ASSERT_TRUE(engine.RunUntil([&] { return PopupOpen(); }, 30));
    EXPECT_EQ(CloseRequests(), 1u);
    EXPECT_EQ(Lines("bonus finish"), 1u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        // The amount comes from the close answer, 12.50, and not from the 8 that was read before.
        return l.find("bonus finish amount=12.50 panel=win") != std::string::npos;
    }));
}

TEST_F(BonusRound, EveryOptionsTokensComeInOrderToTheCent) {
    auto& options = Classes::instance->luckBasedFeatureOptionRes.featureOptions;
    options.assign(3, {});
    options[0].tokens = 1.5;
    // 2.254999 is 225.4999 cents and rounds to 225, so 2.25 is expected; the -1 below is raised to
    // 0.
    options[1].tokens = 2.254999;
    options[2].tokens = -1;
    EXPECT_EQ(BonusKit::OptionTokens(), (std::vector<double>{1.5, 2.25, 0}));
    options.clear();
    EXPECT_TRUE(BonusKit::OptionTokens().empty());
}

struct RandomSplitCase {
    double amount;
    int count;
};

TEST(BonusKitSteps, AnyRandomSplitAddsUpToTheCent) {
    // 0.05 into 7 has fewer cents than pieces, so at least two pieces must be zero. Counts of 0
    // and -3 must give an empty list.
    const RandomSplitCase cases[] = {{0, 3},     {0.01, 1},       {0.05, 7},  {8, 2},  {12.5, 5},
                                     {3.33, 13}, {1234567.89, 4}, {99.99, 1}, {10, 0}, {10, -3}};
    engine::Random::Seed(5);
    for (const RandomSplitCase& c : cases) {
        const std::vector<double> pieces = BonusKit::RandomSplit(c.amount, c.count);
        EXPECT_EQ(pieces.size(), size_t(std::max(c.count, 0))) << c.amount;
        int64_t cents = 0;
        for (double piece : pieces) {
            EXPECT_GE(piece, 0) << c.amount;
            // A piece that survives the trip to cents and back unchanged holds no fraction of a
            // cent.
            EXPECT_DOUBLE_EQ(FromCents(ToCents(piece)), piece) << "whole cents";
            cents += ToCents(piece);
        }
        if (c.count > 0) EXPECT_EQ(cents, ToCents(c.amount)) << c.amount << " into " << c.count;
    }
}

// A label that starts at "0", with a count-up that waits 0.5 s and then runs for 1 s. The tests
// drive it by the engine's time and read the text it shows.
class CountUp : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* go = GameObject::CreateUI("Total");
        label = go->AddComponent<engine::Text>();
        label->SetText("0");
        owner = go;
        count.label = label;
        count.delay = 0.5f;
        count.duration = 1;
    }
    std::string Shown() const { return label->text(); }

    engine::Engine engine;
    engine::Text* label = nullptr;
    GameObject* owner = nullptr;
    LabelCountUp count;
};

TEST_F(CountUp, EndsOnItsTargetAfterOverlappingAdditions) {
    count.prefix = "+";
    count.Add(owner, 0.1);
    engine.RunFor(0.4);
    EXPECT_EQ(Shown(), "0");  // still in its delay
    engine.RunFor(0.6);
    // At 1.0 s the first count is halfway, and the third addition at 1.3 s arrives while the
    // second still waits out its delay. In cents the target is 10 + 20 + 123,456,701 =
    // 123,456,731, and no count that was overtaken may leave its own number behind.
    count.Add(owner, 0.2);
    engine.RunFor(0.3);
    count.Add(owner, 1234567.01);
    engine.RunFor(3);
    EXPECT_EQ(Shown(), "+1234567.31");
    EXPECT_EQ(count.totalCents(), 123456731);
}

TEST_F(CountUp, RestartsFromZeroWithItsOwnFormat) {
    count.restartFromZero = true;
    count.delay = 0;
    count.format = [](double v) { return std::to_string(int64_t(v)); };
    // CountTo takes cents while the format receives whole units, so 50,000 shows as "500".
    count.CountTo(owner, 50000);
    engine.RunFor(2);
    EXPECT_EQ(Shown(), "500");
    count.CountTo(owner, 60000);
    // A quarter of the way through a count from 0 to 600 the label is still below 500; a count
    // going on from the old value would start at 500 and stay above it.
    engine.RunFor(0.25);
    EXPECT_LT(std::stod(Shown()), 500.0);  // counting again from nothing
    engine.RunFor(1);
    EXPECT_EQ(Shown(), "600");
    // Without an owner the label shows the total at once.
    count.CountTo(nullptr, 100);
    EXPECT_EQ(Shown(), "1");
}

}  // namespace
