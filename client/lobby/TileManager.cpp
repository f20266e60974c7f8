#include "client/lobby/TileManager.h"

#include <algorithm>

namespace client {

bool TileManager::IsPortraitGame(const std::string& gameCode) const {
    return std::find(portraitGamelist.begin(), portraitGamelist.end(), gameCode) !=
           portraitGamelist.end();
}

}  // namespace client
