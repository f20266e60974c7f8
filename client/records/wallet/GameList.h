#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/Json.h"

namespace client {

// Slot and fish games the server offers to this lobby; the answer is an array of Response.
struct GameList {
    // Each game is a lobby tile: a longer list is refused rather than built.
    static constexpr size_t kMaxGames = 500;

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
