#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Image;
}

namespace client {

// The chances (or lives) of a round: counted down to none and never below. A game shows the
// count in its UpdateUI and stages a loss in OnLose; icons, where it has them, show each
// chance live or lost.
class ChanceCounter : public engine::Behaviour {
  public:
    int maxCount = 3;
    int count = 0;
    // Cleared by the loss that reaches none; a restart sets it again.
    bool hasChance = true;
    // Icon i stands for chance i + 1.
    std::vector<engine::Ref<engine::Image>> icons;
    std::string liveSprite, lostSprite;

    // A fresh round of `chances`.
    void Restart(int chances);
    // Takes `by` chances; at none the count stays at 0 and hasChance clears.
    void Decrease(int by);
    // The icon of chance `number` (from 1) shows lostSprite; a number past the icons marks
    // nothing.
    void MarkLost(int number);
    // Every icon shows liveSprite.
    void MarkAllLive();
    virtual void UpdateUI() {}

  protected:
    // Before a loss is counted, with the count it takes from.
    virtual void OnLose(int) {}
};

}  // namespace client
