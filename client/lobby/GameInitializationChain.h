#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/core/ApiLoader.h"
#include "client/core/ApiView.h"
#include "client/core/ConstantMessages.h"
#include "client/core/SlotGameTokenType.h"
#include "client/core/WebRequest.h"
#include "client/lobby/GameLaunch.h"
#include "engine/Log.h"

namespace client {

// What every game's initialisation chain shares: the launch's game and currency, a retry
// budget fresh for every launch, the steps' message callback and the two ways a launch fails.
// `Self` names its object (kChainName), says what failed in the lobby's words (kWhat) and
// starts its first step.
template <class Self>
class GameInitializationChain : public ApiView {
  public:
    static inline engine::Ref<Self> instance;

    std::string gameId;
    SlotGameTokenType slotGameTokenType = SlotGameTokenType::GAME_TOKEN;

    // containsJackPot is not read: the game's own data decide.
    void CallInitializationAPIs(const std::string& id, bool, const std::string& tokenType) {
        gameId = id;
        slotGameTokenType = ParseSlotGameTokenType(tokenType);
        // A fresh budget per launch: retries of an earlier launch never count against this one.
        count = 0;
        FirstStep();
    }

    // The chain's entry for the lobby's launch: made in the launching scene on first use.
    static void Launch(const std::string& gameId, bool containsJackPot,
                       const std::string& slotGameTokenType) {
        if (!instance) engine::GameObject::Create(Self::kChainName)->template AddComponent<Self>();
        instance->CallInitializationAPIs(gameId, containsJackPot, slotGameTokenType);
    }

  protected:
    virtual void FirstStep() = 0;

    // The message callback of a step: the answer logged and its success kept; a failure of a
    // required step goes to onError, an optional step's only clears the flag.
    OnWebReqMessage StepCallback(std::function<void(int64_t)> onError, bool optionalStep,
                                 bool logOutcome) {
        answered_ = false;
        return [this, onError = std::move(onError), optionalStep, logOutcome](
                   const std::string& text, bool success, const WebExchange* request) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
            if (logOutcome)
                engine::Log::Debug(std::string("===========value") + (success ? "True" : "False"));
            answered_ = true;
            isResponseSuccess = success;
            if (success || optionalStep) return;
            onError(request ? request->status() : 1);
        };
    }

    // A failed request: repeated while the budget lasts, else the launch ends.
    void FailStep(int64_t code) {
        if (!RetryOrShowFixedDialog(code))
            GameLaunch::Fail(std::string(Self::kWhat) + " could not be initialised (status " +
                             std::to_string(code) + ")");
    }

    // A reply that cannot be used: dialog, overlay hidden, the lobby usable again. A repeat
    // would only bring the same reply again.
    void FailUnusable(const std::string& why) {
        count = 0;
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowDialog(ConstantMessages::TitleOopsMsg, ConstantMessages::ErrorCode500Msg);
        GameLaunch::Fail(std::string(Self::kWhat) + "'s data cannot be used: " + why);
    }

    // Whether the running step's answer reached its callback.
    bool answered_ = false;
};

}  // namespace client
