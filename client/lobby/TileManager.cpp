/*
 * Builds the lobby's flat row of game tiles once, at start, from the slot and keno lists held by
 * Classes, and answers whether a game is portrait. The fields are gathered first and the tiles
 * created afterwards in that order.
 */
#include "client/lobby/TileManager.h"

#include <algorithm>

#include "client/core/Classes.h"
#include "client/lobby/GameTiles.h"
#include "client/lobby/PreloadAddressables.h"

namespace client {

bool TileManager::IsPortraitGame(const std::string& gameCode) const {
    return std::find(portraitGamelist.begin(), portraitGamelist.end(), gameCode) !=
           portraitGamelist.end();
}

void TileManager::Start() {
    if (!parentTiles || !Classes::instance) return;
    const auto& slots = Classes::instance->gameListRes;
    const auto& kenos = Classes::instance->getKenoGameListModuleRes;
    std::vector<GameTileFields> tiles;
    // Two passes put playable games of both kinds ahead of the rest. With slots A (playable) and B
    // (not) and a playable keno K, the order is A, K, B.
    for (bool playable : {true, false}) {
        for (const auto& game : slots)
            if (game.playable == playable) tiles.push_back(SlotTileFields(game, portraitGamelist));
        for (const auto& game : kenos)
            if (game.playable == playable) tiles.push_back(KenoTileFields(game, portraitGamelist));
    }
    for (const GameTileFields& fields : tiles)
        if (PreloadAddressables* tile =
                CreateGameTile(tileTemplate.get(), parentTiles.get(), fields))
            RandomiseDecoration(tile->gameObject());
}

}  // namespace client
