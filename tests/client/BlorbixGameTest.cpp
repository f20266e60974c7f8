// The stand-alone colour-jar game: the sequence lets only the drawn winner complete, taps
// during a turn or after the win do nothing, and the decoys lie around the real amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "client/bonus/games_b/blorbix/BlorbixGame.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"

using namespace client::blorbix;

namespace {

TEST(BlorbixSequence, OnlyTheWinnerHoldsItsFullStepCount) {
    // The winner is an index into the list of aliens built below. With a step count of 1 a loser
    // may not appear in the sequence at all, since its count has to stay under 1.
    const struct {
        int steps;
        int winner;
    } cases[] = {{3, 0}, {3, 2}, {2, 3}, {1, 1}};
    for (const auto& c : cases)
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            // A fixed seed makes a failing draw repeatable. Four rows with 50 seeds each check 200
            // sequences.
            engine::Random::Seed(seed);
            const std::vector<std::pair<AlienTag, int>> aliens = {
                {AlienTag::Yellow, c.steps}, {AlienTag::Blue, c.steps},
                {AlienTag::Pink, c.steps}, {AlienTag::Purpal, c.steps}};
            // The sequence holds one tag per step, so counting a tag tells how far that alien
            // would get if the whole sequence were played.
            const auto taps = BX_GamePlayManager::SetTapIndex(aliens, c.winner);
            for (int i = 0; i < 4; ++i) {
                const auto n = std::count(taps.begin(), taps.end(), aliens[size_t(i)].first);
                if (i == c.winner)
                    EXPECT_EQ(n, c.steps);
                else
                    EXPECT_LT(n, c.steps);  // one step, none at all
            }
        }
}

TEST(BlorbixScene, OnlyTheDrawnWinnerCompletesAndTapsMidTurnAreIgnored) {
    engine::Engine e{engine::EngineOptions{.seed = 3}};
    engine::TranscriptCapture capture;
    RegisterBlorbixScene();
    engine::SceneManager::LoadScene(kBlorbixScene);
    e.RunFor(0.5);
    BX_GamePlayManager* game = BX_GamePlayManager::instance.get();
    ASSERT_NE(game, nullptr);
    // The winner shows the real amount, the others decoys around it.
    for (int i = 0; i < 4; ++i) {
        if (i == game->winIndex) {
            EXPECT_FLOAT_EQ(game->alienTokenData[size_t(i)], game->tokenAmount);
        } else {
            // With a real amount of 10, for example, a decoy may show anything from 5 to 15.
            EXPECT_GE(game->alienTokenData[size_t(i)], 0.5f * game->tokenAmount);
            EXPECT_LE(game->alienTokenData[size_t(i)], 1.5f * game->tokenAmount);
        }
    }
    const std::string button = std::string(kBlorbixScene) + "/Buttons/Button_1";
    int turns = 0;
    // The limit of 20 turns ends the loop even if no alien ever completes, and the assertion after
    // it then reports the missing win.
    while (!game->won && turns < 20) {
        ASSERT_TRUE(engine::EventSystem::ClickPath(button));
        e.RunFor(1);
        // One second in, the turn is still running. The count is read here so that the second
        // click can be shown to leave it alone.
        const int taken = game->currentTapCount;
        ASSERT_TRUE(engine::EventSystem::ClickPath(button));  // mid-turn: nothing
        EXPECT_EQ(game->currentTapCount, taken);
        // Together with the second above, a turn gets 9.5 seconds, enough for the next click to be
        // accepted again.
        e.RunFor(8.5);
        ++turns;
    }
    ASSERT_TRUE(game->won);
    std::map<AlienTag, int> steps;
    for (auto& alien : game->aliens) steps[alien->myTag] = alien->selectedNum;
    // Compares two truths per alien, so it fails both when the winner falls short and when another
    // alien reaches its full star amount.
    for (auto& alien : game->aliens)
        EXPECT_EQ(steps[alien->myTag] >= alien->maxStarAmount, alien->myTag == game->winTag);
    const auto lines = capture.Take();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) {
                                return l.find(std::string("blorbix win tag=") +
                                              TagName(game->winTag)) != std::string::npos;
                            }),
              1);
    // After the win taps do nothing.
    const int taken = game->currentTapCount;
    engine::EventSystem::ClickPath(button);
    // Gives a wrongly accepted tap time to show in the count.
    e.RunFor(9);
    EXPECT_EQ(game->currentTapCount, taken);
}

}  // namespace
