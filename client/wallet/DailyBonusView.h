#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/records/wallet/BonusRecords.h"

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

// What the lobby's and the browser build's daily bonus screens share: the details request,
// the claim's failures and its answer.
class DailyBonusBase : public ApiView {
  public:
    bool isClaimedActive = false;
    engine::Ref<engine::GameObject> dailyBonusParent, gameTokenIcon;
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Text> sweepTokens, gameTokens, headerSweepToken, headerGameToken;

  protected:
    engine::Task<std::optional<DailyBonusModule::DailyBonusDetails::Response>> PostDetails();
    // After a claim without a definite answer: the details say whether it is still offered.
    engine::Task<void> ReadDetailsAgain();
    OnWebReqMessage OnWebReqMessage();
    virtual void ErrorHandlingPopUp(int64_t code) = 0;
    // The 404 of a claim: the panel closes on the server's message.
    void ClaimNotFound();
    static void EmitDetails(const DailyBonusModule::DailyBonusDetails::Response& res);
    static bool Offered(const DailyBonusModule::DailyBonusDetails::Response& res);
    // Opens the panel on the two rewards; `sweepTokenIcon` shows only on the iOS selection.
    void OpenRewards(const DailyBonusModule::DailyBonusDetails::Response& res,
                     engine::GameObject* sweepTokenIcon);
    // Hides the loader and keeps the answer.
    void TakeClaimAnswer(const DailyBonusModule::DailyBonusClaim::Response& res);
    // The bonus was closed on the server side before the claim.
    void ShowParentClosed(const DailyBonusModule::DailyBonusClaim::Response& res);
    static void EmitClaim(const BonusTokens& token);
    static void CreditBonus(const BonusTokens& token);
};

// The lobby's daily login bonus: the details behind the daily bonus button, its panel with
// the two rewards, and the claim that streams coins to the header.
class DailyBonusView : public DailyBonusBase {
  public:
    static inline engine::Ref<DailyBonusView> instance;

    bool isBonusBtnClicked = false;
    engine::Ref<engine::GameObject> baseBonus;
    engine::Ref<engine::GameObject> sweepTokenIcon;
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

  private:
    engine::Routine TryToGetResponse();
    engine::Routine TryToGetResponseBonusClaim();
    void FinalResponseFromServer(const DailyBonusModule::DailyBonusDetails::Response& res);
    void FinalResponseFromServer(const DailyBonusModule::DailyBonusClaim::Response& res);
    void ErrorHandlingPopUp(int64_t code) override;
    void HideDailyBonusButton();
    void OpenPanel(const DailyBonusModule::DailyBonusDetails::Response& res);
};

}  // namespace client
