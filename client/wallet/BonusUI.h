#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/records/wallet/BonusRecords.h"
#include "client/wallet/CoinStreamEffect.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace client {

// The lobby's bonus button: fetches the action names and the player's bonus list, then opens
// the list screen.
class BonusController : public ApiView {
  public:
    static inline engine::Ref<BonusController> instance;

    engine::Ref<engine::GameObject> btn_DailyBonus, btn_SpecialOffer, inviteCodeBtn;
    engine::Ref<engine::Image> parentImg;
    std::vector<std::string> footerImg;
    engine::Ref<engine::Transform> sweepTokenTarget, gameTokenTarget;
    engine::Ref<engine::Text> headerGameToken, headerSweepToken;

    void On_BtnBonus();
    void ChangeFooterImg();
    void RecallAPIForBonusListName() { StartRoutine(TryToGetBonusListNameResponse()); }
    void RecallAPI() { StartRoutine(TryToGetBonusListResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetBonusListNameResponse();
    engine::Routine TryToGetBonusListResponse();
    OnWebReqMessage OnWebReqMessage();
    void ErrorHandlingPopUp(int64_t code);
};

// The bonus list screen: a row per bonus with its rewards and claim button, the claim panel,
// and the claim that streams coins to the header (or to the targets SetTarget gave).
class BonusUI : public ApiView {
  public:
    static inline engine::Ref<BonusUI> instance;
    static inline std::string claimBonusAction;
    static constexpr const char* kNoBonusText =
        "uh-oh!!\nThere is currently no bonus; please come back later.";

    engine::Ref<engine::GameObject> bonusList, claimPenal, scrollView, bonusListParent, templateRow;
    engine::Ref<engine::Text> noBonusListText;
    engine::Ref<engine::GameObject> speechBoxObjRect;
    engine::Ref<engine::Text> descriptionText;
    std::string claimImage = "bonus_claim", claimedImage = "bonus_claimed";
    engine::Ref<engine::GameObject> gameTokensObj, sweepTokensObj;
    engine::Ref<engine::Text> gameTokens, sweepTokens, claimTitle, bonusClaimName;
    engine::Ref<engine::Button> claimBtn, mainClamBtu;
    // The stream's coins, spawn points and targets; amountOfCoins 10, sphereRad 0.5.
    CoinStream stream;
    engine::Ref<engine::Text> txtSweepToken, txtGameToken;
    std::function<void()> closePopupAction;
    engine::Ref<engine::Canvas> camRef;

    void SetTarget(engine::Transform* sweepTokenTarget, engine::Transform* gameTokenTarget,
                   engine::Text* txtSweepToken, engine::Text* txtGameToken,
                   std::function<void()> closePopupAction);
    void UpdateBonesList();
    void CreateBonus(const std::vector<BonusListModule::Response>& list);
    void OpenDescription(const std::string& text, float x, float y, float z);
    void OpenClaimPenal();
    void CloseClaimPenal();
    void On_BtnBonusClaimed();
    static std::string CreateJsonString();
    void OnDestroyCloneObj();
    void RecallAPIBonusClaim() { StartRoutine(TryToGetResponseBonusClaim()); }

    // The key a row is named and claimed by.
    static std::string DisplayKey(const std::string& action);
    static bool IsDailyAction(const std::string& action);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine TryToGetResponseBonusClaim();
    void OpenClaimFor(BonusListModule::Response record, engine::GameObject* row,
                      const std::string& rowName);
    void FinalResponseFromServer(const DailyBonusModule::DailyBonusClaim::Response& res);
    void ErrorHandlingPopUp(int64_t code);
    void GreyClaimButton();
    bool closing_ = false;
};

// Registers "CommonScreens/UI_BonusList".
void RegisterBonusList();

}  // namespace client
