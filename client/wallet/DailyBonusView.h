#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/wallet/BonusRecords.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace client {

// The claim both bonus screens post: logged, `claimBtn` made not interactable and the repeat
// named "RecallAPIBonusClaim" on `view`.
engine::Task<std::optional<DailyBonusModule::DailyBonusClaim::Response>> PostBonusClaim(
    ApiView& view, engine::Button* claimBtn, const std::string& body, OnWebReqMessage onMessage);

// The lobby's daily login bonus: the details behind the daily bonus button, its panel with
// the two rewards, and the claim that streams coins to the header.
class DailyBonusView : public ApiView {
  public:
    static inline engine::Ref<DailyBonusView> instance;

    bool isClaimedActive = false;
    bool isBonusBtnClicked = false;
    engine::Ref<engine::GameObject> dailyBonusParent, baseBonus;
    engine::Ref<engine::Text> sweepTokens, gameTokens;
    engine::Ref<engine::GameObject> sweepTokenIcon, gameTokenIcon;
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Text> headerSweepToken, headerGameToken;
    engine::Ref<engine::GameObject> btn_DailyBonus, btn_SpecialOffer, inviteCodeBtn;
    engine::Ref<engine::Image> parentImg;
    std::vector<std::string> footerImg;

    void On_BtndailyBonusClicked(engine::Button* button);
    void On_BtnBonusClaimed();
    void On_BtnCloseClicked(engine::GameObject* panel);
    void OnBonusDetails() {}
    void ChangeFooterImg();
    static std::string CreateJsonString();

    void RecallAPI() { StartRoutine(TryToGetResponse()); }
    void RecallAPIBonusClaim() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;
    void OnRemap(const engine::RefRemap& remap) override;

  private:
    engine::Routine TryToGetResponse();
    engine::Routine TryToGetResponseBonusClaim();
    OnWebReqMessage OnWebReqMessage();
    void FinalResponseFromServer(const DailyBonusModule::DailyBonusDetails::Response& res);
    void FinalResponseFromServer(const DailyBonusModule::DailyBonusClaim::Response& res);
    void ErrorHandlingPopUp(int64_t code);
    void HideDailyBonusButton();
    void OpenPanel(const DailyBonusModule::DailyBonusDetails::Response& res);
};

}  // namespace client
