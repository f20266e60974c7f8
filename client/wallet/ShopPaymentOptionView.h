#pragma once

#include <memory>
#include <string>

#include "client/core/ApiView.h"
#include "client/records/wallet/PaymentRecords.h"
#include "client/records/wallet/ShopItemsModule.h"
#include "engine/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

// The payment options of one package: the payable amount, the coupon row and the channels the
// purchase settings and the cash app's details allow (payment page, cash app, a purchase
// request to support).
class ShopPaymentOptionView : public ApiView {
  public:
    static inline engine::Ref<ShopPaymentOptionView> instance;

    ShopItemsModule::Response shopItemData;
    engine::Ref<engine::CanvasScaler> canvasReff;
    engine::Ref<engine::GameObject> selectPaymentOptions;
    engine::Ref<engine::Text> payAbleText, cartValueText;
    engine::Ref<engine::GameObject> skrillObj, bankAccountObj, cashAppObj;
    // The coupon row.
    engine::Ref<engine::GameObject> promoCodeObj, promoCodeCalculateObj, wrongCodeObj;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::InputField> coupenCodeInp;
    engine::Ref<engine::RectTransform> wrongRectTransform;
    engine::Ref<engine::Text> couponValueText, payAbleValueText;

    const std::string& ProductId() const { return shopItemData.id; }

    void SetDataAndOpenPanel(const ShopItemsModule::Response& data);
    void TapOnSkrillButton();
    void TapOnCashAppButton();
    void TapOnOthersButton();
    void TapOnCloseButton();
    void PlayClosePopupAnimation();

    void OnValueChangedCouponCode(const std::string& val);
    void TapOnApplyCouponCodeButton();
    void ShowInvalidCouponCode();
    std::string PassedValueForCoupon() const;

    // The coupon view's answer for this panel's package and the code it was asked for.
    void CouponAnswered(const std::string& code, const ApplyCouponModule::Response& answer);
    // The code whose valid answer this panel holds, while the field still says it; "" else.
    std::string AppliedCouponCode() const;

    // The price paid before a coupon: the discount when it is above 0 and below the list price.
    static double Payable(double amount, double discountAmount) {
        return discountAmount > 0 && discountAmount < amount ? discountAmount : amount;
    }

    void RecallGetTicketTypeEnumAPI() { StartRoutine(GetTicketTypes()); }
    void RecallCreateTicketGetCreateTicketAPI() { StartRoutine(CreateTicket()); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine GetTicketTypes();
    engine::Routine CreateTicket();
    OnWebReqMessage TicketMessage();
    void ErrorHandlingPopUp(int64_t code);

    // Set by a valid answer to this panel's own coupon request.
    std::string appliedCode_;
    bool couponApplied_ = false;
};

// Asks whether the typed code applies to the panel's package; on the options panel.
class ApplyCouponView : public ApiView {
  public:
    static inline engine::Ref<ApplyCouponView> instance;

    engine::Ref<engine::InputField> inputCode;
    engine::Ref<ShopPaymentOptionView> shopPaymentOptionView;

    void On_CouponCodeBtnClicked() { RecallAPI(); }
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
};

// The cash app panel: the package, the amount to send, the merchant's id and its QR code.
class ShopPaymentCashAppView : public engine::Behaviour {
  public:
    static inline engine::Ref<ShopPaymentCashAppView> instance;

    engine::Ref<engine::Text> packageNameText, finalValueText, cashAppIdText;
    engine::Ref<engine::Image> QRImage;
    engine::Ref<engine::GameObject> openPanel;

    // couponFinal: the valid coupon's price for this package, if any.
    void SetData(const ShopItemsModule::Response& package,
                 const GetCashAppDetailsModule::Response& details,
                 std::optional<double> couponFinal);
    void TapOnCloseButton();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine DownloadQr(std::string url);
    std::shared_ptr<engine::Texture2D> qrPicture_;
};

}  // namespace client
