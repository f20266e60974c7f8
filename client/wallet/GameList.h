#pragma once

#include <optional>
#include <string>

#include "engine/Json.h"

namespace client {

// Slot and fish games the server offers to this lobby; the answer is an array of Response.
struct GameList {
    struct Request {
        std::string lobbyCode;
        std::string code;
    };
    struct Response {
        std::string id, lobbyCode, code, name, gameCategory;
        // Absent and false are told apart: the tile keeps its own flag when absent.
        std::optional<bool> containsJackPot;
        bool playable = false;
        std::string description;
        bool publish = false;
        std::string generalRules, payLineDirection;
    };
};

CASINO_RECORD(GameList::Request, lobbyCode, code)
CASINO_RECORD(GameList::Response, id, lobbyCode, code, name, gameCategory, containsJackPot,
              playable, description, publish, generalRules, payLineDirection)

}  // namespace client
