/*
 * Carries one package from the options panel to a payment channel, with a coupon check and a cash
 * app panel on the way. SetDataAndOpenPanel has to run first, because the channels, the support
 * ticket and the coupon request all read the package it stores. ApplyCouponView posts the typed
 * code and hands the answer back to the panel, which remembers the code it was valid for. The
 * channels then ask AppliedCouponCode instead of trusting the input field. Server answers are
 * shared through Classes, so each is stored before the step that reads it.
 */
#include "client/wallet/ShopPaymentOptionView.h"

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/wallet/PaymentViews.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"

namespace client {

namespace {

constexpr const char* kCashAppScreen = "CommonScreens/UI_ShopPaymentCashAppView";

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

std::string General(double value) {
    return GlobalUtils::Number(value);
}

}  // namespace

// ---- options panel ----

void ShopPaymentOptionView::Awake() {
    if (selectPaymentOptions && selectPaymentOptions->rectTransform()) {
        auto& size = selectPaymentOptions->rectTransform()->sizeDelta;
        size.x = GlobalData::isGameInPortraitMode ? 950 : 1250;
    }
    GlobalUtils::OnChangeCanvasRes(canvasReff.get());
    // The first live panel keeps the slot. OnDestroy clears it only when it holds this very panel,
    // so closing a second one does not drop the first.
    if (!instance) instance = this;
    // The ticket takes up to two requests, and each routine names its own entry in
    // recallMethodName. A recall after a failed ticket thus does not fetch the ticket types again.
    RegisterRecall("RecallGetTicketTypeEnumAPI", [this] { RecallGetTicketTypeEnumAPI(); });
    RegisterRecall("RecallCreateTicketGetCreateTicketAPI",
                   [this] { RecallCreateTicketGetCreateTicketAPI(); });
    hidesOverlayOnError = true;
}

void ShopPaymentOptionView::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void ShopPaymentOptionView::SetDataAndOpenPanel(const ShopItemsModule::Response& data) {
    // The coupon row starts with the code entry shown and the calculated result hidden.
    SetActive(promoCodeObj.get(), true);
    SetActive(promoCodeCalculateObj.get(), false);
    // Default records take the place of the shared ones when Classes is absent. They must be
    // locals of the whole method, since the references below may bind to them.
    const WithdrawSettingDetailsModule::Response noSettings;
    const GetCashAppDetailsModule::Response noDetails;
    const auto& settings =
        Classes::instance ? Classes::instance->withdrawSettingDetailsModuleRes : noSettings;
    const auto& cashApp =
        Classes::instance ? Classes::instance->getCashAppDetailsModuleRes : noDetails;
    // Both ids are needed, not just the setting: the cash app panel prints the first and builds
    // its picture's URL from the second.
    const bool showCashApp =
        settings.cashAppPurchase && !cashApp.cashAppId.empty() && !cashApp.qrCodeImageId.empty();
    SetActive(cashAppObj.get(), showCashApp);
    SetActive(bankAccountObj.get(), true);
    SetActive(skrillObj.get(), settings.skrillPurchase);
    // discountAmount is the reduced price itself, not the sum taken off: amount 20 with 15 gives
    // 15, while 0 or 25 gives 20.
    const double payable = Payable(data.amount, data.discountAmount);
    if (payAbleText) payAbleText->SetText("Total Payable $" + General(payable));
    if (cartValueText) cartValueText->SetText("$" + General(payable));
    std::string channels;
    // "others" is unconditional, so the list is never empty. With skrill off and the cash app
    // shown it reads "cashapp,others".
    for (auto [shown, name] : {std::pair{settings.skrillPurchase, "skrill"},
                               std::pair{showCashApp, "cashapp"}, std::pair{true, "others"}}) {
        if (!shown) continue;
        if (!channels.empty()) channels += ",";
        channels += name;
    }
    engine::Transcript::Emit(
        "payment options",
        {{"package", data.id}, {"payable", GlobalUtils::F2(payable)}, {"channels", channels}});
    AnimationManager::OpenPopup(selectPaymentOptions.get(), true);
    // The panel keeps its own copy, which ProductId, the ticket and the channel buttons read
    // later.
    shopItemData = data;
}

void ShopPaymentOptionView::PlayClosePopupAnimation() {
    // The callback runs when the animation is over, and the object may be gone by then. The Ref
    // tells, where a captured this could not.
    engine::Ref<engine::GameObject> self(gameObject());
    AnimationManager::ScaleOutPopup(selectPaymentOptions.get(), [self] {
        if (self) engine::Destroy(self.get());
    });
}

void ShopPaymentOptionView::TapOnSkrillButton() {
    // Package and coupon are copied before closing begins, because closing ends in the destruction
    // of this panel and its input field.
    const std::string package = shopItemData.id;
    const std::string coupon = AppliedCouponCode();
    PlayClosePopupAnimation();
    if (GetPaymentURLView::instance)
        GetPaymentURLView::instance->Btn_GetPaymentURL(package, coupon);
}

void ShopPaymentOptionView::TapOnCashAppButton() {
    if (!CommonScreenControl::instance) return;
    // Creating the screen is what lets its Awake set the instance, so the instance can only be
    // tested after this call.
    CommonScreenControl::instance->OnCommonScreenGenerate(kCashAppScreen, true);
    if (!ShopPaymentCashAppView::instance || !Classes::instance) return;
    std::optional<double> couponFinal;
    // finalPackageAmount lives in a shared record that may stem from another panel's coupon. It is
    // used only while this panel holds a valid answer for the code in the field.
    if (!AppliedCouponCode().empty())
        couponFinal = Classes::instance->applyCouponModuleModuleRes.finalPackageAmount;
    ShopPaymentCashAppView::instance->SetData(
        shopItemData, Classes::instance->getCashAppDetailsModuleRes, couponFinal);
}

void ShopPaymentOptionView::TapOnCloseButton() {
    PlayClosePopupAnimation();
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::menuClose);
}

void ShopPaymentOptionView::CouponAnswered(const std::string& code,
                                           const ApplyCouponModule::Response& answer) {
    // Every answer replaces the last one, so an invalid code also drops a coupon accepted earlier.
    couponApplied_ = answer.couponValid;
    appliedCode_ = answer.couponValid ? code : std::string();
}

std::string ShopPaymentOptionView::AppliedCouponCode() const {
    if (!couponApplied_ || !coupenCodeInp) return {};
    const std::string& typed = coupenCodeInp->text();
    // The comparison is exact. After "SAVE10" was accepted, editing the field to "SAVE1" yields
    // "", and typing "SAVE10" again brings the coupon back without a new request.
    return !typed.empty() && typed == appliedCode_ ? typed : std::string();
}

void ShopPaymentOptionView::OnValueChangedCouponCode(const std::string& val) {
    if (applyButton) {
        applyButton->interactable = !val.empty();
        if (auto* group = applyButton->gameObject()->GetComponent<engine::CanvasGroup>())
            group->alpha = val.empty() ? 0.5f : 1.0f;
    }
    // ShowInvalidCouponCode raised the box to 110 to fit its message; the first edit afterwards
    // hides the message and returns the box to 80.
    if (wrongCodeObj && wrongCodeObj->activeSelf()) {
        wrongCodeObj->SetActive(false);
        if (wrongRectTransform) wrongRectTransform->sizeDelta = {670, 80};
    }
}

// Shows the result and sends no request. It reads the shared answer, so ApplyCouponView stores
// that before calling here.
void ShopPaymentOptionView::TapOnApplyCouponCodeButton() {
    const ApplyCouponModule::Response empty;
    const auto& answer = Classes::instance ? Classes::instance->applyCouponModuleModuleRes : empty;
    if (payAbleValueText)
        payAbleValueText->SetText("$" + GlobalUtils::F2(answer.finalPackageAmount));
    if (couponValueText) couponValueText->SetText(General(answer.discountedPercentage) + "%");
    SetActive(promoCodeObj.get(), false);
    SetActive(promoCodeCalculateObj.get(), true);
}

void ShopPaymentOptionView::ShowInvalidCouponCode() {
    if (wrongRectTransform) wrongRectTransform->sizeDelta = {670, 110};
    SetActive(wrongCodeObj.get(), true);
}

std::string ShopPaymentOptionView::PassedValueForCoupon() const {
    std::string text = "Hey! Need assistance to purchase this package.";
    const std::string code = AppliedCouponCode();
    if (!code.empty()) text += " Coupon code applied \"" + code + "\"";
    return text;
}

// Starts the purchase request to support. The ticket needs a type from the server, so the types
// are fetched first unless an earlier request already stored them. The overlay raised here covers
// both requests.
void ShopPaymentOptionView::TapOnOthersButton() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    const bool typesStored =
        Classes::instance && !Classes::instance->ticketTypeEnumModuleRes.data.TRANSACTION.empty();
    if (typesStored)
        RecallCreateTicketGetCreateTicketAPI();
    else
        RecallGetTicketTypeEnumAPI();
}

// Shared by both requests of the chain, so an error body from the ticket types request also lands
// in createSupportTicketModuleError.
OnWebReqMessage ShopPaymentOptionView::TicketMessage() {
    return MessageHandler(
        [](const std::string& body) {
            if (Classes::instance)
                StoreError(body, Classes::instance->createSupportTicketModuleError);
        },
        [this](int64_t code) { ErrorHandlingPopUp(code); });
}

engine::Routine ShopPaymentOptionView::GetTicketTypes() {
    const std::string& url = WebApiUrls::TicketTypeEnumResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallGetTicketTypeEnumAPI";
    auto res = co_await WebRequest::Get<TicketTypeEnumModule::Response>(url, TicketMessage());
    if (!isResponseSuccess || !res) co_return;
    // Both routines use this one flag, so it is cleared before CreateTicket starts.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->ticketTypeEnumModuleRes = *res;
    // Started only after the types are stored, because CreateTicket reads TRANSACTION from there.
    StartRoutine(CreateTicket());
}

engine::Routine ShopPaymentOptionView::CreateTicket() {
    const std::string& url = WebApiUrls::CreateTicketResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallCreateTicketGetCreateTicketAPI";
    CreateSupportTicketModule::Request request;
    request.title = "Package Enquiry - " + shopItemData.name;
    std::string type =
        Classes::instance ? Classes::instance->ticketTypeEnumModuleRes.data.TRANSACTION : "";
    // Works on a copy, so the stored type keeps its case: "Transaction" would be sent as
    // "TRANSACTION". The cast matters because toupper is undefined for negative char values.
    for (char& c : type) c = char(std::toupper((unsigned char)c));
    request.ticketType = type;
    request.description = PassedValueForCoupon();
    const std::string json = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + json);
    auto res =
        co_await WebRequest::Post<CreateSupportTicketModule::Response>(url, json, TicketMessage());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->createSupportTicketModuleRes = *res;
    // Ends the overlay that TapOnOthersButton raised, before the dialog opens.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    engine::Transcript::Emit("purchase ticket", {{"package", shopItemData.id}});
    CommonUIDialogBox::OnDialogBoxGenerated("Success", "Purchase request submitted successfully!",
                                            {}, false, "OK");
    PlayClosePopupAnimation();
}

void ShopPaymentOptionView::ErrorHandlingPopUp(int64_t code) {
    NotFoundErrorHandling(code);
}

// ---- coupon ----

void ApplyCouponView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

engine::Routine ApplyCouponView::TryToGetResponse() {
    const std::string& url = WebApiUrls::ApplyCouponResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    ApplyCouponModule::Request request;
    // The code is fixed at sending time. The player may edit the field while the request runs, and
    // the answer must be tied to the code that was asked about, not to the newer text.
    request.code = inputCode ? inputCode->text() : std::string();
    request.lobbyPackageId = shopPaymentOptionView ? shopPaymentOptionView->ProductId() : "";
    const std::string json = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + json);
    auto res = co_await WebRequest::Post<ApplyCouponModule::Response>(
        url, json, [this](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            // Lowered ahead of the branches below, so success, an error status and a missing
            // exchange all end the overlay.
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            // Without an exchange there is no status to read. The 1 passed instead matches neither
            // 400 nor 404, so it reaches the general retry or dialog path.
            if (!www) return ErrorHandlingPopUp(1);
            if (value) return;
            // Stored before the error handling, whose 404 branch shows the message from this
            // record.
            if (Classes::instance) StoreError(msg, Classes::instance->applyCouponModuleError);
            ErrorHandlingPopUp(www->status());
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // Has to precede TapOnApplyCouponCodeButton, which takes the amount and percentage from here.
    if (Classes::instance) Classes::instance->applyCouponModuleModuleRes = *res;
    engine::Transcript::Emit("coupon answer",
                             {{"package", request.lobbyPackageId},
                              {"valid", res->couponValid},
                              {"final", GlobalUtils::F2(res->finalPackageAmount)}});
    ShopPaymentOptionView* panel = shopPaymentOptionView.get();
    // The panel may have been closed while the request was running.
    if (!panel) co_return;
    panel->CouponAnswered(request.code, *res);
    if (res->couponValid)
        panel->TapOnApplyCouponCodeButton();
    else
        panel->ShowInvalidCouponCode();
}

void ApplyCouponView::ErrorHandlingPopUp(int64_t code) {
    // A 400 is treated as a refused code: it is shown in the coupon row like an invalid answer,
    // without a dialog.
    if (code == 400) {
        if (shopPaymentOptionView) {
            // With an empty remembered code AppliedCouponCode can only return "", so a coupon
            // accepted before is forgotten.
            shopPaymentOptionView->CouponAnswered({}, {});
            shopPaymentOptionView->ShowInvalidCouponCode();
        }
        engine::Transcript::Emit(
            "coupon answer", {{"package", shopPaymentOptionView ? shopPaymentOptionView->ProductId()
                                                                : std::string()},
                              {"valid", false},
                              {"final", GlobalUtils::F2(0)}});
        return;
    }
    if (code == 404) {
        // The server's text is escaped so that the dialog shows any markup in it as plain
        // characters.
        ShowDialog(ConstantMessages::TitleAlertMsg,
                   engine::RichText::Escape(
                       Classes::instance ? Classes::instance->applyCouponModuleError.message : ""));
        return;
    }
    RetryOrShowFixedDialog(code);
}

// ---- cash app panel ----

void ShopPaymentCashAppView::Awake() {
    if (!instance) instance = this;
    // The loading image stays on until DownloadQr has a picture to show in its place.
    if (QRImage)
        if (engine::GameObject* loading = QRImage->gameObject()->Find("LoadingImg"))
            loading->SetActive(true);
}

void ShopPaymentCashAppView::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void ShopPaymentCashAppView::SetData(const ShopItemsModule::Response& package,
                                     const GetCashAppDetailsModule::Response& details,
                                     std::optional<double> couponFinal) {
    const double final = couponFinal ? *couponFinal : package.amount;
    if (packageNameText) packageNameText->SetText("Package Name - " + package.name);
    if (finalValueText)
        finalValueText->SetText("Final amount to be pay in $" + GlobalUtils::F2(final));
    if (cashAppIdText) cashAppIdText->SetText("CashApp ID - " + details.cashAppId);
    engine::Transcript::Emit("cashapp panel", {{"final", GlobalUtils::F2(final)}});
    AnimationManager::OpenPopup(openPanel.get(), true);
    // The id becomes one path segment, so it is escaped; a slash inside it would otherwise split
    // the path.
    StartRoutine(DownloadQr(WebApiUrls::DownloadImageResponseURL +
                            WebRequest::EscapeURL(details.qrCodeImageId) + "/attachment.jpg"));
}

// Takes the URL by value because the caller's string is a temporary, and the routine still runs
// after SetData has returned.
engine::Routine ShopPaymentCashAppView::DownloadQr(std::string url) {
    auto picture = co_await WebRequest::GetRemoteTexture(url);
    // Tested after the wait, since the image can be destroyed during the download.
    if (!picture || !QRImage) co_return;
    qrPicture_ = picture;
    engine::Sprites::Set("cashapp_qr", picture);
    QRImage->SetEnabled(true);
    QRImage->sprite = "cashapp_qr";
    if (engine::GameObject* loading = QRImage->gameObject()->Find("LoadingImg"))
        loading->SetActive(false);
    // Starts transparent and fades in over 0.25 seconds. The tween captures a Ref because the
    // panel may be closed before the fade ends.
    QRImage->color.a = 0;
    engine::Tween::Float(QRImage.get(), 0, 1, 0.25f, [image = QRImage](float a) {
        if (image) image->color.a = a;
    });
}

void ShopPaymentCashAppView::TapOnCloseButton() {
    engine::Ref<engine::GameObject> self(gameObject());
    AnimationManager::ScaleOutPopup(openPanel.get(), [self] {
        if (self) engine::Destroy(self.get());
    });
}

}  // namespace client
