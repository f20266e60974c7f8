// Hornstead's wild multipliers against the local game server: the bonus chain in the
// background of the win lines, the multiplier symbols in reel order, the multiplied win's
// pop-up, the busy overlay only while the close is late, and the spins that start nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "client/core/ApiLoader.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/DialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/slots/HornsteadSlotController.h"
#include "devserver/SlotMath.h"
#include "tests/support/SlotTestKit.h"

using namespace client;
using test_support::Grid;

namespace {

// The middle row wins with M1 across the reels; WILDMULTIPLIER stands on the reels named.
Grid MiddleRowWin(std::vector<int> multiplierReels) {
    Grid grid = {{"L1", "M1", "L2"},
                 {"L3", "M1", "L4"},
                 {"L2", "M1", "L1"},
                 {"L4", "M1", "L3"},
                 {"L1", "M1", "L2"}};
    for (int reel : multiplierReels) grid[size_t(reel)][1] = "WILDMULTIPLIER";
    return grid;
}

std::string Options(const std::vector<double>& multipliers) {
    std::string list;
    for (size_t i = 0; i < multipliers.size(); ++i) {
        list += std::string(i ? "," : "") + R"({"code":"o)" + std::to_string(i) +
                R"(","title":"Option","rewardType":"TOKENS","tokens":1,"multiplier":)" +
                nlohmann::json(multipliers[i]).dump() + "}";
    }
    return R"({"featureOptions":[)" + list + "]}";
}

class Hornstead : public test_support::SlotSceneTest {
  protected:
    void SetUp() override {
        SlotSceneTest::SetUp();
        OpenGame(test_support::kHornsteadId, "HRNS");
        controller = dynamic_cast<HornsteadSlotController*>(SlotController::instance.get());
        ASSERT_NE(controller, nullptr);
    }
    // Spins the grid; once the result is in, the feature options answer these multipliers
    // and the close waits closeDelayMs of real time.
    void SpinWith(const Grid& grid, const std::vector<double>& multipliers, int closeDelayMs = 0,
                  bool forceBonus = false) {
        devserver::ForcedSpin forced;
        forced.grid = grid;
        forced.bonus = forceBonus;
        if (forceBonus) forced.bonusCodes = {"WILD_MULTIPLIER"};
        server.ForceSpin("HRNS", forced);
        ASSERT_TRUE(Spin());
        ASSERT_TRUE(Run([this] { return Seen("slot result"); }));
        const std::string session = GlobalData::gameFeaturePlaySessionId;
        if (session.empty()) return;
        server.Script(test_support::kFeaturePlay + std::string("action/") + session,
                      {200, Options(multipliers)});
        if (closeDelayMs > 0)
            server.Script(test_support::kFeaturePlay + std::string("close/") + session,
                          devserver::ScriptedAnswer::Delayed(closeDelayMs));
    }

    HornsteadSlotController* controller = nullptr;
};

TEST_F(Hornstead, TwoMultipliersShowInReelOrderThenTurnWildAndTheWinIsTheClosesTotal) {
    bool overlayAtPostHook = true;
    const int listener = engine::Transcript::AddListener([&](const std::string& line) {
        if (line.find("slot step row=post-result") != std::string::npos)
            overlayAtPostHook = ApiLoader::IsShown();
    });
    SpinWith(MiddleRowWin({1, 3}), {2, 3});
    ASSERT_TRUE(Run([this] { return Seen("popup open kind=multiplier"); }));
    engine::Transcript::RemoveListener(listener);
    ASSERT_TRUE(controller->closeBonusGameResponse.has_value());
    const std::string win = GlobalUtils::F2(controller->closeBonusGameResponse->totalWin);
    EXPECT_TRUE(Seen(R"(slot multiplier symbols="WILDMULTIPLIER_2X,WILDMULTIPLIER_3X" )"
                     "multiplier=5 win=" +
                     win))
        << testing::PrintToString(Matching("slot multiplier"));
    EXPECT_TRUE(Seen("popup open kind=multiplier amount=" + win + " multiplier=5"));
    EXPECT_FALSE(overlayAtPostHook);  // the close was in before the sequence got there
    EXPECT_EQ(CellCode(1, 1), "WILD");
    EXPECT_EQ(CellCode(3, 1), "WILD");
    // The multiplier pictures stay.
    EXPECT_EQ(SlotIconSetter::Instance->reelData[1].symbolVisible[1]->normalIcon,
              "WILDMULTIPLIER_2X");
    EXPECT_EQ(SlotIconSetter::Instance->reelData[3].symbolVisible[1]->blurIcon,
              "WILDMULTIPLIER_3X_blur");
    EXPECT_EQ(FeatureRequests("meta/"), 1u);
    EXPECT_EQ(FeatureRequests("action/"), 1u);
    EXPECT_EQ(FeatureRequests("close/"), 1u);
    // No bonus symbols and no bonus pop-up in this spin's sequence.
    EXPECT_FALSE(Seen("slot step row=bonus"));
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }));
    EXPECT_EQ(FeatureRequests("close/"), 1u);
}

TEST_F(Hornstead, ALateCloseShowsTheBusyOverlayUntilItArrives) {
    SpinWith(MiddleRowWin({2}), {3}, 1500);
    // Game time runs on while the close is still on its way.
    for (int i = 0; i < 1200 && !Seen("slot step row=post-result"); ++i) engine.Step(1.0 / 60);
    ASSERT_TRUE(Seen("slot step row=post-result"));
    EXPECT_TRUE(controller->isPlayerWaitingForMultiplierAnimation);
    EXPECT_TRUE(ApiLoader::IsShown());
    EXPECT_FALSE(Seen("slot multiplier"));
    ASSERT_TRUE(Run([this] { return Seen("slot multiplier"); }));
    EXPECT_FALSE(ApiLoader::IsShown());
    EXPECT_TRUE(Seen("slot multiplier symbols=WILDMULTIPLIER_3X multiplier=3"));
    EXPECT_FALSE(controller->isPlayerWaitingForMultiplierAnimation);
}

TEST_F(Hornstead, OneMultiplierForTwoSymbolsLeavesTheSecondAsItWas) {
    SpinWith(MiddleRowWin({1, 3}), {2});
    ASSERT_TRUE(Run([this] { return Seen("popup open kind=multiplier"); }));
    EXPECT_TRUE(Seen("slot multiplier symbols=WILDMULTIPLIER_2X multiplier=2"));
    EXPECT_EQ(CellCode(1, 1), "WILD");
    EXPECT_EQ(CellCode(3, 1), "WILDMULTIPLIER");
}

// A multiplier far beyond any the slot knows counts as nothing rather than overflow.
TEST_F(Hornstead, AnAbsurdMultiplierCountsAsNothing) {
    SpinWith(MiddleRowWin({1, 3}), {2, 1e12});
    ASSERT_TRUE(Run([this] { return Seen("popup open kind=multiplier"); }));
    EXPECT_EQ(controller->totalMultiplierValue, 2);
    EXPECT_EQ(CellCode(1, 1), "WILD");
}

TEST_F(Hornstead, SpinsWithoutALineWinOrWithoutASessionSendNoBonusRequest) {
    struct Case {
        const char* name;
        Grid grid;
        bool forceBonus;
        bool dropSession;
    };
    Grid loss = MiddleRowWin({2});
    loss[1][1] = "L4";  // M1, L4: no line
    const Case cases[] = {
        {"a forced session but no line win", loss, true, false},
        {"a line win whose session is gone", MiddleRowWin({2}), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        server.ClearRequests();
        SpinWith(c.grid, {2}, 0, c.forceBonus);
        if (c.dropSession) {
            ASSERT_FALSE(GlobalData::gameFeaturePlaySessionId.empty());
            GlobalData::gameFeaturePlaySessionId.clear();
        }
        // The spin still has its bonus feature: the base game's bonus pop-up, which this
        // slot has no game behind, hands straight back.
        const char* start = "SlotGame/PopupCanvas/BonusPopup/StartButton";
        ASSERT_TRUE(Run([&] { return test_support::Shown(start); }));
        engine::EventSystem::ClickPath(start);
        ASSERT_TRUE(Run([this] { return Seen("slot idle"); }));
        EXPECT_EQ(FeatureRequests(""), 0u);
        EXPECT_FALSE(Seen("popup open kind=multiplier"));
        EXPECT_FALSE(controller->isMultiplierReceived);
    }
}

TEST_F(Hornstead, AChainThatFailsForGoodLeavesTheGameThroughASecondDialog) {
    devserver::ForcedSpin forced;
    forced.grid = MiddleRowWin({2});
    server.ForceSpin("HRNS", forced);
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([this] { return Seen("slot result"); }));
    const std::string meta =
        test_support::kFeaturePlay + std::string("meta/") + GlobalData::gameFeaturePlaySessionId;
    for (int i = 0; i < 4; ++i) server.Script(meta, {500, "{}"});
    ASSERT_TRUE(Run([] { return test_support::DialogText().rfind("OOPS!!", 0) == 0; }));
    EXPECT_EQ(RequestsTo(meta), 4u);  // three repeats
    EXPECT_EQ(FeatureRequests("close/"), 0u);
    auto ok = [] {
        DialogBox* box = CommonUIDialogBox::CurrentBox();
        return box && box->btnOk && engine::EventSystem::ClickObject(box->btnOk->gameObject());
    };
    ASSERT_TRUE(ok());
    ASSERT_TRUE(
        Run([] { return test_support::DialogText() == "OOPS!! Something went sideways!!"; }));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "HRNS");
    ASSERT_TRUE(Run([&] { return ok(); }, 5));
    ASSERT_TRUE(Run([] { return engine::SceneManager::GetActiveScene()->name == "LobbyScene"; }));
}

}  // namespace
