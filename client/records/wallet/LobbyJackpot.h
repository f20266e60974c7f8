#pragma once

#include <string>

#include "engine/Json.h"

namespace client {

// One lobby-wide jackpot of the list; the answer is an array of Response.
struct GetAllLobbyJackpotModule {
    struct Response {
        std::string id, name, code;
        double jackpotInitialValue = 0;
        bool isEnable = false;
        std::string gameTokenType = "GAME_TOKEN";
    };
};

CASINO_RECORD(GetAllLobbyJackpotModule::Response, id, name, code, jackpotInitialValue, isEnable,
              gameTokenType)

// One jackpot by id, with the piggy value the strip shows.
struct FindLobbyJackpotByIdModule {
    struct Response {
        std::string id, code;
        double jackpotInitialValue = 0;
        double piggyTokens = 0;
        bool isEnable = false;
        std::string gameTokenType = "GAME_TOKEN";
    };
};

CASINO_RECORD(FindLobbyJackpotByIdModule::Response, id, code, jackpotInitialValue, piggyTokens,
              isEnable, gameTokenType)

}  // namespace client
