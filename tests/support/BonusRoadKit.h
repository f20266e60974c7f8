#pragma once

// A bonus game played from its slot against the in-process devserver: the slot's scene as
// the slot tests open it, then a spin that opens the bonus with its start pressed.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "tests/support/SlotTestKit.h"

namespace test_support {

class BonusRoad : public SlotSceneTest {
  protected:
    static constexpr const char* kStartButton = "SlotGame/PopupCanvas/BonusPopup/StartButton";
    static constexpr const char* kTransition = "SlotGame/BonusGameLoader/BonusTransition(Clone)";

    // Signed in, the slot's scene loaded and idle, its bonus loader and view in place.
    void OpenSlot(const char* gameId, const char* code) {
        OpenGame(gameId, code);
        ASSERT_NE(client::BonusGameLoader::Instance(), nullptr);
        ASSERT_NE(client::LuckBasedView::instance.get(), nullptr);
    }
    // A spin that opens the slot's bonus and its start pressed: the bonus object as soon as
    // the loader has made it, or nullptr.
    engine::GameObject* SpinUntilTheBonusIsMade(const std::string& code) {
        devserver::ForcedSpin forced;
        forced.bonus = true;
        server.ForceSpin(code, forced);
        if (!Spin()) return nullptr;
        if (!Run([] { return Shown(kStartButton); }, 60)) return nullptr;
        if (!engine::EventSystem::ClickPath(kStartButton)) return nullptr;
        client::BonusGameLoader* loader = client::BonusGameLoader::Instance();
        if (!Run([loader] { return loader->bonusGameGo.get() != nullptr; }, 20)) return nullptr;
        return loader->bonusGameGo.get();
    }
    // The same with the transition gone.
    engine::GameObject* SpinIntoTheBonus(const std::string& code) {
        if (!SpinUntilTheBonusIsMade(code)) return nullptr;
        client::BonusGameLoader* loader = client::BonusGameLoader::Instance();
        if (!Run([] { return !engine::GameObject::FindInScenes(kTransition); }, 10)) return nullptr;
        engine.RunFor(0.1);
        return loader->bonusGameGo.get();
    }
    // Where every road starts: the slot open, its round forced when `forced` is given, a spin
    // into the bonus, the bonus's kit and the server's options there.
    struct RoadStart {
        engine::GameObject* bonus = nullptr;
        std::string session;
        client::BonusKit* kit = nullptr;
    };
    void EnterTheBonus(const char* gameId, const char* code, const std::string& forced,
                       RoadStart& start) {
        OpenSlot(gameId, code);
        if (!forced.empty()) ASSERT_EQ(server.ForceBonusJson(forced), "");
        start.bonus = SpinIntoTheBonus(code);
        ASSERT_NE(start.bonus, nullptr);
        start.session = client::GlobalData::gameFeaturePlaySessionId;
        start.kit = start.bonus->GetComponent<client::BonusKit>();
        ASSERT_NE(start.kit, nullptr);
        ASSERT_FALSE(client::Classes::instance->luckBasedFeatureOptionRes.featureOptions.empty());
    }
    // Targets 1 .. count in an order fixed by the seed.
    static std::vector<int> TapOrder(int count, unsigned seed) {
        std::vector<int> order;
        for (int i = 1; i <= count; ++i) order.push_back(i);
        std::mt19937 gen(seed);
        std::shuffle(order.begin(), order.end(), gen);
        return order;
    }
    bool Click(engine::GameObject* bonus, const std::string& path) {
        return engine::EventSystem::ClickPath(bonus->Path() + "/" + path);
    }
    // The kit pop-up's collect once it shows; what the kit revealed is kept first, since the
    // game ends with the collect.
    void CollectPopup(engine::GameObject* bonus) {
        const std::string collect = bonus->Path() + "/FinishPopup/CollectButton";
        ASSERT_TRUE(Run([&] { return Shown(collect); }, 30));
        Remember(bonus);
        EXPECT_TRUE(engine::EventSystem::ClickPath(collect));
    }
    void Remember(engine::GameObject* bonus) {
        auto* kit = bonus->GetComponent<client::BonusKit>();
        revealedCents = std::llround(kit->revealedTotal() * 100);
        revealed = kit->revealed();
    }
    // After the collect: back once, the slot's sequence going on once, one request of each
    // kind for the session, and the balances the close wrote back are the server's.
    // A skill game names its own request kinds ("action/options/all/").
    void ExpectOneRoundBack(const std::string& session,
                            std::vector<std::string> kinds = {"meta/", "action/", "close/"}) {
        ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 30));
        ASSERT_TRUE(Run([this] { return Index("slot idle", Index("bonus back")) >= 0; }, 30));
        EXPECT_EQ(Index("slot idle"), Index("slot idle", Index("bonus back")));
        EXPECT_EQ(Count("bonus back"), 1u);
        for (const std::string& kind : kinds)
            EXPECT_EQ(RequestsTo(kFeaturePlay + kind + session), 1u) << kind;
        const auto player = server.FindPlayer(devserver::kDemoEmail);
        ASSERT_TRUE(player.has_value());
        const auto& closed = client::Classes::instance->closeBonusGameRes;
        EXPECT_EQ(std::llround(client::GlobalData::GameToken() * 100),
                  player->current.gameTokenCents);
        EXPECT_EQ(std::llround(closed.token.gameTokens * 100), player->current.gameTokenCents);
        EXPECT_EQ(client::BonusGameLoader::Instance()->bonusGameGo.get(), nullptr);
    }

    // The server's figure for the round, in cents: a skill game's viewed option, after one
    // option request and one result; else the luck total.
    int64_t ServersFigureCents(bool skill) {
        const auto& store = *client::Classes::instance;
        if (!skill)
            return std::llround(store.luckBasedFeatureOptionRes.featureOptions.at(0).tokens * 100);
        EXPECT_EQ(FeatureRequests("action/option/value"), 1u);
        EXPECT_EQ(Count("bonus result"), 1u);
        const auto& view = store.skillBasedFeatureOptionViewRes.featureOptions;
        EXPECT_FALSE(view.empty());
        return view.empty() ? -1 : std::llround(view.front().tokens * 100);
    }
    // After the collect's taps: back once, one close and one close request for the session,
    // the balances the server's, the bonus gone.
    void ExpectBackOnceAfterTheCollect(const std::string& session) {
        ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 20));
        engine.RunFor(2);
        EXPECT_EQ(Count("bonus back"), 1u);
        EXPECT_EQ(Count("bonus close"), 1u);
        EXPECT_EQ(RequestsTo(std::string(kFeaturePlay) + "close/" + session), 1u);
        const auto player = server.FindPlayer(devserver::kDemoEmail);
        ASSERT_TRUE(player.has_value());
        EXPECT_EQ(std::llround(client::GlobalData::GameToken() * 100),
                  player->current.gameTokenCents);
        EXPECT_EQ(client::BonusGameLoader::Instance()->bonusGameGo.get(), nullptr);
    }

    int64_t revealedCents = -1;
    int revealed = -1;
};

// A road table's test names: each case's name with every other character than a letter or
// digit made '_'.
struct RoadCaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

}  // namespace test_support
