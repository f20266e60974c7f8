// The spin counters behind the lobby's sweep-token suggestion: counts per currency, the
// target drawn on the first game-token spin, the suggestion due only after leaving a game,
// and the counts carried across a restart on the same store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/compose/CoreServices.h"
#include "client/core/GlobalData.h"
#include "client/core/SpinSessionManagement.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/UIManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "tests/support/ClientTestKit.h"

using namespace client;

namespace {

class SpinCounters : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override { engine::Prefs::Close(); }

    // The services on this test's store, as at an app start.
    void Start() {
        ClientConfig config;
        config.dataDir = dir.path();
        StartCoreServices(config);
        counters = SpinSessionManagement::instance.get();
        ASSERT_NE(counters, nullptr);
    }
    // Spins with game tokens ('g') or sweep tokens ('s'), leaves a game through its home
    // button ('h'), or shows the lobby ('l', which asks); the lobby's answers in order.
    std::vector<bool> Play(const std::string& steps) {
        std::vector<bool> asked;
        for (char step : steps) {
            if (step == 'g' || step == 's') {
                GlobalData::SetSelectedTokenType(step == 's' ? SlotGameTokenType::SWEEP_TOKEN
                                                             : SlotGameTokenType::GAME_TOKEN);
                SlotGameFooterPanel::_OnSpinButtonPressed.Invoke();
            } else if (step == 'h') {
                UIManager::_OnHomeLobbyButtonPressed.Invoke();
            } else if (step == 'l') {
                asked.push_back(counters->IsShowSweepTokenPlaySuggestionPopup());
            }
        }
        return asked;
    }

    engine::Engine engine;
    SpinSessionManagement* counters = nullptr;
    test_support::TempDataDir dir{"spin-counters"};
};

struct Case {
    const char* name;
    const char* steps;
    std::vector<bool> asked;
    int gameTokens, sweepTokens, target;
};

// With a distance of exactly 3 the target is the count of the first game-token spin + 3.
TEST_F(SpinCounters, SequencesOfSpinsLeavesAndLobbyVisits) {
    const Case cases[] = {
        {"no spin, no target", "hl", {false}, 0, 0, -1},
        {"first game spin draws the target", "g", {}, 1, 0, 4},
        {"reached inside the game does nothing yet", "gggggl", {false}, 5, 0, 4},
        {"reached, left and shown once", "gggghll", {true, false}, 4, 0, -1},
        {"left below the target, asked, then reached", "gghlggl", {false, false}, 4, 0, 4},
        {"a sweep spin drops the target", "ggsg", {}, 3, 1, 6},
        {"a sweep spin before the lobby", "ggggshl", {false}, 4, 1, -1},
        {"a new target after the suggestion", "gggghlg", {true}, 5, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        counters->sweepTokenSpinCount = counters->gameTokenSpinCount = 0;
        counters->gameTokenSpinCountTarget = -1;
        counters->isPlayerComesFromBaseGame = false;
        counters->minimumValueForSpinCountTarget = 3;
        counters->maximumValueForSpinCountTarget = 4;
        EXPECT_EQ(Play(c.steps), c.asked);
        EXPECT_EQ(counters->gameTokenSpinCount, c.gameTokens);
        EXPECT_EQ(counters->sweepTokenSpinCount, c.sweepTokens);
        EXPECT_EQ(counters->gameTokenSpinCountTarget, c.target);
        EXPECT_EQ(engine::Prefs::GetInt(SpinSessionManagement::gameTokenSpinCountTargetString, -1),
                  c.target);
    }
}

TEST_F(SpinCounters, TheTargetIsOneHundredToOneHundredFortyNineSpinsAheadAndNeverMoves) {
    for (int i = 0; i < 50; ++i) {
        counters->ClearData();
        Play("g");
        const int distance = counters->gameTokenSpinCountTarget - counters->gameTokenSpinCount;
        EXPECT_GE(distance, 100);
        EXPECT_LE(distance, 149);
    }
    const int target = counters->gameTokenSpinCountTarget;
    Play("ggg");
    EXPECT_EQ(counters->gameTokenSpinCountTarget, target);
}

TEST_F(SpinCounters, CountsAndTargetContinueAfterARestartOnTheSameStore) {
    engine::TranscriptCapture capture;
    counters->minimumValueForSpinCountTarget = 2;
    counters->maximumValueForSpinCountTarget = 3;
    Play("gs");
    Play("g");
    const std::vector<std::string> lines = engine::Transcript::TakeCaptured();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("spin count currency=GAME_TOKEN gameTokens=2 sweepTokens=1 target=4"),
              std::string::npos)
        << lines[2];

    engine::Prefs::Close();
    engine::Destroy(counters->gameObject());
    engine.Step(0.016);
    Start();
    EXPECT_EQ(counters->gameTokenSpinCount, 2);
    EXPECT_EQ(counters->sweepTokenSpinCount, 1);
    EXPECT_EQ(counters->gameTokenSpinCountTarget, 4);
    EXPECT_EQ(Play("gghl"), std::vector<bool>{true});
    EXPECT_EQ(Play("hl"), std::vector<bool>{false});  // already shown
    EXPECT_EQ(counters->gameTokenSpinCount, 4);
}

}  // namespace
