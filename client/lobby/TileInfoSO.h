#pragma once

#include <string>
#include <vector>

namespace client {

struct TileInfoData {
    std::string gameCode;
    std::string gameInfo;  // the information text of that game
};

// The games' information texts, set in the scene.
struct TileInfoSO {
    std::vector<TileInfoData> tileInfoData;

    // The text of the first record with the code, or the empty text.
    std::string GetInfoByCode(const std::string& gameCode) const {
        for (const TileInfoData& data : tileInfoData)
            if (data.gameCode == gameCode) return data.gameInfo;
        return {};
    }
};

}  // namespace client
