#pragma once

#include <string>
#include <vector>

#include "client/lobby/TileInfoPanel.h"
#include "client/lobby/TileInfoSO.h"
#include "engine/GameObject.h"

namespace client {

// The lobby's flat tile builder, and the single instance that holds what every lobby needs:
// the information panel and texts, the rotate-your-device prompt of portrait launches and
// the list of portrait games. Without a tile parent it builds nothing.
class TileManager : public engine::Behaviour {
  public:
    static inline engine::Ref<TileManager> Instance;

    engine::Ref<engine::GameObject> tileTemplate;
    engine::Ref<engine::GameObject> parentTiles;
    TileInfoSO tileData;
    engine::Ref<TileInfoPanel> tileInfoPanel;
    engine::Ref<engine::GameObject> changeOrientationPanel;
    engine::Ref<engine::GameObject> changeOrientationImage;
    std::vector<std::string> portraitGamelist = {"PLOV", "DWQ", "ZNLU"};

    bool IsPortraitGame(const std::string& gameCode) const;

  protected:
    void Awake() override { Instance = this; }
    void Start() override;
};

}  // namespace client
