/*
 * Runs the browser build's two bonus flows, the bonus list and the daily login bonus, from request
 * to pop-up. The list flow makes two requests in a row, names and then rows, and keeps both
 * answers in Classes before the list screen opens. The daily flow asks for the details, opens the
 * reward pop-up for an unclaimed offer, and on a claim starts the coins, counts the header
 * balances up and credits the bonus. An answer with nothing to offer starts the splash screen's
 * currency hint instead, except for list answers after the first.
 */
#include "client/web/WebGLBonus.h"

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/wallet/BonusUI.h"
#include "client/wallet/DailyBonusView.h"
#include "client/web/WebGLScreenHelpers.h"
#include "client/web/WebGLSplashViewController.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr const char* kBonusListScreen = "CommonScreens/UI_BonusList";
// Both in seconds: the wait before a header balance starts to move and the length of the count, so
// the final figure stands after about 1.3 s.
constexpr float kCountDelay = 1;
constexpr float kCountTime = 0.3f;

void EnableTokenSelectionPanel() {
    if (WebGLSplashViewController::instance)
        WebGLSplashViewController::instance->EnableTokenSelectionPanel();
}

}  // namespace

// ---- the bonus list ----

void WebGLBonusController::Awake() {
    // The first controller to wake keeps the instance; a later one still registers its own recalls
    // below.
    if (!instance) instance = this;
    hidesOverlayOnError = true;
    // These names must stay equal to the strings the two routines write into recallMethodName
    // before their requests.
    RegisterRecall("RecallAPIForBonusListName", [this] { RecallAPIForBonusListName(); });
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void WebGLBonusController::TapOnBonusButton() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    InitiateAPICall();
}

void WebGLBonusController::InitiateAPICall() {
    // The loader stays up across both requests: on success it is the handler of the list, not of
    // the names, that takes it down.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    TryToGetBonusListNameResponse();
}

engine::Routine WebGLBonusController::BonusListNames() {
    recallMethodName = "RecallAPIForBonusListName";
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::BonusListName);
    auto res = co_await WebRequest::Get<BonusListNameModule::Response>(
        WebApiUrls::BonusListName,
        MessageHandler({}, [this](int64_t code) { RetryOrShowFixedDialog(code); }));
    if (!isResponseSuccess || !res) co_return;
    // The flag is shared by both requests, so it is cleared before the next one starts; otherwise
    // the list routine could take this success for its own.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->bonusListNameModuleRes = *res;
    TryToGetBonusListResponse();
}

engine::Routine WebGLBonusController::BonusList() {
    recallMethodName = "RecallAPI";
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::BonusList);
    auto res = co_await WebRequest::GetList<BonusListModule::Response>(
        WebApiUrls::BonusList,
        MessageHandler({}, [this](int64_t code) { RetryOrShowFixedDialog(code); }));
    if (!isResponseSuccess || !res) co_return;
    FinalBonusListResponseFromServer(*res);
}

// One row that is eligible and not yet claimed is enough; an empty list gives false.
bool WebGLBonusController::NeedsShowing(const std::vector<BonusListModule::Response>& list) {
    for (const auto& entry : list)
        if (entry.isEligible && !entry.isClaimed) return true;
    return false;
}

void WebGLBonusController::FinalBonusListResponseFromServer(
    const std::vector<BonusListModule::Response>& list) {
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->bonusListModuleRes = list;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    EnableTokenSelectionPanel();
    const bool claimable = NeedsShowing(list);
    engine::Log::Debug(std::string("needToShowBonusListPopup: ") + (claimable ? "True" : "False"));
    engine::Transcript::Emit("web bonus list", {{"claimable", claimable}});
    // Only the first answer is choosy: it opens the list when something can be claimed and
    // otherwise goes straight to the hint. Later answers open the list even with nothing to claim,
    // and closing it brings no hint.
    if (bonusPopupInitAPIHandled) return OpenList(false);
    bonusPopupInitAPIHandled = true;
    if (!claimable) return WebGLSplashViewController::StartCurrencyHint();
    OpenList(true);
}

void WebGLBonusController::OpenList(bool hintOnClose) {
    // The list screen is single: one already open takes the new targets.
    BonusUI* ui = BonusUI::instance.get();
    if (!ui) {
        engine::GameObject* screen = engine::Resources::Instantiate(kBonusListScreen);
        ui = screen ? screen->GetComponentInChildren<BonusUI>() : nullptr;
    }
    bonusUIPanel = ui;
    if (!ui) {
        engine::Log::Warning("the bonus list screen is missing");
        // With no screen there is no close to wait for, so the hint the close would have started
        // is started here.
        if (hintOnClose) WebGLSplashViewController::StartCurrencyHint();
        return;
    }
    std::function<void()> onClose;
    if (hintOnClose) onClose = [] { WebGLSplashViewController::StartCurrencyHint(); };
    ui->SetTarget(sweepTokenTarget.get(), gameTokenTarget.get(), headerSweepToken.get(),
                  headerGameToken.get(), std::move(onClose));
}

// ---- the daily bonus ----

void WebGLBonusDetailController::Awake() {
    if (!instance) instance = this;
    hidesOverlayOnError = true;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    RegisterRecall("RecallAPIBonusClaim", [this] { RecallAPIBonusClaim(); });
}

engine::Routine WebGLBonusDetailController::Details() {
    auto res = co_await PostDetails();
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void WebGLBonusDetailController::FinalResponseFromServer(
    const DailyBonusModule::DailyBonusDetails::Response& res) {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    EnableTokenSelectionPanel();
    EmitDetails(res);
    if (Offered(res)) {
        // The details are kept for any offered bonus, claimed or not, but only an unclaimed one
        // opens the pop-up and returns. Both other cases fall through to the hint.
        if (Classes::instance) Classes::instance->dailyBonusDetailsRes = res;
        if (!res.isClaimed) {
            // The browser build has no sweep token icon on its pop-up.
            OpenRewards(res, nullptr);
            return;
        }
    }
    WebGLSplashViewController::StartCurrencyHint();
}

void WebGLBonusDetailController::On_BtnBonusClaimed() {
    // Marks the request in flight as a claim, which is how ErrorHandlingPopUp tells a claim's 404
    // from one for the details. It has to be set before the request starts.
    isClaimedActive = true;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    TryToGetResponseBonusClaim();
}

void WebGLBonusDetailController::On_BtnCloseClicked() {
    if (dailyBonusParent) AnimationManager::ScaleOutPopup(dailyBonusParent.get());
    WebGLSplashViewController::StartCurrencyHint();
}

engine::Routine WebGLBonusDetailController::Claim() {
    auto res = co_await PostBonusClaim(*this, claimBtn.get(), DailyBonusView::CreateJsonString(),
                                       OnWebReqMessage());
    // The claim's answer has been handled: later details failures are the details' own.
    isClaimedActive = false;
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void WebGLBonusDetailController::FinalResponseFromServer(
    const DailyBonusModule::DailyBonusClaim::Response& res) {
    TakeClaimAnswer(res);
    const auto& token = res.bonus.token;
    EmitClaim(token);
    // A closed parent ends the claim here: no coins, no counting, no credit and no saved prefs.
    if (!res.bonus.parentActive) {
        engine::Log::Debug("Parent Clsoed");
        WebGLSplashViewController::StartCurrencyHint();
        ShowParentClosed(res);
        return;
    }
    if (claimBtn) claimBtn->interactable = false;
    // Coins are asked for only where the amount is above zero: 0 sweep tokens and 500 game tokens
    // pass (false, true). This method does not close the pop-up; the closePanel that the effect
    // sets in its Awake does.
    if (WebGLCoinStreamEffect::instance)
        WebGLCoinStreamEffect::instance->Generate2StreamCoins(token.sweepTokens > 0,
                                                              token.gameTokens > 0);
    // Both counts read their starting balance before CreditBonus is called below. Keep that order,
    // or a balance already credited would have the bonus added a second time on screen.
    UpdateBonusTokens(headerGameToken.get(), GlobalData::GameToken(), token.gameTokens,
                      SlotGameTokenType::GAME_TOKEN);
    UpdateBonusTokens(headerSweepToken.get(), GlobalData::SweepToken(), token.sweepTokens,
                      SlotGameTokenType::SWEEP_TOKEN);
    CreditBonus(token);
    engine::Prefs::SetInt("BonusClaimed", 1);
    engine::Prefs::SetInt("TodayDate", engine::Clock::NowLocal().day);
}

// The target is fixed at the call: from 10.50 with a bonus of 2.25 the text runs to 12.75, passing
// 11.625 halfway, formatted by F2. Without a text nothing is counted and no transcript line is
// written. The text is held by Ref and tested on each write, since it may be gone before the
// delayed count ends.
void WebGLBonusDetailController::UpdateBonusTokens(engine::Text* text, double current, double bonus,
                                                   SlotGameTokenType currency) {
    if (!text) return;
    const double to = AddInCents(current, bonus);
    auto write = [t = engine::Ref<engine::Text>(text)](double value) {
        if (t) t->SetText(GlobalUtils::F2(value));
    };
    // Counted in doubles between the two figures, so cents survive large balances.
    engine::Tween::Float(this, 0, 1, kCountTime,
                         [write, current, to](float k) { write(current + (to - current) * k); })
        .SetDelay(kCountDelay)
        .OnComplete([write, to, currency] {
            // Writes the exact target, so the last figure doesn't depend on the rounding of the
            // final tween step.
            write(to);
            engine::Transcript::Emit("balance counted", {{"currency", ToString(currency)},
                                                         {"amount", GlobalUtils::F2(to)}});
        });
}

void WebGLBonusDetailController::ErrorHandlingPopUp(int64_t code) {
    // A 404 is not retried. For the details it just drops the loader, leaving the pop-up unopened;
    // for a claim it goes on to ClaimNotFound.
    if (code == 404) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        if (!isClaimedActive) return;
        ClaimNotFound();
        return;
    }
    // Once the final dialog shows, the pop-up's claim can be tried again.
    if (!RetryOrShowFixedDialog(code) && claimBtn) claimBtn->interactable = true;
}

}  // namespace client
