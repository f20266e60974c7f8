#pragma once

#include <cstdint>
#include <string>

#include "client/core/UIView.h"
#include "engine/ui/Text.h"

namespace client {

// A new player's welcome bonus: the amounts of both currencies, and a collect button that
// goes on with the sign-in's game list, once.
class ViewWelComeBonusCanvas : public UIView {
  public:
    static inline engine::Ref<ViewWelComeBonusCanvas> instance;

    engine::Ref<engine::GameObject> gameSweepToken, gameToken, sweepToken;
    engine::Ref<engine::Text> welcomeGTTxt, onlyGameToken, welcomeSTTxt, onlySweepToken;
    std::string totalGameToken, totalSweepToken;
    bool check = false;

    void OnWelComeBonus(int64_t gtNum, int64_t stNum, bool isIosActive);
    void On_CollectBtnClick();

    // 999, 1K, 1.5K, 1.23K, 2.5M.
    static std::string Amount(int64_t amount);

  protected:
    void OnEnable() override { instance = this; }
};

}  // namespace client
