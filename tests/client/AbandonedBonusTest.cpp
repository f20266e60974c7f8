// A bonus the player opens and then leaves alone ends by itself, whichever game it is: every
// bonus game of every slot is opened from its slot's pop-up and nothing more is tapped; the
// loader's force close claims the round once on the server and takes the player back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/bonus/frame/BonusLoaderScene.h"
#include "devserver/State.h"
#include "tests/support/BonusRoadKit.h"

namespace {

using test_support::BonusRoad;

struct AbandonedCase {
    std::string name;  // the bonus code
    std::string gameId;
    std::string gameCode;
};

// Every bonus game a slot of the server's list can open.
std::vector<AbandonedCase> EveryBonusGame() {
    std::vector<AbandonedCase> cases;
    for (const devserver::GameInfo& game : devserver::Games())
        for (const auto& entry : client::SlotBonusList(game.code))
            if (!entry.bonusGameTemplate.empty())
                cases.push_back({entry.bonusGameCode, game.id, game.code});
    return cases;
}

class AnAbandonedBonus : public BonusRoad, public ::testing::WithParamInterface<AbandonedCase> {};

// The longest an untouched bonus may stay open: the force close armed when the game opens
// or, once a game's play has started by itself, its play time, then the way back.
constexpr double kLongestAbandonedSeconds = 45 + 120 + 15 + 12;

TEST_P(AnAbandonedBonus, EndsWithOneCloseAndTheWayBack) {
    const AbandonedCase& c = GetParam();
    OpenSlot(c.gameId.c_str(), c.gameCode.c_str());
    devserver::ForcedSpin forced;
    forced.bonus = true;
    forced.bonusCodes = {c.name};
    server.ForceSpin(c.gameCode, forced);
    ASSERT_TRUE(Spin());
    // Royal Jammer has a pop-up per bonus code.
    const std::string start = c.gameCode == "RJMR"
                                  ? "SlotGame/PopupCanvas/BonusPopup_" + c.name + "/StartButton"
                                  : std::string(kStartButton);
    ASSERT_TRUE(Run([&] { return test_support::Shown(start); }, 60));
    ASSERT_TRUE(engine::EventSystem::ClickPath(start));
    client::BonusGameLoader* loader = client::BonusGameLoader::Instance();
    ASSERT_TRUE(Run([loader] { return loader->bonusGameGo.get() != nullptr; }, 20));
    const std::string session = client::GlobalData::gameFeaturePlaySessionId;

    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, kLongestAbandonedSeconds));
    engine.RunFor(5);
    EXPECT_EQ(Count("bonus close"), 1u);
    EXPECT_EQ(Count("bonus back"), 1u);
    EXPECT_EQ(RequestsTo(std::string(test_support::kFeaturePlay) + "close/" + session), 1u);
    EXPECT_EQ(loader->bonusGameGo.get(), nullptr);
    const auto player = server.FindPlayer(devserver::kDemoEmail);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(std::llround(client::GlobalData::GameToken() * 100), player->current.gameTokenCents);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, AnAbandonedBonus, ::testing::ValuesIn(EveryBonusGame()),
                         test_support::RoadCaseName());

}  // namespace
