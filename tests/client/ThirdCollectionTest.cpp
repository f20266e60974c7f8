// The third collection's stones, arena and dice from their slots against the in-process game
// server: a spin that opens the bonus, the player's taps and stick, the one close, the finish
// screen with the server's figure, the collect and the way back; then each game's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/games_c/andorak/AndorakBonus.h"
#include "client/bonus/games_c/arenox/ArenoxBonus.h"
#include "client/bonus/games_c/tzolkan/TzolkanBonus.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "devserver/Server.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;

namespace {

constexpr const char* kAndorakId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c03";
constexpr const char* kArenoxId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c04";
constexpr const char* kTzolkanId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c05";

int64_t Cents(double amount) {
    return std::llround(amount * 100);
}

class ThirdCollection : public test_support::BonusRoad {
  public:
    // As soon as it is made: the stones' input is still off then.
    GameObject* SpinUntilTheBonusIsMade(const char* code) {
        GameObject* bonus = BonusRoad::SpinUntilTheBonusIsMade(code);
        engine.RunFor(0.05);
        return bonus;
    }
    bool Tap(const std::string& path) {
        const bool hit = engine::EventSystem::ClickPath(path);
        engine.RunFor(0.05);
        return hit;
    }
    void Wait(double seconds) { engine.RunFor(seconds); }
    bool WaitFor(const std::function<bool()>& done, double limit) { return Run(done, limit); }
};

// ---- the player's hands ----

// Taps stones in an order drawn from the seed until the round closes.
bool TapStonesUntilTheWin(ThirdCollection& t, const std::string& root, unsigned seed) {
    t.Wait(1.6);  // the input comes on 1.5 s after the start
    auto* game = andorak::AKGameManager::instance.get();
    if (!game) return false;
    std::vector<int> order;
    for (int i = 1; i <= int(game->stoneButtonList.size()); ++i) order.push_back(i);
    std::mt19937 gen(seed);
    std::shuffle(order.begin(), order.end(), gen);
    for (int n : order) {
        if (!game->gameStarted) break;
        if (!t.Tap(root + "/Stones/Stone_" + std::to_string(n))) return false;
        t.Wait(0.3);
    }
    return !game->gameStarted;
}

bool AndorakPlay(ThirdCollection& t, const std::string& root, int) {
    return TapStonesUntilTheWin(t, root, 7);
}

// Holds the stick at the share of its rim given, as a dragging finger does.
class Stick {
  public:
    explicit Stick(const std::string& root) : go_(GameObject::FindInScenes(root + "/Joystick")) {
        if (!go_) return;
        centre_ = engine::RectTransformUtility::WorldCenter(go_->rectTransform());
        half_ = go_->rectTransform()->sizeDelta.x / 2;
        engine::EventSystem::PointerDown(centre_);
    }
    ~Stick() {
        if (go_) engine::EventSystem::PointerUp(centre_);
    }
    bool ok() const { return go_ != nullptr; }
    void To(float x, float y) {
        engine::EventSystem::PointerMove(centre_ + engine::Vec2{x, y} * half_);
    }
    // Turns the shield to face the arrow's flight: a quarter turn at the rim.
    void Face(const arenox::ArrowScript& arrow) {
        const engine::Vec2 d = arrow.Up();
        const float turn = std::atan2(d.x, -d.y) * 180 / 3.14159265f;  // counter-clockwise
        float x = std::clamp(-turn / 90, -0.97f, 0.97f);
        if (std::abs(x) < 0.05f) x = turn > 0 ? -0.05f : 0.05f;
        To(x, std::min(0.5f, std::sqrt(1 - x * x) * 0.9f));
    }

  private:
    GameObject* go_;
    engine::Vec2 centre_;
    float half_ = 0;
};

arenox::ArrowScript* PausedArrow(GameObject* bonus) {
    for (auto* arrow : bonus->GetComponentsInChildren<arenox::ArrowScript>())
        if (arrow->isInAir && arrow->arrowState == arenox::ArrowTutorialState::pause) return arrow;
    return nullptr;
}

// The three tutorial arrows, each faced once it waits; `release`, when given, lets it fly on
// instead, as the shield's cover does.
bool PlayTheTutorial(ThirdCollection& t, GameObject* bonus, Stick& stick,
                     const std::function<void(arenox::ArrowScript&)>& release = {}) {
    auto* game = arenox::GameManager::instance.get();
    while (game && game->tutorialCount > 0) {
        // An arrow the shield already covers is blocked without waiting.
        const int left = game->tutorialCount;
        arenox::ArrowScript* arrow = nullptr;
        if (!t.WaitFor(
                [&] {
                    return (arrow = PausedArrow(bonus)) != nullptr || game->tutorialCount != left;
                },
                15))
            return false;
        if (!arrow) continue;
        engine::Ref<arenox::ArrowScript> ref = arrow;
        if (release)
            release(*arrow);
        else
            stick.Face(*arrow);
        if (!t.WaitFor([&] { return !ref || ref->arrowState != arenox::ArrowTutorialState::pause; },
                       2))
            return false;
        if (!t.WaitFor([&] { return !ref || !ref->isInAir; }, 5)) return false;
        stick.To(0, 0.5f);
    }
    return game && game->tutorialCount < 0;
}

bool ArenoxPlay(ThirdCollection& t, const std::string& root, int) {
    Stick stick(root);
    if (!stick.ok()) return false;
    return PlayTheTutorial(t, GameObject::FindInScenes(root), stick);
}

bool RollEveryDie(ThirdCollection& t, const std::string& root, int rolls) {
    for (int n = 0; n < rolls; ++n) {
        if (!t.Tap(root + "/RollButton")) return false;
        t.Tap(root + "/RollButton");  // mid-roll: nothing
        t.Wait(4.1);
    }
    return true;
}

// ---- the end-to-end table ----

struct Road {
    const char* gameId;
    const char* code;
    const char* bonusCode;
    const char* root;
    const char* forced;  // a force-bonus body, or none
    std::function<bool(ThirdCollection&, const std::string& root, int chances)> play;
    std::vector<const char*> collects;  // under the root; the one shown is pressed
    bool skill = false;
};

void PrintTo(const Road& road, std::ostream* os) {
    *os << road.code << (road.forced ? std::string(" ") + road.forced : "");
}

class ThirdCollectionRoads : public ThirdCollection, public ::testing::WithParamInterface<Road> {};

TEST_P(ThirdCollectionRoads, TheBonusClosesOnceShowsTheServersFigureAndGoesBackOnce) {
    const Road& road = GetParam();
    OpenGame(road.gameId, road.code);
    if (road.forced) ASSERT_EQ(server.ForceBonusJson(road.forced), "");
    GameObject* bonus = SpinIntoTheBonus(road.code);
    ASSERT_NE(bonus, nullptr);
    const std::string root = std::string("SlotGame/BonusGameLoader/") + road.root + "(Clone)";
    ASSERT_EQ(bonus->Path(), root);
    auto* kit = bonus->GetComponent<BonusKit>();
    ASSERT_NE(kit, nullptr);
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    ASSERT_TRUE(road.play(*this, root, kit->data().chances));

    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 120));
    const auto& closed = Classes::instance->closeBonusGameRes;
    EXPECT_EQ(Cents(closed.totalWin), ServersFigureCents(road.skill));
    std::string collect;
    ASSERT_TRUE(Run(
        [&] {
            for (const char* c : road.collects)
                if (test_support::Shown(root + "/" + c)) collect = root + "/" + c;
            return !collect.empty();
        },
        20));
    ASSERT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(closed.totalWin)));
    engine.RunFor(2);  // a continue control takes a release once its pop-up has opened
    ASSERT_TRUE(engine::EventSystem::ClickPath(collect));
    engine::EventSystem::ClickPath(collect);  // a second tap does nothing more
    ExpectBackOnceAfterTheCollect(session);
    EXPECT_TRUE(engine::EventSystem::enabled());
}

const std::vector<const char*> kArenoxPopUps = {"CongratulationPopUp/CollectButton",
                                                "ConsolationPopUp/CollectButton",
                                                "TimeUpPopUp/CollectButton"};

const Road kRoads[] = {
    {kAndorakId,
     "ANDR",
     "ANDR_STONES",
     "AndorakBonus",
     nullptr,
     AndorakPlay,
     {"WinPopup/ContinueButton"}},
    {kAndorakId,
     "ANDR",
     "ANDR_STONES",
     "AndorakBonus",
     R"({"code":"ANDR_STONES","optionCodes":["KIND_3"],"totalCents":1275})",
     AndorakPlay,
     {"WinPopup/ContinueButton"}},
    {kArenoxId, "ARNX", "ARNX_ARENA", "ArenoxBonus", R"({"code":"ARNX_ARENA","duration":"00:08"})",
     ArenoxPlay, kArenoxPopUps, true},
    {kTzolkanId,
     "TZLK",
     "TZLK_DICE",
     "TzolkanBonus",
     nullptr,
     RollEveryDie,
     {"WinPopup/CollectButton"}},
    {kTzolkanId,
     "TZLK",
     "TZLK_DICE",
     "TzolkanBonus",
     R"({"code":"TZLK_DICE","chances":1})",
     RollEveryDie,
     {"WinPopup/CollectButton"}},
    {kTzolkanId,
     "TZLK",
     "TZLK_DICE",
     "TzolkanBonus",
     R"({"code":"TZLK_DICE","chances":0})",
     RollEveryDie,
     {"WinPopup/CollectButton"}},
};

INSTANTIATE_TEST_SUITE_P(Slots, ThirdCollectionRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.code) + "_" + std::to_string(info.index);
                         });

// ---- Andorak ----

TEST(AndorakKinds, TheFirstOfOneTwoThreeFourInTheCodeNamesTheKind) {
    const struct {
        const char* code;
        int kind;
    } cases[] = {{"KIND_1", 0}, {"KIND_2", 1}, {"KIND_3", 2}, {"KIND_4", 3}, {"21", 0},
                 {"10", 0},     {"43", 2},     {"x4", 3},     {"", 0},       {"KIND_9", 0}};
    for (const auto& c : cases) EXPECT_EQ(andorak::KindOfCode(c.code), c.kind) << c.code;
}

TEST(AndorakKinds, TheWinningKindIsWorthTheTotalTheOthersTheirShare) {
    EXPECT_EQ(andorak::ArtefactValues(100, 2), (std::vector<float>{60, 70, 100, 130}));
    EXPECT_EQ(andorak::ArtefactValues(100, 0), (std::vector<float>{100, 70, 80, 130}));
    EXPECT_EQ(andorak::ArtefactValues(20, 3), (std::vector<float>{12, 14, 16, 20}));
}

// The stones on their own, a store holding the server's code and total: for any seed and
// tap order, the server's kind is the one to reach three, within nine reveals.
TEST(AndorakSequence, TheServersKindCompletesForEverySeedAndTapOrder) {
    engine::Engine engine;
    auto* store = GameObject::Create("Store")->AddComponent<Classes>();
    for (const char* code : {"KIND_1", "KIND_2", "KIND_3", "KIND_4", "21", "x"}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            store->luckBasedFeatureOptionRes.featureOptions.assign(1, {});
            store->luckBasedFeatureOptionRes.featureOptions[0].code = code;
            store->luckBasedFeatureOptionRes.featureOptions[0].tokens = 7.25;
            engine::Random::Seed(seed);
            GameObject* root = andorak::BuildAndorakBonus();
            root->SetActive(true);
            engine.RunFor(1.6);
            auto* game = root->GetComponent<andorak::AKGameManager>();
            std::vector<andorak::StoneScript*> stones;
            for (auto& s : game->stoneButtonList) stones.push_back(s.get());
            std::mt19937 gen(seed);
            std::shuffle(stones.begin(), stones.end(), gen);
            for (auto* stone : stones)
                if (game->gameStarted) stone->ClickObjectInteraction();
            const int kind = andorak::KindOfCode(code);
            EXPECT_FALSE(game->gameStarted) << code << " seed " << seed;
            EXPECT_LE(game->winCounter, 9);
            for (int k = 0; k < andorak::kKinds; ++k)
                EXPECT_EQ(game->rewardCompareList[size_t(k)] == 3, k == kind)
                    << code << " seed " << seed << " kind " << k;
            EXPECT_EQ(game->winText->text(), "7.25");
            engine::Destroy(root);
            engine.RunFor(0.1);
            EXPECT_TRUE(engine::EventSystem::enabled());
        }
    }
}

struct StonesCase {
    const char* code;
    unsigned seed;
};

class AndorakStones : public ThirdCollection, public ::testing::WithParamInterface<StonesCase> {};

TEST_P(AndorakStones, TheServersKindCompletesTheWinTextIsTheTotalAndThePopUpShowsTheWin) {
    const StonesCase& c = GetParam();
    OpenGame(kAndorakId, "ANDR");
    ASSERT_EQ(server.ForceBonusJson(std::string(R"({"code":"ANDR_STONES","optionCodes":[")") +
                                    c.code + R"("],"totalCents":2350})"),
              "");
    engine::Random::Seed(c.seed);
    GameObject* bonus = SpinUntilTheBonusIsMade("ANDR");
    ASSERT_NE(bonus, nullptr);
    const int kind = andorak::KindOfCode(c.code);
    ASSERT_TRUE(Seen("andorak kind kind=" + std::to_string(kind)));
    // Input is off until the instruction is in: a tap at once opens nothing.
    auto* game = andorak::AKGameManager::instance.get();
    EXPECT_FALSE(engine::EventSystem::enabled());
    Tap(bonus->Path() + "/Stones/Stone_1");
    EXPECT_EQ(game->winCounter, 0);
    const std::string counters = bonus->Path() + "/Counters/Counter_";
    for (int k = 1; k <= andorak::kKinds; ++k)
        EXPECT_EQ(test_support::TextAt(counters + std::to_string(k) + "/Count"), "0/3");
    // The count changes at the tap, its counter when the "+1" lands.
    Wait(1.6);
    ASSERT_TRUE(Tap(bonus->Path() + "/Stones/Stone_5"));
    const int first = game->winArtefectList.empty() ? -1 : game->winArtefectList[0];
    EXPECT_EQ(game->stoneButtonList[4]->artefactClass, first);
    EXPECT_EQ(game->rewardCompareList[size_t(first)], 1);
    EXPECT_EQ(test_support::TextAt(counters + std::to_string(first + 1) + "/Count"), "0/3");
    Wait(0.9);
    EXPECT_EQ(test_support::TextAt(counters + std::to_string(first + 1) + "/Count"), "1/3");
    ASSERT_TRUE(TapStonesUntilTheWin(*this, bonus->Path(), c.seed));
    EXPECT_EQ(game->rewardCompareList[size_t(kind)], 3);
    for (int k = 0; k < andorak::kKinds; ++k)
        if (k != kind) EXPECT_LT(game->rewardCompareList[size_t(k)], 3) << k;
    EXPECT_EQ(test_support::TextAt(bonus->Path() + "/Win/WinText"), "23.50");
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 20));
    const double won = Classes::instance->closeBonusGameRes.totalWin;
    EXPECT_EQ(Cents(won), 2350);
    const std::string popup = bonus->Path() + "/WinPopup";
    // The pop-up comes 4 s after the close answer, with the server's win.
    engine.RunFor(3);
    EXPECT_FALSE(test_support::Shown(popup));
    // A stone after the win opens nothing.
    const int reveals = game->winCounter;
    for (int n = 1; n <= 12; ++n) Tap(bonus->Path() + "/Stones/Stone_" + std::to_string(n));
    EXPECT_EQ(game->winCounter, reveals);
    ASSERT_TRUE(Run([&] { return test_support::Shown(popup + "/ContinueButton"); }, 5));
    EXPECT_EQ(test_support::TextAt(popup + "/WinText"), "   " + GlobalUtils::F2(won));
    EXPECT_TRUE(Seen("bonus finish amount=23.50 panel=winpopup"));
}

INSTANTIATE_TEST_SUITE_P(Codes, AndorakStones,
                         ::testing::Values(StonesCase{"KIND_1", 3}, StonesCase{"KIND_2", 4},
                                           StonesCase{"KIND_3", 5}, StonesCase{"KIND_4", 6},
                                           StonesCase{"KIND_4", 11}, StonesCase{"21", 12},
                                           StonesCase{"KIND_3", 13}, StonesCase{"NONE", 14}));

TEST_F(ThirdCollection, AndorakGivesTheInputBackWhenAForceCloseEndsItBeforeTheInstruction) {
    OpenGame(kAndorakId, "ANDR");
    GameObject* bonus = SpinUntilTheBonusIsMade("ANDR");
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(engine::EventSystem::enabled());
    // The slot's force close fires within the first second and a half.
    BonusGameLoader::Instance()->RegisterForceCloseTimer(true, 0.2f);
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 30));
    EXPECT_TRUE(engine::EventSystem::enabled());
    engine.RunFor(3);
    EXPECT_EQ(BonusGameLoader::Instance()->bonusGameGo.get(), nullptr);
    EXPECT_TRUE(engine::EventSystem::enabled());
}

TEST_F(ThirdCollection, TzolkanEndsARollCountAboveItsCapThroughTheErrorDialog) {
    OpenGame(kTzolkanId, "TZLK");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"TZLK_DICE","chances":150})"), "");
    GameObject* bonus = SpinIntoTheBonus("TZLK");
    ASSERT_NE(bonus, nullptr);
    const std::string session = client::GlobalData::gameFeaturePlaySessionId;
    ASSERT_TRUE(Run([] { return !test_support::DialogText().empty(); }, 5));
    EXPECT_EQ(test_support::DialogText(), "OOPS!! Something went wrong. Please try again later.");
    Tap(bonus->Path() + "/RollButton");
    // Nothing is played or claimed under the dialog, however long it stays.
    engine.RunFor(240);
    EXPECT_FALSE(Seen("bonus reveal"));
    EXPECT_EQ(RequestsTo(std::string(test_support::kFeaturePlay) + "close/" + session), 0u);
    CommonUIDialogBox::PressButton();
    ASSERT_TRUE(Run([this] { return Seen("scene load name=LobbyScene"); }, 10));
}

TEST_F(ThirdCollection, AndorakGivesTheInputBackWhenItsObjectGoesAway) {
    OpenGame(kAndorakId, "ANDR");
    GameObject* bonus = SpinUntilTheBonusIsMade("ANDR");
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(engine::EventSystem::enabled());
    engine::Destroy(bonus);
    engine.RunFor(0.1);
    EXPECT_TRUE(engine::EventSystem::enabled());
}

// ---- Arenox ----

TEST(ArenoxClock, MinutesAndTwoDigitSecondsCutDown) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{125.7f, "2:05"}, {600, "10:00"}, {59.9f, "0:59"}, {60, "1:00"},
                 {0.4f, "0:00"},   {-3, "0:00"},   {45, "0:45"},    {3599.9f, "59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(arenox::TimerScript::Format(c.seconds), c.shown) << c.seconds;
}

TEST(ArenoxOptions, TheBarOfFiveThousandPicksTheOptionHalvesToEven) {
    engine::Engine engine;
    // The bar starts at a score of 1: blocked points p give N x (p + 1) / 5000.
    const struct {
        int options, points, index;
    } cases[] = {{4, 0, 0},    {4, 600, 0},  {4, 700, 1},  {4, 1900, 2}, {4, 3100, 2},
                 {4, 3200, 3}, {4, 5000, 3}, {4, 9000, 3}, {5, 400, 0},  {5, 500, 1},
                 {5, 4400, 4}, {1, 5000, 0}, {2, 1249, 0}, {4, 1874, 2}, {4, 3124, 2}};
    for (const auto& c : cases) {
        auto* go = GameObject::Create("Bar");
        auto* bar = go->AddComponent<Progress>();
        bar->InitProgress(c.options, arenox::kMaxScore);
        if (c.points) bar->IncreaseProgress(c.points);
        EXPECT_EQ(bar->GetAchievedFeatureCount(), c.index) << c.options << " " << c.points;
        engine::Destroy(go);
    }
}

TEST(ArenoxCheers, TheLastCheerIsNeverDrawn) {
    engine::Engine engine;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const int i = arenox::CheerfulTextsScript::DrawIndex(3);
        EXPECT_GE(i, 0);
        EXPECT_LT(i, 2);
    }
    EXPECT_EQ(arenox::CheerfulTextsScript::DrawIndex(1), 0);
}

TEST_F(ThirdCollection, ArenoxWithNoArrowBlockedAndEveryLifeLostShowsTheConsolationAtOptionZero) {
    OpenGame(kArenoxId, "ARNX");
    GameObject* bonus = SpinIntoTheBonus("ARNX");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    Stick stick(root);
    ASSERT_TRUE(stick.ok());
    // No shield: each tutorial arrow is let go as the shield's cover would, then the body
    // takes it, a life each, and it still counts as a tutorial arrow.
    bonus->Find("Fighter/ShieldPivot/shield")->SetActive(false);
    ASSERT_TRUE(PlayTheTutorial(*this, bonus, stick, [](arenox::ArrowScript& arrow) {
        arrow.arrowState = arenox::ArrowTutorialState::move;
        arenox::GameManager::instance->pauseGame = false;
    }));
    EXPECT_EQ(arenox::HealthManager::instance->count, 2);
    EXPECT_EQ(arenox::ScoreManager::instance->curScore, 0);
    EXPECT_EQ(Count("bonus life"), 3u);
    ASSERT_TRUE(Run([this] { return Seen("bonus life left=0"); }, 60));
    EXPECT_EQ(Count("bonus result score=0 option=0"), 1u);
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 20));
    const auto requests =
        test_support::RequestsTo(server, "engine/v1/game/feature/play/action/option/value");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(
        requests[0].query.find("option=" + Classes::instance->skillBasedFeatureOptionRes.at(0)),
        std::string::npos);
    ASSERT_TRUE(
        Run([&] { return test_support::Shown(root + "/ConsolationPopUp/CollectButton"); }, 10));
    EXPECT_TRUE(Seen("bonus finish .*panel=consolation"));
    EXPECT_FALSE(test_support::Shown(root + "/Joystick"));
    EXPECT_TRUE(test_support::Shown(root + "/TouchPad"));
    // A life is never taken below 0.
    arenox::HealthManager::instance->ReduceHealth(-1);
    EXPECT_EQ(arenox::HealthManager::instance->count, 0);
}

TEST_F(ThirdCollection, ArenoxTimeUpShowsTheTimeUpPopUpWhateverTheScore) {
    OpenGame(kArenoxId, "ARNX");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"ARNX_ARENA","duration":"00:03"})"), "");
    GameObject* bonus = SpinIntoTheBonus("ARNX");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    Stick stick(root);
    ASSERT_TRUE(PlayTheTutorial(*this, bonus, stick));
    EXPECT_EQ(arenox::ScoreManager::instance->curScore, 300);
    // The count-down, then the clock from the server's duration.
    ASSERT_TRUE(Run([&] { return test_support::Shown(root + "/Timer"); }, 10));
    EXPECT_EQ(test_support::TextAt(root + "/StartText"), "Let's Go!");
    engine.RunFor(0.1);
    EXPECT_EQ(test_support::TextAt(root + "/Timer/TimerText"), "0:02");
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 10));
    EXPECT_EQ(test_support::TextAt(root + "/GameOverText"), "TIME's UP");
    ASSERT_TRUE(Run([&] { return test_support::Shown(root + "/TimeUpPopUp/CollectButton"); }, 20));
    EXPECT_TRUE(Seen("bonus finish .*panel=timeup"));
    EXPECT_FALSE(test_support::Shown(root + "/CongratulationPopUp"));
}

TEST_F(ThirdCollection, ArenoxRestartLeavesThroughTheLoader) {
    OpenGame(kArenoxId, "ARNX");
    GameObject* bonus = SpinIntoTheBonus("ARNX");
    ASSERT_NE(bonus, nullptr);
    engine::Scene* slotScene = engine::SceneManager::GetActiveScene();
    arenox::UIManager::instance->gameOverPanel->SetActive(true);
    ASSERT_TRUE(Tap(bonus->Path() + "/GameOverPanel/RestartButton"));
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 20));
    engine.RunFor(3);
    EXPECT_EQ(Count("bonus back"), 1u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), slotScene);
    EXPECT_EQ(BonusGameLoader::Instance()->bonusGameGo.get(), nullptr);
}

// ---- Tzolkan ----

TEST(TzolkanTexts, TheCounterSaysChancesFromTwoAndTheHelpIsAlwaysPlural) {
    const struct {
        int left;
        const char* counter;
    } cases[] = {{3, "3 Chances Left."},
                 {2, "2 Chances Left."},
                 {1, "1 Chance Left."},
                 {0, "0 Chance Left."}};
    for (const auto& c : cases) EXPECT_EQ(tzolkan::ChancesLeftText(c.left), c.counter);
    EXPECT_EQ(tzolkan::HelpSentence(1), "You have got 1 chances to roll the Dice");
    EXPECT_EQ(tzolkan::HelpSentence(0), "You have got 0 chances to roll the Dice");
    EXPECT_STREQ(tzolkan::DiceClip(0), "Anim_DicePhysics_Re_6");
    EXPECT_STREQ(tzolkan::DiceClip(11), "Anim_DicePhysics_Re_4");
    EXPECT_EQ(tzolkan::DiceClip(12), nullptr);
}

TEST_F(ThirdCollection, TzolkanThreeRollsCountDownAndPlayTheFirstThreeClips) {
    OpenGame(kTzolkanId, "TZLK");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"TZLK_DICE","chances":3,"totalCents":900})"), "");
    GameObject* bonus = SpinIntoTheBonus("TZLK");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    auto* game = tzolkan::RewardManager::instance.get();
    EXPECT_EQ(test_support::TextAt(root + "/ChanceDisplay/ChancesLeft"), "3 Chances Left.");
    EXPECT_EQ(test_support::TextAt(root + "/HelpScreen/HelpText"),
              "You have got 3 chances to roll the Dice");
    const char* after[] = {"2 Chances Left.", "1 Chance Left.", "0 Chance Left."};
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(Tap(root + "/RollButton"));
        EXPECT_EQ(test_support::TextAt(root + "/ChanceDisplay/ChancesLeft"), after[n]);
        // Within the 4 s of a roll another tap does nothing.
        engine.RunFor(3.5);
        Tap(root + "/RollButton");
        EXPECT_EQ(game->diceRollCount, n + 1);
        engine.RunFor(0.6);
    }
    ASSERT_EQ(game->playedClips.size(), 3u);
    EXPECT_EQ(game->playedClips[0], "Anim_DicePhysics_Re_6");
    for (const auto& clip : game->playedClips)
        EXPECT_TRUE(clip == "Anim_DicePhysics_Re_6" || clip == "Anim_DicePhysics_Re_2" ||
                    clip == "Anim_DicePhysics_Re_5")
            << clip;
    EXPECT_EQ(test_support::TextAt(root + "/ScorePlate/ScoreText"), "9.00");
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    ASSERT_TRUE(Run([&] { return test_support::Shown(root + "/WinPopup/CollectButton"); }, 10));
    EXPECT_EQ(test_support::TextAt(root + "/WinPopup/FinalScore"), "9.00");
}

TEST_F(ThirdCollection, TzolkanWithNoRollsClosesAtOnce) {
    OpenGame(kTzolkanId, "TZLK");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"TZLK_DICE","chances":0,"totalCents":500})"), "");
    GameObject* bonus = SpinIntoTheBonus("TZLK");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    EXPECT_EQ(test_support::TextAt(root + "/ChanceDisplay/ChancesLeft"), "0 Chances Left.");
    EXPECT_EQ(test_support::TextAt(root + "/HelpScreen/HelpText"),
              "You have got 0 chances to roll the Dice");
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 5));
    Tap(root + "/RollButton");
    EXPECT_EQ(tzolkan::RewardManager::instance->diceRollCount, 0);
    EXPECT_EQ(Count("bonus close"), 1u);
}

}  // namespace
