#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace client {

// The lobby's tile manager, as far as the launch of a portrait game reaches it: the
// rotate-your-device prompt and the list of portrait games.
class TileManager : public engine::Behaviour {
  public:
    static inline engine::Ref<TileManager> Instance;
    engine::Ref<engine::GameObject> changeOrientationPanel;
    engine::Ref<engine::GameObject> changeOrientationImage;
    std::vector<std::string> portraitGamelist = {"PLOV", "DWQ", "ZNLU"};

    bool IsPortraitGame(const std::string& gameCode) const;

  protected:
    void Awake() override { Instance = this; }
    void OnRemap(const engine::RefRemap& remap) override {
        remap.Apply(changeOrientationPanel);
        remap.Apply(changeOrientationImage);
    }
};

}  // namespace client
