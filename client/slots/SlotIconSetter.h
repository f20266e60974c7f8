#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace client {

class ReelScript;
class SymbolScript;
struct SlotDataSO;

// The cells of one reel, split by the window.
struct ReelData {
    std::string reelName;
    std::vector<engine::Ref<SymbolScript>> symbolVisible;     // top row first
    std::vector<engine::Ref<SymbolScript>> symbolNotVisible;  // above and below the window
};

// Fills the reels with random symbols at set-up and places the server's result.
class SlotIconSetter : public engine::Behaviour {
  public:
    // Set as soon as one exists: the controller's set-up, which runs before this object
    // wakes, reaches the catalogue through it.
    static inline engine::Ref<SlotIconSetter> Instance;

    SlotIconSetter() { Instance = this; }

    std::shared_ptr<SlotDataSO> slotDataSO;
    std::vector<ReelData> reelData;  // in reel order
    std::vector<engine::Ref<ReelScript>> slotReels;
    int totalThemeSymbolCount = 0;
    // Scene content: makes the catalogue (and whatever else follows from the game's symbol
    // codes) from the stored game data. A slot scene is built before that data arrives.
    std::function<void(SlotIconSetter&)> symbolContent;

    // Runs symbolContent; the controller's set-up calls it first.
    void LoadSymbolContent();
    void SetRandomSymbolStringInReels();
    void SetRandomIconsOnReels();
    // Places column `index` of the controller's last result into that reel's visible cells.
    void SetReelResult(int index);
    std::vector<std::string> GetRandomSymbolStringListForReel() const;
    std::string GetHeaderGameIcon() const;
};

}  // namespace client
