#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/records/keno/KenoRecords.h"
#include "client/records/wallet/GameList.h"
#include "engine/GameObject.h"

namespace client {

class PreloadAddressables;

// What a tile builder gives a game tile: from a slot or keno record, or the fish placeholder.
struct GameTileFields {
    std::string objectName, gameID, gameCode, gameName, lobbyCode, gameCategory;
    bool isPublished = false;
    bool isPortraitGame = false;
    bool isPlayable = false;
    std::optional<bool> containsJackPot;  // absent: the tile keeps its own flag
};

// The server's codes and ids go into content addresses, scene names and the chains' URLs:
// only letters, digits, '-' and '_', 1 to 64 of them, are taken.
bool IsPlainId(const std::string& text);

// A game whose code or id is not plain gets a tile but cannot be played.
GameTileFields SlotTileFields(const GameList::Response& game,
                              const std::vector<std::string>& portraitGamelist);
GameTileFields KenoTileFields(const GetKenoGameListModule::Response& game,
                              const std::vector<std::string>& portraitGamelist);
GameTileFields FishPlaceholderFields(const std::vector<std::string>& portraitGamelist);

// Playable games first, then the others, each in the server's order.
template <class Record>
std::vector<const Record*> PlayableFirst(const std::vector<Record>& games) {
    std::vector<const Record*> ordered;
    for (const Record& game : games)
        if (game.playable) ordered.push_back(&game);
    for (const Record& game : games)
        if (!game.playable) ordered.push_back(&game);
    return ordered;
}

// A copy of the tile template under parent, named after the game, with its fields set,
// then active at scale 1 and local position (0, 0, 0). Null without a template.
PreloadAddressables* CreateGameTile(const engine::GameObject* tileTemplate,
                                    engine::GameObject* parent, const GameTileFields& fields);

// The decorative animation's speed, a random value in [0.65, 1], when the tile has one.
void RandomiseDecoration(engine::GameObject* tile);

}  // namespace client
