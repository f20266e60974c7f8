/*
 * Runs the real bonus loader against an in-process server while the test supplies the game's data.
 * SetUp starts the server, the client services and the loader; Open then fills the store, scripts
 * the close reply and waits for the game object. A test plays through Kit, Game and Tap, and calls
 * Leave before opening another round. These helpers look the game object up through the loader on
 * each call, so they give null or false once it is gone.
 */
#pragma once

// A bonus game opened by the bonus loader from data put into the response store by hand,
// its close answered on loopback by a scripted reply.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"
#include "tests/support/ClientTestKit.h"

namespace test_support {

// Rounds instead of truncating, because an amount such as 0.29 times 100 can fall just under 29 in
// binary.
inline int64_t Cents(double amount) {
    return std::llround(amount * 100);
}

// The amount of every "bonus reveal" line, in order, in cents.
inline std::vector<int64_t> RevealedCents(const std::vector<std::string>& lines) {
    std::vector<int64_t> out;
    // The amount is the single capture group; lines that do not match add nothing to the result.
    const std::regex re("bonus reveal index=\\d+ amount=([0-9.]+)");
    std::smatch m;
    for (const auto& line : lines)
        if (std::regex_search(line, m, re)) out.push_back(Cents(std::stod(m[1])));
    return out;
}

// std::to_string writes six decimals, so 812.5 is sent as 812.500000, which is still a valid JSON
// number.
inline std::string CloseAnswer(double win, double gameTokens, double sweepTokens) {
    return R"({"freeSpin":0,"totalWin":)" + std::to_string(win) + R"(,"token":{"gameTokens":)" +
           std::to_string(gameTokens) + R"(,"sweepTokens":)" + std::to_string(sweepTokens) +
           R"(},"bigWin":0,"megaWin":0})";
}

class BonusOnLoader : public ::testing::Test, protected TranscriptLog {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 11;
        server.Start(options);
        ResetClientState();
        StartClientServices(server);
        engine::GameObject::Create("BonusApi")->AddComponent<client::LuckBasedView>();
        loader =
            engine::GameObject::Create("BonusGameLoader")->AddComponent<client::BonusGameLoader>();
        // Started last, after the services and the loader are in place.
        capture = std::make_unique<engine::TranscriptCapture>();
    }
    void TearDown() override {
        // Ended here by hand, before Prefs closes, rather than later when the members are
        // destroyed.
        capture.reset();
        engine::Prefs::Close();
    }

    // A new bonus session of the template, with every option's tokens (the first carries
    // the total), then the loader's way in. closeWin < 0 closes with the first option.
    engine::GameObject* Open(const std::string& templateName, int chances,
                             std::vector<double> tokens, double closeWin = -1) {
        // An unknown template gives nullptr before the store, the loader or the server has been
        // touched.
        if (!engine::Resources::Has(templateName)) return nullptr;
        loader->bonusGameList = {{"TEST_BONUS", templateName, client::BONUS_TYPE::LUCK_BASED, ""}};
        // A fresh id for each call, play-1 then play-2, gives each round its own close path, so
        // CloseRequests counts the current round alone.
        client::GlobalData::gameFeaturePlaySessionId = "play-" + std::to_string(++sessions);
        closePath =
            "engine/v1/game/feature/play/close/" + client::GlobalData::gameFeaturePlaySessionId;
        auto* store = client::Classes::instance.get();
        store->luckBasedGameInfoRes.sessionCounter = chances;
        // The store outlives a round, so options left from the previous one must go first.
        store->luckBasedFeatureOptionRes.featureOptions.clear();
        for (double t : tokens) {
            store->luckBasedFeatureOptionRes.featureOptions.emplace_back();
            store->luckBasedFeatureOptionRes.featureOptions.back().tokens = t;
        }
        const double first = tokens.empty() ? 0 : tokens.front();
        // Scripted before loading so the answer is ready whenever the game closes. With tokens 5
        // and 2 and no closeWin the reply's total is 5; an explicit closeWin of 0 is kept as 0.
        // The two balances are fixed figures.
        server.Script(closePath, {200, CloseAnswer(closeWin < 0 ? first : closeWin, 812.5, 24.75)});
        loader->CURRENT_BONUS_INDEX = 0;
        loader->waitForResponse = false;
        loader->LoadBonusGame(0);
        // The object appears some frames later; if it has not by the limit, the caller gets
        // nullptr.
        if (!engine.RunUntil([this] { return loader->bonusGameGo.get() != nullptr; }, 5))
            return nullptr;
        engine.Step(1.0 / 60);  // the game starts
        return loader->bonusGameGo.get();
    }
    client::BonusKit* Kit() const {
        engine::GameObject* go = loader->bonusGameGo.get();
        return go ? go->GetComponent<client::BonusKit>() : nullptr;
    }
    template <class T>
    T* Game() const {
        engine::GameObject* go = loader->bonusGameGo.get();
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Tap(const std::string& path) {
        engine::GameObject* go = loader->bonusGameGo.get();
        return go && engine::EventSystem::ClickObject(go->Find(path));
    }
    // Back to the base game, the way back over, and a fresh transcript for the next round.
    void Leave() {
        // Waits for the return to be logged and then for the object to go before the transcript is
        // dropped; forgetting earlier could leave this round's lines in the next. A failed wait
        // returns from this method only, so the caller carries on.
        loader->BackToBaseGame(0);
        ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 10));
        ASSERT_TRUE(Run([this] { return loader->bonusGameGo.get() == nullptr; }, 5));
        engine.RunFor(0.5);
        Forget();
    }
    size_t CloseRequests() const { return CountRequests(server, closePath); }
    bool Run(const std::function<bool()>& done, double limit = 10) {
        return engine.RunUntil(done, limit);
    }

    // Declared before the engine, so it is destroyed after it.
    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    client::BonusGameLoader* loader = nullptr;
    int sessions = 0;
    std::string closePath;
    std::unique_ptr<engine::TranscriptCapture> capture;
};

}  // namespace test_support
