#pragma once

#include <optional>
#include <string>

#include "client/core/ApiView.h"
#include "client/records/wallet/WithdrawRecords.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Text;
}  // namespace engine

namespace client {

// The lobby's redeem control: when the settings allow a withdraw channel, fetches the
// withdrawable sweep tokens and opens the redeem screen.
class WithdrawAmountView : public ApiView {
  public:
    static inline engine::Ref<WithdrawAmountView> instance;
    // The lobby's redeem icon, handed to the screen's opening.
    engine::Ref<engine::Button> redeemIcon;

    void Btn_WithdrawAmountView();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

// The withdraw request of the redeem screen.
class WithdrawCashView : public ApiView {
  public:
    static inline engine::Ref<WithdrawCashView> instance;
    std::string setPaymentProvider = "SKRILL";
    engine::Ref<engine::InputField> inputAmount, inputTipToken, inputAccountHolderName,
        inputAccountNumber, inputBankName, inputRoutingNumber;

    void OnChoosePaymentMethod(const std::string& str);
    void WithdrawRequest();
    void RecallAPI() { WithdrawRequest(); }
    std::string CreateJsonString() const;

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void FinalResponseFromServer(const WithdrawCashModule::Response& res);
    static engine::Task<void> ReadHistoryAgain();
};

// One row of the withdraw history.
class WithdrawRequestHistoryListItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> txtNo, txtLastUpdatedDate, txtPaymentMethod, txtSweepTokens,
        txtAmount, txtStatus;
    engine::Ref<engine::GameObject> pendingImg, successImg, failedImg;

    void SetData(int srNo, const WithdrawRequestHistoryModule::Response& resObj);
    // Milliseconds since 1970 UTC to whole seconds (a half to the even second), as
    // "MM/dd/yyyy HH:mm:ss"; anything that is not a number is 1970-01-01 00:00:00.
    static std::string UpdatedText(const engine::Json& updatedAt);
};

// The redeem screen's history tab: the player's last 25 requests, newest first.
class WithdrawRequestHistoryView : public ApiView {
  public:
    static inline engine::Ref<WithdrawRequestHistoryView> instance;
    engine::Ref<WithdrawRequestHistoryListItem> listItem;
    engine::Ref<engine::GameObject> content, withdrawHistoryInfo, titleObj;

    void TryToGetResponse() { StartRoutine(Fetch()); }
    void WithdrawRequestHistory() { TryToGetResponse(); }
    void RecallAPI() { TryToGetResponse(); }
    void OnHistoryDelete();
    static std::string CreateJsonString();

  protected:
    void Awake() override;

  private:
    engine::Routine Fetch();
};

// The redeem screen: amount, tip, channel and bank details, the confirm checks, the info
// bubble and the history tab.
class UI_RedeemViewController : public engine::Behaviour {
  public:
    static inline engine::Ref<UI_RedeemViewController> instance;
    float minimumSweepTokenValue = 0;
    bool animationStaus = false;
    bool prevStatus = false;
    engine::Ref<engine::Text> txtMinimumValue, txtWithdrawable, issueText;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::GameObject> infoBubble, mainContainer, historyPanel;
    engine::Ref<engine::Text> infoRate, infoPerDay, infoPerTransaction, infoApproval;
    engine::Ref<engine::GameObject> skrillTglBtn, bankAccTglBtn, cashAppTglBtn;
    engine::Ref<engine::CanvasGroup> redeemableAmtParent, minimumAvlbWithDraw, minimumAmtToRedm,
        wrongTxt, topTokens, selectiontxt, ToggleGrp, bankDetails, buttonPanel, txtredemption;

    void OnEndEditValue(const std::string& value);
    void On_BtnConfirmClicked();
    void OnInfoButtonClick();
    void Btn_RedemptionPolicy();
    void UpdateSelectionToggle(bool isOn);
    void OnAccountDetails(bool isOn);
    void On_BtnHistoryClicked(engine::GameObject* targetView);
    void On_BtnHistoryClickedOff(engine::GameObject* targetView);
    void OnCurrentScreenDestroy();
    void UIClickSound(const std::string& soundName);
    // The text read as a number, or `defaultVal` when it does not read as one: an optional
    // sign, digits and at most one decimal point, nothing else.
    static double ParseFloatValue(const std::string& val, double defaultVal);

  protected:
    void Awake() override;
    void Start() override;

  private:
    // The amount check on the amount as typed; true when the confirm may send it.
    bool CheckAmount(const std::string& value);
    bool closing_ = false;
};

// Registers "CommonScreens/UI_RedeemViewCanvas".
void RegisterRedeemScreen();

}  // namespace client
