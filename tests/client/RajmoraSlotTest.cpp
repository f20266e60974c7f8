// Rajmora's bonus features against the local game server: two codes from one spin, each
// with its highlight, its data, its own pop-up, its bonus and the way back before the next,
// and the codes that have no pop-up of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/core/GlobalData.h"
#include "client/slots/RajmoraSlotController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "client/slots/SlotWinSymbolPrefab.h"
#include "devserver/SlotMath.h"
#include "tests/support/RajmoraPlay.h"
#include "tests/support/SlotTestKit.h"

using namespace client;

namespace {

class Rajmora : public test_support::SlotSceneTest {
  protected:
    void SetUp() override {
        SlotSceneTest::SetUp();
        OpenGame(test_support::kRajmoraId, "RJMR");
        controller = dynamic_cast<RajmoraSlotController*>(SlotController::instance.get());
        ASSERT_NE(controller, nullptr);
    }
    // A losing grid with no bonus symbol: only the forced codes open bonuses.
    void SpinWith(std::vector<std::string> codes) {
        devserver::ForcedSpin forced;
        forced.grid = {{"L1", "M2", "L3"},
                       {"L2", "M3", "L4"},
                       {"L3", "M4", "L1"},
                       {"L4", "M1", "L2"},
                       {"L1", "M2", "L3"}};
        forced.bonus = true;
        forced.bonusCodes = std::move(codes);
        server.ForceSpin("RJMR", forced);
        ASSERT_TRUE(Spin());
    }
    // Taps the start button of the code's pop-up once it shows.
    void Start(const std::string& code) {
        const std::string start = "SlotGame/PopupCanvas/BonusPopup_" + code + "/StartButton";
        ASSERT_TRUE(Run([&] { return test_support::Shown(start); }));
        ASSERT_TRUE(engine::EventSystem::ClickPath(start));
    }
    // Plays the bonus game the start opened: the wheel to its collect, or the duel.
    void Play(const std::string& code) {
        BonusGameLoader* loader = BonusGameLoader::Instance();
        ASSERT_TRUE(Run([loader] { return loader->bonusGameGo.get() != nullptr; }));
        ASSERT_TRUE(Run([] {
            return !engine::GameObject::FindInScenes("SlotGame/BonusGameLoader/BonusTransition(Clone)");
        }));
        const test_support::RunUntil run = [this](const std::function<bool()>& done, double limit) {
            return Run(done, limit);
        };
        if (code == "RJMR_WHEEL")
            ASSERT_TRUE(test_support::PlayRajmoraWheel(loader->bonusGameGo.get(), run));
        else
            ASSERT_FALSE(test_support::PlayRajmoraDuel(loader->bonusGameGo.get(), run).empty());
    }
    // Where each line first shows, in transcript order; -1 for a missing one.
    std::vector<int> Order(const std::vector<std::string>& patterns) {
        std::vector<int> at;
        int after = -1;
        for (const auto& pattern : patterns) at.push_back(after = Index(pattern, after));
        return at;
    }

    RajmoraSlotController* controller = nullptr;
};

TEST_F(Rajmora, TheBonusSymbolsAreRegisteredOnceEachAndScatterIsNotRegisteredAgain) {
    const auto& pools = controller->winSymbolController->winningAnimatedSymbolList;
    ASSERT_EQ(pools.size(), 5u);
    auto copies = [&](const std::string& code) {
        size_t n = 0;
        for (const auto& symbol : pools[0]) n += symbol && symbol->Code == code;
        return n;
    };
    // A copy per row, from the rule list and again from this controller for the bonus
    // symbols; "BONUS" from this controller only, "SCATTER" from the rule list only.
    for (const char* code : {"B1", "B2", "B3"}) EXPECT_EQ(copies(code), 6u) << code;
    EXPECT_EQ(copies("BONUS"), 3u);
    EXPECT_EQ(copies("SCATTER"), 3u);
}

TEST_F(Rajmora, TwoCodesRunOneAfterTheOtherAndTheSequenceEndsOnce) {
    SpinWith({"RJMR_WHEEL", "RJMR_DUEL"});
    Start("RJMR_WHEEL");
    Play("RJMR_WHEEL");
    ASSERT_TRUE(Run([this] { return Seen("slot bonus feature code=RJMR_DUEL"); }));
    Start("RJMR_DUEL");
    Play("RJMR_DUEL");
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }));
    const std::vector<int> order = Order({
        "slot bonus feature code=RJMR_WHEEL index=0 left=1",
        "bonus data kind=luck",
        "popup open kind=bonus code=RJMR_WHEEL",
        "bonus close",
        "bonus back",
        "slot bonus feature code=RJMR_DUEL index=1 left=0",
        "bonus data kind=luck",
        "popup open kind=bonus code=RJMR_DUEL",
        "bonus close",
        "bonus back",
        "slot idle",
    });
    for (size_t i = 0; i < order.size(); ++i) EXPECT_GE(order[i], 0) << i;
    EXPECT_EQ(Count("slot idle"), 1u);
    EXPECT_EQ(Count("slot step row=bonus-symbols"), 2u);
    EXPECT_EQ(test_support::FeatureRequestsOf(server, "meta/"), 2u);
    EXPECT_EQ(test_support::FeatureRequestsOf(server, "close/"), 2u);
    // Each data request went out after the previous bonus was back.
    const auto requests = server.Requests();
    std::vector<std::string> sessions;
    for (const auto& r : requests)
        if (r.path.rfind(test_support::kFeaturePlay + std::string("meta/"), 0) == 0)
            sessions.push_back(r.path);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_NE(sessions[0], sessions[1]);
}

TEST_F(Rajmora, ACodeWithoutItsPopupStillReachesTheLoaderOrTheSequenceGoesOn) {
    struct Case {
        const char* name;
        bool listed;  // the loader has an entry for the code
        size_t closes;
    };
    const Case cases[] = {{"listed: claimed", true, 2}, {"not listed: goes on", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        server.ClearRequests();
        auto& popups = controller->bonusWinPopupList;
        popups.erase(std::remove_if(popups.begin(), popups.end(),
                                    [](const auto& e) { return e.bonusGameCode == "RJMR_PICK"; }),
                     popups.end());
        auto& entries = BonusGameLoader::Instance()->bonusGameList;
        if (!c.listed)
            entries.erase(
                std::remove_if(entries.begin(), entries.end(),
                               [](const auto& e) { return e.bonusGameCode == "RJMR_PICK"; }),
                entries.end());
        SpinWith({"RJMR_WHEEL", "RJMR_PICK"});
        Start("RJMR_WHEEL");
        Play("RJMR_WHEEL");
        ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 60));
        EXPECT_TRUE(Seen("slot bonus feature code=RJMR_PICK"));
        EXPECT_EQ(test_support::FeatureRequestsOf(server, "close/"), c.closes);
        EXPECT_EQ(Count("slot idle"), 1u);
    }
}

}  // namespace
