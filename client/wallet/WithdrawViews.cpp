/*
 * Carries a redemption from the entry button to the history list. WithdrawAmountView fetches the
 * redeemable amount and then calls the lobby's redeem hook; UI_RedeemViewController checks the
 * form; WithdrawCashView turns it into a request and handles the reply; WithdrawRequestHistoryView
 * lists past requests. They meet through static instance references and the shared Classes store,
 * so the amount has to be stored before the screen reads it. RedeemScreen builds the widgets and
 * connects them to these components.
 */
#include "client/wallet/WithdrawViews.h"

#include <cmath>
#include <cstdio>

#include "client/account/AccountWidgets.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/LobbyHooks.h"
#include "client/core/SceneBuilding.h"
#include "client/core/WebApiUrls.h"
#include "client/wallet/AboutUsView.h"
#include "client/wallet/ShopProductDetailClass.h"
#include "client/wallet/WalletScreens.h"
#include "client/wallet/WithdrawSettingDetailsView.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Strings.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace client {

namespace {

using engine::GameObject;

constexpr const char* kRedeemScreen = "CommonScreens/UI_RedeemViewCanvas";
// These strings are both sent to the server as the provider and compared in CreateJsonString, so
// the toggles and the request must use the same constants.
constexpr const char* kSkrill = "SKRILL";
constexpr const char* kBankAccount = "BANK_ACCOUNT";
constexpr const char* kCashApp = "CASH_APP";
// Years 1 to 9999, as a date can show them.
constexpr double kMaxDateMs = 253402300799000.0;

void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

// Returns a reference in either case, to the stored record or to a static empty one, so callers
// may keep it within a method. The stored record is overwritten in place when new settings arrive,
// and a kept reference then shows the new values.
const WithdrawSettingDetailsModule::Response& Settings() {
    static const WithdrawSettingDetailsModule::Response kEmpty;
    return Classes::instance ? Classes::instance->withdrawSettingDetailsModuleRes : kEmpty;
}

std::string PlayerId() {
    return Classes::instance ? Classes::instance->playerProfRes.player.id : std::string();
}

std::string FieldText(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

void Alert(const std::string& message) {
    CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg, message, {}, false,
                                            "OK");
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// ---- the redeem control ----

void WithdrawAmountView::Awake() {
    instance = this;
    hidesOverlayOnError = true;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

// One open withdraw channel is enough to go on. Both checks come before the overlay is raised, so
// an early return leaves no overlay behind.
void WithdrawAmountView::Btn_WithdrawAmountView() {
    const auto& settings = Settings();
    if (!settings.skrillWithdraw && !settings.bankAccountWithdraw && !settings.cashAppWithdraw) {
        Alert("Withdraw options currently unavailable.");
        return;
    }
    // Without a player there is nothing to ask for.
    if (PlayerId().empty()) return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine WithdrawAmountView::TryToGetResponse() {
    const std::string id = PlayerId();
    if (id.empty()) co_return;
    // The id becomes part of the URL and is therefore escaped: a slash in it would otherwise read
    // as a path separator.
    const std::string url = WebApiUrls::GetWithdrawableAmountOfPlayer + WebRequest::EscapeURL(id);
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<double>(
        url, "", MessageHandler({}, [this](int64_t code) { RetryOrShowFixedDialog(code); }));
    // The callback sets the flag before the coroutine goes on, and it is cleared after use so that
    // it cannot vouch for a later request. Failure ends here, before the store is touched or the
    // redeem hook is called.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Written before the redeem hook runs, because the redeem screen reads withdrawableWinnings in
    // Start and again at each amount check.
    if (Classes* store = Classes::instance.get()) {
        store->withdrawableAmount = *res;
        store->playerProfRes.statistics.withdrawableWinnings = *res;
    }
    LobbyHooks::OnRedeemCashClick(redeemIcon.get());
    // This reply arrives later. A redeem screen that is already open keeps the toggles and the
    // minimum it read in Awake and Start, while the info bubble and the identity check use the new
    // record.
    if (WithdrawSettingDetailsView::instance)
        WithdrawSettingDetailsView::instance->TryToGetResponse();
}

// ---- the withdraw request ----

void WithdrawCashView::Awake() {
    instance = this;
    hidesOverlayOnError = true;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void WithdrawCashView::OnChoosePaymentMethod(const std::string& str) {
    setPaymentProvider = str;
    Play(GlobalAudio::uiClick);
}

std::string WithdrawCashView::CreateJsonString() const {
    // Amounts go through whole cents and back: 12.5 typed becomes 1250 cents and is sent as 12.5.
    // Text that does not parse becomes 0 here, so On_BtnConfirmClicked has to check the fields
    // before the request is started.
    WithdrawCashModule::Request request;
    // The cents the amount check passed, so the body says what was checked.
    request.amount = FromCents(ParseCents(FieldText(inputAmount)).value_or(0));
    // A tip that does not read as an amount is no tip (the confirm refuses it first).
    request.tipTokens = FromCents(ParseCents(FieldText(inputTipToken)).value_or(0));
    request.playerId = PlayerId();
    engine::Log::Debug(setPaymentProvider);
    // Bank fields are read only for the bank channel, so details typed before switching to another
    // channel are not sent. A provider that matches none of the three leaves the request's
    // provider at its default.
    if (setPaymentProvider == kSkrill || setPaymentProvider == kCashApp) {
        request.paymentProvider = setPaymentProvider;
    } else if (setPaymentProvider == kBankAccount) {
        request.paymentProvider = setPaymentProvider;
        request.bankAccountDetails = WithdrawCashModule::BankAccountDetails{
            FieldText(inputAccountHolderName), FieldText(inputAccountNumber),
            FieldText(inputBankName), FieldText(inputRoutingNumber)};
    }
    return engine::WriteJson(request);
}

// Starts the history fetch and completes at once, without waiting for the list. It does nothing
// when no history view exists.
engine::Task<void> WithdrawCashView::ReadHistoryAgain() {
    if (WithdrawRequestHistoryView::instance)
        WithdrawRequestHistoryView::instance->TryToGetResponse();
    co_return;
}

void WithdrawCashView::WithdrawRequest() {
    StartRequest(TryToGetResponse());
}

engine::Routine WithdrawCashView::TryToGetResponse() {
    const std::string& url = WebApiUrls::WithdrawResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    // The request log blanks the bank numbers as it blanks passwords.
    const std::string body = CreateJsonString();
    auto res = co_await WebRequest::Post<WithdrawCashModule::Response>(
        url, body, [this](const std::string& text, bool success, const WebExchange* request) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            // Set inside the callback and read after the await, where it decides whether the reply
            // is processed.
            isResponseSuccess = success;
            if (success) return;
            // A failed exchange does not prove that the server did nothing. This case returns
            // before the ordinary error handling, which could otherwise lead to the same
            // withdrawal being sent twice.
            if (WebRequest::MayHaveActed(WebApiUrls::WithdrawResponseURL, request)) {
                // It may have been taken: never sent again; the balances and the history
                // come anew.
                CheckOpenOutcome(ReadHistoryAgain);
                return;
            }
            if (Classes::instance) StoreError(text, Classes::instance->withdrawCashModuleError);
            // When there is no exchange object there is no status to read, so 1 is passed as the
            // code.
            ServerMessageErrorHandling(
                request ? request->status() : 1,
                Classes::instance ? Classes::instance->withdrawCashModuleError.message : "");
        });
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void WithdrawCashView::FinalResponseFromServer(const WithdrawCashModule::Response& res) {
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->withdrawCashModuleRes = res;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    engine::Transcript::Emit("withdraw request", {{"provider", res.paymentProvider},
                                                  {"amount", GlobalUtils::F2(res.amount)},
                                                  {"status", res.paymentStatus}});
    // A request that succeeded as an exchange can still carry a failed payment. The screen then
    // stays open with the form as it was, and the profile is not fetched again.
    if (res.paymentStatus == "FAILED") {
        CommonUIDialogBox::OnDialogBoxGenerated(
            "", "Skrill merchant account is unreachable, Please try after sometime.", {}, false,
            "OK");
        return;
    }
    CommonUIDialogBox::OnDialogBoxGenerated("", "Withdraw request submitted successfully!", {},
                                            false, "OK");
    WalletScreens::CloseThenNextTemplate(gameObject());
    // Asked for right away, without waiting for the closing animation, so that the balance
    // reflects the request.
    LobbyHooks::TryToGetProfileResponse();
}

// ---- the history ----

std::string WithdrawRequestHistoryListItem::UpdatedText(const engine::Json& updatedAt) {
    // Accepts the time as a number or as a string of digits, in milliseconds. Any other kind of
    // value, or a string that does not parse, stays at 0 and shows as 01/01/1970 00:00:00.
    double ms = 0;
    if (updatedAt.is_number())
        ms = updatedAt.get<double>();
    else if (updatedAt.is_string())
        ms = UI_RedeemViewController::ParseFloatValue(updatedAt.get<std::string>(), 0);
    // Must come before the conversion to an integer, which is undefined for a value that is not
    // finite or does not fit.
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxDateMs) ms = 0;
    // nearbyint rounds a half to the even neighbour.
    const int64_t seconds = int64_t(std::nearbyint(ms / 1000.0));
    // Times are shown in UTC, month first. Because halves go to the even second, 1500 ms and 2500
    // ms both give 00:00:02, and 1700000000500 ms gives 11/14/2023 22:13:20.
    const engine::LocalDateTime t = engine::Clock::ToUtc(seconds * 1000);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return buf;
}

void WithdrawRequestHistoryListItem::SetData(int srNo,
                                             const WithdrawRequestHistoryModule::Response& resObj) {
    // The number is a zero-based index into the reply, and the row shows it plus one: index 0
    // reads as 1. An index outside the data leaves the row untouched.
    if (srNo < 0 || size_t(srNo) >= resObj.data.size()) return;
    const auto& d = resObj.data[size_t(srNo)];
    SetText(txtNo, std::to_string(srNo + 1));
    SetText(txtLastUpdatedDate, UpdatedText(d.updatedAt));
    // Provider and status come from the server and are escaped, so markup characters in them
    // appear as text instead of changing the formatting.
    SetText(txtPaymentMethod, engine::RichText::Escape(d.paymentProvider));
    SetText(txtSweepTokens, GlobalUtils::F2(d.sweepTokens));
    SetText(txtAmount, GlobalUtils::F2(d.amount));
    SetText(txtStatus, engine::RichText::Escape(d.withdrawStatus));
    // All three images go off first so that at most one shows, even on a row that is filled again.
    for (GameObject* img : {pendingImg.get(), successImg.get(), failedImg.get()})
        if (img) img->SetActive(false);
    // The comparison is exact, including case. Any other status shows no image, but its text still
    // appears in the status column.
    GameObject* shown = d.withdrawStatus == "PENDING"   ? pendingImg.get()
                        : d.withdrawStatus == "SUCCESS" ? successImg.get()
                        : d.withdrawStatus == "FAILED"  ? failedImg.get()
                                                        : nullptr;
    if (shown) shown->SetActive(true);
}

void WithdrawRequestHistoryView::Awake() {
    instance = this;
    hidesOverlayOnError = true;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

std::string WithdrawRequestHistoryView::CreateJsonString() {
    WithdrawRequestHistoryModule::Request request;
    request.playerId = PlayerId();
    return engine::WriteJson(request);
}

void WithdrawRequestHistoryView::OnHistoryDelete() {
    if (!content) return;
    engine::Transform* t = content->transform();
    // Runs from the last child to the first, so removing one does not shift the indices still to
    // be visited.
    for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
}

engine::Routine WithdrawRequestHistoryView::Fetch() {
    const std::string& url = WebApiUrls::WithdrawRequestHistoryResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    auto res = co_await WebRequest::Post<WithdrawRequestHistoryModule::Response>(
        url, CreateJsonString(),
        [this](const std::string& text, bool success, const WebExchange* request) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            isResponseSuccess = success;
            if (success) return;
            if (Classes::instance)
                StoreError(text, Classes::instance->withdrawRequestHistoryModuleError);
            ServerMessageErrorHandling(
                request ? request->status() : 1,
                Classes::instance ? Classes::instance->withdrawRequestHistoryModuleError.message
                                  : "");
        });
    // On failure the rows, the title and the notice stay as they are.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->withdrawRequestHistoryModuleRes = *res;
    // The notice and the column titles exclude each other: an empty reply shows the first, a
    // filled one the second.
    const bool empty = res->data.empty();
    if (withdrawHistoryInfo) withdrawHistoryInfo->SetActive(empty);
    if (titleObj) titleObj->SetActive(!empty);
    // This part only adds rows. Emptying the list is the work of OnHistoryDelete, which has to run
    // before the list is filled anew.
    if (!empty && listItem && content) {
        for (size_t i = 0; i < res->data.size(); ++i) {
            auto* row = engine::Instantiate(listItem.get(), content.get());
            if (!row) continue;
            row->gameObject()->name = "Row_" + std::to_string(i + 1);
            // The template is inactive, so each copy has to be switched on.
            row->gameObject()->SetActive(true);
            // Draws the 1400 by 80 row at 1176 by 67.2.
            row->transform()->localScale = {0.84f, 0.84f, 0.84f};
            row->SetData(int(i), *res);
        }
    }
    engine::Transcript::Emit("withdraw history", {{"rows", res->data.size()}});
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

// ---- the screen ----

double UI_RedeemViewController::ParseFloatValue(const std::string& val, double defaultVal) {
    // Reads an optional sign and digits with at most one point, after trimming. "-12.5" and ".5"
    // are numbers; an empty text, ".", "1e3" and "1,000" return the default. The scan comes first
    // because strtod alone would also take exponents, hexadecimal and words such as inf, and would
    // stop silently at trailing text.
    const std::string s = engine::Trimmed(val);
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool digits = false, point = false;
    for (size_t j = i; j < s.size(); ++j) {
        if (s[j] >= '0' && s[j] <= '9') {
            digits = true;
        } else if (s[j] == '.' && !point) {
            point = true;
        } else {
            return defaultVal;
        }
    }
    // The limit counts digits and point but not the sign: 30 characters are read, 31 give the
    // default.
    if (!digits || s.size() - i > 30) return defaultVal;
    return std::strtod(s.c_str(), nullptr);
}

void UI_RedeemViewController::Awake() {
    instance = this;
    const auto& settings = Settings();
    // Pairs each channel's toggle with its setting. The order matters: when several are open, the
    // first in this list becomes the chosen one.
    const std::pair<GameObject*, bool> toggles[] = {
        {skrillTglBtn.get(), settings.skrillWithdraw},
        {bankAccTglBtn.get(), settings.bankAccountWithdraw},
        {cashAppTglBtn.get(), settings.cashAppWithdraw}};
    bool chosen = false;
    for (const auto& [go, shown] : toggles) {
        if (!go) continue;
        go->SetActive(shown);
        // The first channel shown starts chosen, so the request never names a hidden one.
        if (shown && !chosen) {
            chosen = true;
            // Turning the toggle on runs the listener set up in RedeemScreen, which hands the
            // provider to WithdrawCashView. That needs its instance to exist already, and
            // RedeemScreen adds that component ahead of this one.
            if (auto* toggle = go->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
        }
    }
}

void UI_RedeemViewController::Start() {
    // The policy link comes with the app information, which otherwise only the settings
    // screen fetches.
    if (GlobalData::isIosSeletion && Classes::instance &&
        Classes::instance->aboutUsModuleRes.redemptionPolicyUrl.empty())
        gameObject()->AddComponent<AboutUsView>();
    // Read once on opening; CheckAmount uses this copy even if the settings are fetched again
    // meanwhile.
    minimumSweepTokenValue = float(Settings().minimumAmountWithdrawal);
    SetText(txtMinimumValue, GlobalUtils::General(minimumSweepTokenValue));
    const double withdrawable =
        Classes::instance ? Classes::instance->playerProfRes.statistics.withdrawableWinnings : 0;
    SetText(txtWithdrawable, GlobalUtils::F2(withdrawable));
    GameObject* first =
        transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
    AnimationManager::OpenPopup(first, true);
    engine::Transcript::Emit("redeem open",
                             {{"withdrawable", GlobalUtils::F2(withdrawable)},
                              {"minimum", GlobalUtils::General(minimumSweepTokenValue)}});
}

void UI_RedeemViewController::OnEndEditValue(const std::string& value) {
    CheckAmount(value);
}

bool UI_RedeemViewController::CheckAmount(const std::string& value) {
    // Only plain digits with at most two decimals: a separator or an exponent is refused,
    // never dropped, so the amount checked is the amount typed.
    const std::optional<int64_t> cents = ParseCents(value);
    // The -1 stands for text that is no amount and goes only to the log and the transcript; the
    // decision below uses the cents.
    const double v = cents ? FromCents(*cents) : -1;
    const double withdrawable =
        Classes::instance ? Classes::instance->playerProfRes.statistics.withdrawableWinnings : 0;
    engine::Log::Debug(GlobalUtils::F2(withdrawable) + " : " + GlobalUtils::General(v));
    // Compares whole cents, so rounding in the doubles cannot tip the result, and both limits are
    // inclusive. With 10.00 redeemable and a minimum of 5, "10" is 1000 cents and passes, "10.01"
    // is 1001 and fails, and "4.99" is 499 and fails. The test for a parsed value stands first
    // because the others dereference it.
    const bool ok =
        cents && ToCents(withdrawable) >= *cents && ToCents(minimumSweepTokenValue) <= *cents;
    if (issueText) {
        issueText->gameObject()->SetActive(!ok);
        if (!ok) issueText->SetText("Please check your redeem limit");
    }
    // The flag blocks the click and the alpha shows it; they are set together so that the look
    // matches the behaviour.
    if (confirmBtn) {
        confirmBtn->interactable = ok;
        if (auto* group = confirmBtn->GetComponent<engine::CanvasGroup>())
            group->alpha = ok ? 1.0f : 0.5f;
    }
    engine::Transcript::Emit("redeem amount", {{"value", GlobalUtils::General(v)}, {"ok", ok}});
    return ok;
}

// The checks run in a fixed order, amount, tip, then identity, and the first that fails ends the
// attempt with its own message. Only after all of them does the request start, since building the
// body checks nothing.
void UI_RedeemViewController::On_BtnConfirmClicked() {
    // A tap does not end the editing: the text may have changed since the last check.
    WithdrawCashView* cash = WithdrawCashView::instance.get();
    if (!cash || !CheckAmount(FieldText(cash->inputAmount))) return;
    const std::string tip = FieldText(cash->inputTipToken);
    // An empty or blank tip is allowed and sent as 0. Other text must parse, since
    // CreateJsonString would silently turn it into 0.
    if (!engine::Trimmed(tip).empty() && !ParseCents(tip)) {
        if (issueText) {
            issueText->gameObject()->SetActive(true);
            issueText->SetText("Please check your redeem limit");
        }
        return;
    }
    // One branch is a temporary, so the expression yields a copy of the player, and the reference
    // keeps that copy alive to the end of the method.
    const auto& player =
        Classes::instance ? Classes::instance->playerProfRes.player : PlayerProfile::Player{};
    // The package card's identity rule, the same table.
    const std::string message = ShopProductDetailClass::BuyGate(
        Settings().kycRequired, player.emailVerified || player.phoneVerified, player.kycVerified);
    // An empty message means the gate lets the request through.
    if (!message.empty()) {
        Alert(message);
        return;
    }
    cash->WithdrawRequest();
}

void UI_RedeemViewController::OnInfoButtonClick() {
    // The texts are filled at each tap, also when it closes the bubble, so they follow the latest
    // settings. With 1 token and an amount of 1 the rate ends in "= $1.00".
    const auto& s = Settings();
    SetText(infoRate,
            GlobalUtils::General(s.sweepTokens) + " Sweep Token = $" + GlobalUtils::F2(s.amount));
    SetText(infoPerDay, "Per day transaction limit is " +
                            GlobalUtils::General(s.perDayTransactionLimit) + " Sweep Tokens");
    SetText(infoPerTransaction, "Limit per transaction is " +
                                    GlobalUtils::General(s.perTransactionLimit) + " Sweep Tokens");
    SetText(infoApproval, "Approval required for " +
                              GlobalUtils::General(s.withdrawApprovalRequired) +
                              " and more Sweep Tokens transactions");
    // Taps are ignored while the bubble is still moving; otherwise two tweens would work on the
    // same scale. Each completion callback must clear the flag, or the bubble could not be toggled
    // again.
    if (!animationStaus && infoBubble) {
        engine::Transform* t = infoBubble->transform();
        animationStaus = true;
        if (infoBubble->activeSelf()) {
            engine::Tween::Scale(t, engine::Vec3{0, 0, 0}, 0.15f)
                .SetEase(engine::Ease::InBack)
                .SetOwner(this)
                .OnComplete([this] {
                    // The bubble is switched off only at the end, so the shrinking stays visible.
                    // The reference is tested again because the callback runs later.
                    if (infoBubble) infoBubble->SetActive(false);
                    animationStaus = false;
                });
        } else {
            infoBubble->SetActive(true);
            // Mirrored on the horizontal axis, as the bubble's art expects.
            engine::Tween::Scale(t, engine::Vec3{-1, 1, 1}, 0.15f)
                .SetEase(engine::Ease::OutBack)
                .SetOwner(this)
                .OnComplete([this] { animationStaus = false; });
        }
    }
    Play(GlobalAudio::uiClick);
}

void UI_RedeemViewController::Btn_RedemptionPolicy() {
    if (Classes::instance)
        engine::Application::OpenURL(Classes::instance->aboutUsModuleRes.redemptionPolicyUrl);
    Play(GlobalAudio::uiClick);
}

void UI_RedeemViewController::UpdateSelectionToggle(bool isOn) {
    // Repeated calls with the same state stop here, so the history is not fetched twice for one
    // opening.
    if (isOn == prevStatus) return;
    prevStatus = isOn;
    // Alpha changes only what is drawn: the form's parts stay active and keep their texts, ready
    // for when the history closes. The list holds pointers to the references, so each is tested
    // for null before use.
    for (auto* group :
         {&redeemableAmtParent, &minimumAvlbWithDraw, &minimumAmtToRedm, &wrongTxt, &topTokens,
          &selectiontxt, &ToggleGrp, &bankDetails, &buttonPanel, &txtredemption})
        if (*group) (*group)->alpha = isOn ? 0.0f : 1.0f;
    if (!WithdrawRequestHistoryView::instance) return;
    // Opening the tab fetches the list anew and closing it removes the rows, so the next opening
    // starts from an empty list.
    if (isOn)
        WithdrawRequestHistoryView::instance->TryToGetResponse();
    else
        WithdrawRequestHistoryView::instance->OnHistoryDelete();
}

void UI_RedeemViewController::OnAccountDetails(bool isOn) {
    // Shrinks the whole panel while the bank fields are shown: 1600 by 950 becomes 1408 by 836.
    if (mainContainer)
        mainContainer->transform()->localScale = engine::Vec3::One() * (isOn ? 0.88f : 1.0f);
}

void UI_RedeemViewController::On_BtnHistoryClicked(GameObject* targetView) {
    AnimationManager::OpenPopup(targetView, true);
}

void UI_RedeemViewController::On_BtnHistoryClickedOff(GameObject* targetView) {
    AnimationManager::ScaleOutPopup(targetView);
}

void UI_RedeemViewController::UIClickSound(const std::string& soundName) {
    Play(soundName.c_str());
}

void UI_RedeemViewController::OnCurrentScreenDestroy() {
    // The screen lives on until its scale-out ends, so a second tap could start the closing again
    // and call up a further template. The flag is not reset, as the screen is destroyed
    // afterwards.
    if (closing_) return;
    closing_ = true;
    WalletScreens::CloseThenNextTemplate(gameObject());
}

// ---- the template ----

namespace {

using account_widgets::Field;
using engine::Vec2;
using scene::Picture;
using scene::Press;
using scene::UI;
using scene::Words;

engine::CanvasGroup* Group(GameObject* go) {
    return go->AddComponent<engine::CanvasGroup>();
}

// The check picture is the toggle's graphic and so appears only while it is on. A null group
// leaves the toggle independent of others, as the history tab needs.
engine::Toggle* ChannelToggle(const char* name, GameObject* parent, const char* label, float x,
                              engine::ToggleGroup* group) {
    auto* go = UI(name, parent, {300, 80}, {x, -40});
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "toggle_bg";
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = image;
    toggle->group = group;
    auto* check = Picture("Check", go, "toggle_check", {60, 60}, {-110, 0});
    toggle->graphic = check;
    Words("Label", go, label, 30, {220, 80}, {30, 0});
    return toggle;
}

WithdrawRequestHistoryListItem* HistoryRow(GameObject* parent) {
    auto* go = UI("RowTemplate", parent, {1400, 80});
    go->AddComponent<engine::Image>()->sprite = "history_row";
    // The row's background does not take pointer input, so it does not block what lies behind it.
    go->GetComponent<engine::Image>()->raycastTarget = false;
    auto* row = go->AddComponent<WithdrawRequestHistoryListItem>();
    row->txtNo = Words("No", go, "", 28, {80, 60}, {-640, 0});
    row->txtLastUpdatedDate = Words("LastUpdated", go, "", 28, {360, 60}, {-400, 0});
    row->txtPaymentMethod = Words("PaymentMethod", go, "", 28, {260, 60}, {-90, 0});
    row->txtSweepTokens = Words("SweepTokens", go, "", 28, {200, 60}, {150, 0});
    row->txtAmount = Words("Amount", go, "", 28, {200, 60}, {350, 0});
    row->txtStatus = Words("Status", go, "", 28, {180, 60}, {540, 0});
    // The three status pictures share one position, which works because SetData activates at most
    // one of them.
    auto status = [&](const char* name, const char* sprite) {
        auto* img = Picture(name, go, sprite, {50, 50}, {660, 0})->gameObject();
        img->SetActive(false);
        return img;
    };
    row->pendingImg = status("PendingImage", "status_pending");
    row->successImg = status("SuccessImage", "status_success");
    row->failedImg = status("FailedImage", "status_failed");
    go->SetActive(false);
    return row;
}

GameObject* RedeemScreen() {
    GameObject* root = scene::ScreenCanvas("UI_RedeemViewCanvas", 300);
    // Must stay the first child of the root: Start opens child 0 and CloseThenNextTemplate scales
    // the same child out.
    auto* panel = UI("Panel", root, {1600, 950});
    panel->AddComponent<engine::Image>()->sprite = "redeem_panel";
    panel->transform()->localScale = engine::Vec3{0, 0, 0};
    panel->SetActive(false);
    auto* cash = root->AddComponent<WithdrawCashView>();
    auto* history = root->AddComponent<WithdrawRequestHistoryView>();
    auto* view = root->AddComponent<UI_RedeemViewController>();
    view->mainContainer = panel;
    Words("Title", panel, "REDEEM", 48, {600, 80}, {0, 420});

    auto* withdrawable = UI("Withdrawable", panel, {700, 60}, {-380, 330});
    view->redeemableAmtParent = Group(withdrawable);
    Words("Label", withdrawable, "Redeemable Sweep Tokens", 30, {420, 60}, {-120, 0});
    view->txtWithdrawable = Words("Value", withdrawable, "0.00", 30, {240, 60}, {230, 0});
    view->minimumAvlbWithDraw = Group(
        Words("MinimumInfo", panel, "Minimum redeem", 28, {500, 50}, {380, 330})->gameObject());
    auto* minimum = UI("Minimum", panel, {500, 50}, {380, 280});
    view->minimumAmtToRedm = Group(minimum);
    view->txtMinimumValue = Words("Value", minimum, "0", 30, {500, 50});

    cash->inputAmount = Field("Amount", panel, {-380, 200}, "Sweep tokens to redeem");
    // Kept as typed: the amount check refuses what is no amount instead of the field
    // dropping characters from it.
    cash->inputAmount->onEndEdit.AddPersistentListener<UI_RedeemViewController>(
        view, [](UI_RedeemViewController& v, std::string text) { v.OnEndEditValue(text); });
    cash->inputTipToken = Field("Tip", panel, {380, 200}, "Tip (optional)");
    view->topTokens = Group(Words("TopTokens", panel, "", 26, {600, 40}, {0, 150})->gameObject());
    auto* issue = Words("IssueText", panel, "", 28, {900, 50}, {0, 120});
    issue->gameObject()->SetActive(false);
    view->issueText = issue;
    // The warning has two separate switches: CheckAmount activates or deactivates the object,
    // while the history tab fades it through this group.
    view->wrongTxt = Group(issue->gameObject());
    view->selectiontxt =
        Group(Words("SelectionText", panel, "Redeem with", 30, {600, 50}, {0, 40})->gameObject());

    view->ToggleGrp = Group(UI("ToggleBackground", panel, {1000, 100}, {0, -40}));
    // Makes the channels exclusive. Choosing one turns the previous one off, and that toggle's
    // listener then runs with false, which is how the bank fields disappear again.
    auto* group = panel->AddComponent<engine::ToggleGroup>();
    // One entry ties a toggle to its label, its provider string and the controller field that
    // keeps it. A new channel also needs an entry in the controller's Awake and a branch in
    // CreateJsonString.
    struct Channel {
        const char* name;
        const char* label;
        const char* provider;
        float x;
        engine::Ref<GameObject> UI_RedeemViewController::*field;
    };
    const Channel channels[] = {
        {"SkrillToggle", "SKRILL", kSkrill, -330, &UI_RedeemViewController::skrillTglBtn},
        {"BankToggle", "BANK", kBankAccount, 0, &UI_RedeemViewController::bankAccTglBtn},
        {"CashAppToggle", "CASH APP", kCashApp, 330, &UI_RedeemViewController::cashAppTglBtn},
    };
    // Created and stored before the toggles, whose listeners show and hide it. It starts hidden,
    // matching a bank toggle that is off.
    auto* bank = UI("BankDetails", panel, {1400, 180}, {0, -180});
    view->bankDetails = Group(bank);
    bank->SetActive(false);
    for (const Channel& c : channels) {
        auto* toggle = ChannelToggle(c.name, panel, c.label, c.x, group);
        view->*c.field = toggle->gameObject();
        const bool isBank = std::string(c.provider) == kBankAccount;
        toggle->onValueChanged.AddPersistentListener<UI_RedeemViewController>(
            view,
            [provider = std::string(c.provider), isBank](UI_RedeemViewController& v, bool on) {
                if (isBank) {
                    v.OnAccountDetails(on);
                    if (v.bankDetails) v.bankDetails->gameObject()->SetActive(on);
                }
                // Only the toggle that goes on names the provider. The one going off is ignored,
                // so the order in which the group reports the two changes does not matter.
                if (on && WithdrawCashView::instance)
                    WithdrawCashView::instance->OnChoosePaymentMethod(provider);
            });
    }
    cash->inputAccountHolderName = Field("AccountHolderName", bank, {-360, 50}, "Account holder");
    cash->inputAccountNumber = Field("AccountNumber", bank, {360, 50}, "Account number");
    cash->inputBankName = Field("BankName", bank, {-360, -50}, "Bank name");
    cash->inputRoutingNumber = Field("RoutingNumber", bank, {360, -50}, "Routing number");

    auto* confirm = Press("ConfirmButton", panel, "btn_green", {320, 90}, {0, -320});
    Words("Label", confirm->gameObject(), "REDEEM", 36, {320, 90});
    // Disabled and dimmed until an amount check passes; the alpha of 0.5 is the value CheckAmount
    // uses for a refused amount.
    confirm->interactable = false;
    view->buttonPanel = Group(confirm->gameObject());
    view->buttonPanel->alpha = 0.5f;
    view->confirmBtn = confirm;
    confirm->onClick.AddPersistentListener<UI_RedeemViewController>(
        view, [](UI_RedeemViewController& v) { v.On_BtnConfirmClicked(); });
    auto* policy = Press("RedemptionPolicy", panel, "", {500, 50}, {0, -400});
    Words("Label", policy->gameObject(), "Redemption policy", 28, {500, 50});
    view->txtredemption = Group(policy->gameObject());
    policy->onClick.AddPersistentListener<UI_RedeemViewController>(
        view, [](UI_RedeemViewController& v) { v.Btn_RedemptionPolicy(); });

    Press("InfoButton", panel, "btn_info", {70, 70}, {-740, 420})
        ->onClick.AddPersistentListener<UI_RedeemViewController>(
            view, [](UI_RedeemViewController& v) { v.OnInfoButtonClick(); });
    auto* bubble = UI("InfoBubble", panel, {700, 300}, {-420, 250});
    bubble->AddComponent<engine::Image>()->sprite = "speech_box";
    // Inactive and at zero scale, so the first tap on the info button takes the opening branch and
    // the bubble grows from nothing.
    bubble->transform()->localScale = engine::Vec3{0, 0, 0};
    bubble->SetActive(false);
    view->infoBubble = bubble;
    view->infoRate = Words("Rate", bubble, "", 26, {660, 50}, {0, 90});
    view->infoPerDay = Words("PerDay", bubble, "", 26, {660, 50}, {0, 30});
    view->infoPerTransaction = Words("PerTransaction", bubble, "", 26, {660, 50}, {0, -30});
    view->infoApproval = Words("Approval", bubble, "", 26, {660, 50}, {0, -90});

    // The history tab shows over the form, whose parts fade out.
    auto* historyPanel = UI("HistoryPanel", panel, {1500, 650}, {0, -40});
    historyPanel->SetActive(false);
    auto* title = UI("TitleRow", historyPanel, {1400, 60}, {0, 290});
    Words("Label", title, "No.   Updated   Channel   Sweep Tokens   Amount   Status", 28,
          {1400, 60});
    // The titles and the notice both start hidden, since only the first reply tells which of them
    // applies.
    title->SetActive(false);
    history->titleObj = title;
    auto* notice =
        Words("NoHistory", historyPanel, "You have no redeem requests yet.", 32, {1000, 80});
    notice->gameObject()->SetActive(false);
    history->withdrawHistoryInfo = notice->gameObject();
    auto* content = UI("Content", historyPanel, {1400, 560}, {0, -30});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 6;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    history->content = content;
    // The row template hangs under the history panel and not under the content, because
    // OnHistoryDelete destroys every child of the content.
    history->listItem = HistoryRow(historyPanel);

    // Takes no group, so opening the history leaves the chosen channel on. ChannelToggle places
    // its toggles on the channel row at a height of -40, hence the new position afterwards.
    auto* tab = ChannelToggle("HistoryToggle", panel, "HISTORY", 0, nullptr);
    tab->gameObject()->rectTransform()->anchoredPosition = {440, 420};
    view->historyPanel = historyPanel;
    tab->onValueChanged.AddPersistentListener<UI_RedeemViewController>(
        view, [](UI_RedeemViewController& v, bool on) {
            if (on)
                v.On_BtnHistoryClicked(v.historyPanel.get());
            else
                v.On_BtnHistoryClickedOff(v.historyPanel.get());
            // Runs for both directions right after the popup call. On closing, the form returns
            // and the rows are removed without waiting for the panel's scale-out.
            v.UpdateSelectionToggle(on);
        });
    Press("CloseButton", panel, "btn_close", {90, 90}, {760, 420})
        ->onClick.AddPersistentListener<UI_RedeemViewController>(
            view, [](UI_RedeemViewController& v) { v.OnCurrentScreenDestroy(); });
    return root;
}

}  // namespace

// A second call changes nothing, as the path is taken by then.
void RegisterRedeemScreen() {
    // A template registered first (a test's own) stays.
    if (!engine::Resources::Has(kRedeemScreen))
        engine::Resources::Register(kRedeemScreen, RedeemScreen);
}

}  // namespace client
