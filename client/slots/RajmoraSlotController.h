#pragma once

#include <string>
#include <vector>

#include "client/slots/SlotController.h"

namespace client {

class SlotGameBonusPopup;

// Rajmora's several bonus games from one spin: the base controller collects the spin's bonus
// features, and this one takes them in turn, each with its own highlight, data request and
// pop-up, the next only after the previous bonus has returned.
class RajmoraSlotController : public SlotController {
  public:
    struct SlotGameBonusPopupData {
        std::string bonusGameCode;
        engine::Ref<SlotGameBonusPopup> bonusWinPopup;
    };
    std::vector<SlotGameBonusPopupData> bonusWinPopupList;

    void ShowWinningBonusSymbols();
    void ShowBonusWinPopup();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine BonusHighlightRoutine();

    engine::RoutineHandle highlight_;
};

}  // namespace client
