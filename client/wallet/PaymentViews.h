#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "client/records/wallet/PaymentRecords.h"
#include "engine/Event.h"
#include "engine/Http.h"
#include "engine/InAppBrowser.h"

namespace client {

// Asks the server to initiate a payment for a package and opens the provider's hosted page in
// the in-app browser, sound paused and the screen free to rotate. One instance survives scene
// loads.
class GetPaymentURLView : public ApiView {
  public:
    static inline engine::Ref<GetPaymentURLView> instance;
    // The package of the payment under way, and the coupon code applied to it ("" for none).
    static inline std::string lobbyPackageID;
    static inline std::string couponCode;

    void Btn_GetPaymentURL(const std::string& lobbyPackageId,
                           const std::string& appliedCoupon = "");
    void RecallAPI() { StartRequest(TryToGetResponse()); }
    static std::string CreateJsonString();
    // The browser's look for the hosted page.
    static engine::InAppBrowserOptions PageOptions();

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code, bool mayHaveActed);
    void FinalResponseFromServer(const GetPaymentURLModule::Response& resObj);
    engine::Routine CallAfterDelay(GetPaymentURLModule::Response resObj);
};

// Hears the in-app browser: a page load at the merchant's return address (it carries
// "transaction_id") closes the browser and confirms or cancels that transaction; the closing
// restores orientation and sound.
class PaymentPageWatcher : public engine::Behaviour {
  public:
    static inline engine::Ref<PaymentPageWatcher> instance;

    // The transaction id of the last return address; "" once the browser has closed.
    std::string returnTransactionId;
    // Raised after the watcher's own handling.
    engine::Event<const std::string&> onLoadStarted, onLoadFinished;
    engine::Event<const std::string&, const std::string&> onLoadError;
    engine::Event<> onClosed;

    void OnPageStarted(const std::string& url);
    void OnPageClosed();
    void OnPageError(const std::string& url, const std::string& reason);
    // The payment page is about to open: the next close restores the screen and sound.
    void PageOpening() { pageOpen_ = true; }

  protected:
    void Awake() override;

  private:
    void Restore();
    bool pageOpen_ = false;
};

// The status of a returned transaction: only a paid one is confirmed to the player, with the
// balances read again.
class GetPayemtStatusView : public ApiView {
  public:
    static inline engine::Ref<GetPayemtStatusView> instance;
    static inline std::string skrillTnsId;

    void Btn_GetCallBackURLForPaymentStatus(const std::string& transactionId);
    void TryToGetResponse() { RecallAPI(); }
    void RecallAPI() { StartRoutine(SendRequest()); }

  protected:
    void Awake() override;

  private:
    engine::Routine SendRequest();
    void ErrorHandlingPopUp(int64_t code, bool mayHaveActed);
    std::string errorMessage_;
};

// Cancels a transaction whose page came back without a payment; nothing is shown on success.
class CancelSkrillTransactionView : public ApiView {
  public:
    static inline engine::Ref<CancelSkrillTransactionView> instance;
    static inline std::string skrillTnsId;

    void CallCancelSkrillTransactionStatus(const std::string& transactionId);
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code, bool mayHaveActed);
};

// A payment session asked of the provider directly, without the game server; its hosted page
// opens with the top bar hidden. Nothing in the client calls it.
class SkrillWebViewManager : public engine::Behaviour {
  public:
    static inline engine::Ref<SkrillWebViewManager> instance;
    // Settings.
    static inline std::string merchantEmail, logoUrl, sessionEndpoint, pagePrefix;
    static inline std::string prepare_only = "1";

    void CallSkrillAPI(const std::string& productId, double amount);
    void ChangeOrientation();
    // "TID", the seconds since 1970, seven random digits.
    static std::string NewTransactionId();
    static std::string FormBody(double amount);

  protected:
    void Awake() override;

  private:
    engine::Routine RequestSession(double amount);
};

}  // namespace client
