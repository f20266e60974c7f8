#pragma once

#include <optional>
#include <string>

#include "client/core/ApiView.h"
#include "client/core/SlotGameTokenType.h"
#include "client/records/wallet/BonusRecords.h"
#include "client/wallet/DailyBonusView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace client {

class BonusUI;

// The browser build's bonus list: after sign-in, and from the bonus button at any time.
class WebGLBonusController : public ApiView {
  public:
    static inline engine::Ref<WebGLBonusController> instance;

    engine::Ref<engine::Transform> sweepTokenTarget, gameTokenTarget;
    engine::Ref<engine::Text> headerSweepToken, headerGameToken;
    engine::Ref<BonusUI> bonusUIPanel;
    bool bonusPopupInitAPIHandled = false;

    void TapOnBonusButton();
    void InitiateAPICall();
    void TryToGetBonusListNameResponse() { StartRoutine(BonusListNames()); }
    void TryToGetBonusListResponse() { StartRoutine(BonusList()); }
    void RecallAPIForBonusListName() { TryToGetBonusListNameResponse(); }
    void RecallAPI() { TryToGetBonusListResponse(); }

    // A row the player can claim now.
    static bool NeedsShowing(const std::vector<BonusListModule::Response>& list);

  protected:
    void Awake() override;

  private:
    engine::Routine BonusListNames();
    engine::Routine BonusList();
    void FinalBonusListResponseFromServer(const std::vector<BonusListModule::Response>& list);
    void OpenList(bool hintOnClose);
};

// The daily login bonus pop-up of the browser build and its claim.
class WebGLBonusDetailController : public DailyBonusBase {
  public:
    static inline engine::Ref<WebGLBonusDetailController> instance;

    void CallBonusDetailAPI() { TryToGetResponse(); }
    void TryToGetResponse() { StartRoutine(Details()); }
    void On_BtnBonusClaimed();
    void TryToGetResponseBonusClaim() { StartRoutine(Claim()); }
    void RecallAPI() { TryToGetResponse(); }
    // As the lobby's: the claim's repeat asks for the details again, never the claim.
    void RecallAPIBonusClaim() { TryToGetResponse(); }
    // The pop-up closed without a claim: the hint comes back.
    void On_BtnCloseClicked();
    // Counts `text` up from current by bonus, after 1 s, over 0.3 s.
    void UpdateBonusTokens(engine::Text* text, double current, double bonus,
                           SlotGameTokenType currency);

  protected:
    void Awake() override;

  private:
    engine::Routine Details();
    engine::Routine Claim();
    void ErrorHandlingPopUp(int64_t code) override;
    void FinalResponseFromServer(const DailyBonusModule::DailyBonusDetails::Response& res);
    void FinalResponseFromServer(const DailyBonusModule::DailyBonusClaim::Response& res);
};

}  // namespace client
