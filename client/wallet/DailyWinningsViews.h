#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

// The statistics tab's figure of today's winnings, with the share button once there is
// something to share. Never touches the busy overlay.
class GetDailyWinningslView : public ApiView {
  public:
    static inline engine::Ref<GetDailyWinningslView> instance;

    engine::Ref<engine::Text> txtDailyWinValue;
    engine::Ref<engine::Button> shareButtonObject;

    void GetDailyWinnings() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { GetDailyWinnings(); }
    void SetDailyWinningTokenValue(double total);
    void OnShareButtonTap();

    // "Your Daily Winnings is <color=yellow>12.75</color> Tokens"
    static std::string WinningsText(double total);

  protected:
    void Awake() override;
    void OnDisable() override { SetDailyWinningTokenValue(0); }

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
};

// The statistics tab's referral level: the level with the referrals and recharges needed
// and made, dimmed with "00" when the player has no level bonus.
class GetReferralLevelBonusDetailsView : public ApiView {
  public:
    static inline engine::Ref<GetReferralLevelBonusDetailsView> instance;

    engine::Ref<engine::Text> txt_CurrentLevel, txt_RequiredRefferal, txt_AchivedRefferal,
        txt_RequiredRecharge, txt_AchievedRecharge;
    engine::Ref<engine::GameObject> playerProfileTab, statesticsTab;
    engine::Ref<engine::CanvasGroup> refLevelCanvasGrp;

    void Btn_GetRerralLevelBonus();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
};

}  // namespace client
