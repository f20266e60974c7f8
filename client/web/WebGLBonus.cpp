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
constexpr float kCountDelay = 1;
constexpr float kCountTime = 0.3f;

void EnableTokenSelectionPanel() {
    if (WebGLSplashViewController::instance)
        WebGLSplashViewController::instance->EnableTokenSelectionPanel();
}

}  // namespace

// ---- the bonus list ----

void WebGLBonusController::Awake() {
    if (!instance) instance = this;
    hidesOverlayOnError = true;
    RegisterRecall("RecallAPIForBonusListName", [this] { RecallAPIForBonusListName(); });
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void WebGLBonusController::OnRemap(const engine::RefRemap& remap) {
    remap.Apply(sweepTokenTarget);
    remap.Apply(gameTokenTarget);
    remap.Apply(headerSweepToken);
    remap.Apply(headerGameToken);
    remap.Apply(bonusUIPanel);
}

void WebGLBonusController::TapOnBonusButton() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    InitiateAPICall();
}

void WebGLBonusController::InitiateAPICall() {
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

void WebGLBonusDetailController::OnRemap(const engine::RefRemap& remap) {
    remap.Apply(dailyBonusParent);
    remap.Apply(gameTokenIcon);
    remap.Apply(claimBtn);
    remap.Apply(sweepTokens);
    remap.Apply(gameTokens);
    remap.Apply(headerSweepToken);
    remap.Apply(headerGameToken);
}

OnWebReqMessage WebGLBonusDetailController::OnWebReqMessage() {
    return [this](const std::string& text, bool success, const WebExchange* request) {
        engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text +
                           (request ? std::to_string(request->status()) : ""));
        isResponseSuccess = success;
        if (success) return;
        // A claim may have been credited without its answer: it is never sent again, and
        // the balances come from the server.
        if (isClaimedActive &&
            WebRequest::MayHaveActed(WebApiUrls::DailyBonusClaimResponseURL, request)) {
            if (claimBtn) claimBtn->interactable = true;
            ShowFixedDialog(1);
            RereadBalances();
            return;
        }
        if (Classes* store = Classes::instance.get()) {
            if (isClaimedActive)
                StoreError(text, store->dailyBonusClaimError);
            else
                StoreError(text, store->dailyBonusDetailsError);
        }
        ErrorHandlingPopUp(request ? request->status() : 1);
    };
}

engine::Routine WebGLBonusDetailController::Details() {
    recallMethodName = "RecallAPI";
    const std::string& url = WebApiUrls::DailyBonusDetailsResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    const std::string body = DailyBonusView::CreateJsonString();
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    auto res = co_await WebRequest::Post<DailyBonusModule::DailyBonusDetails::Response>(
        url, body, OnWebReqMessage());
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void WebGLBonusDetailController::FinalResponseFromServer(
    const DailyBonusModule::DailyBonusDetails::Response& res) {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    EnableTokenSelectionPanel();
    engine::Transcript::Emit("daily bonus details",
                             {{"active", res.active},
                              {"claimed", res.isClaimed},
                              {"game", GlobalUtils::F2(res.token.gameTokens)},
                              {"sweep", GlobalUtils::F2(res.token.sweepTokens)}});
    if (res.active && (res.token.gameTokens > 0 || res.token.sweepTokens > 0) && res.parentActive) {
        if (Classes::instance) Classes::instance->dailyBonusDetailsRes = res;
        if (!res.isClaimed) {
            // A pop-up that opens can always be claimed from, whatever an earlier claim left.
            if (claimBtn) claimBtn->interactable = true;
            if (dailyBonusParent) {
                dailyBonusParent->SetActive(true);
                AnimationManager::OpenPopup(dailyBonusParent.get(), true);
            }
            if (gameTokenIcon) gameTokenIcon->SetActive(res.token.gameTokens > 0);
            if (sweepTokens)
                sweepTokens->SetText(GlobalUtils::General(res.token.sweepTokens) +
                                     "\nSweep Tokens");
            if (gameTokens)
                gameTokens->SetText(GlobalUtils::General(res.token.gameTokens) + "\nGame Tokens");
            return;
        }
    }
    WebGLSplashViewController::StartCurrencyHint();
}

void WebGLBonusDetailController::On_BtnBonusClaimed() {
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
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->dailyBonusClaimRes = res;
    const auto& token = res.bonus.token;
    engine::Transcript::Emit("daily bonus claim", {{"game", GlobalUtils::F2(token.gameTokens)},
                                                   {"sweep", GlobalUtils::F2(token.sweepTokens)}});
    if (!res.bonus.parentActive) {
        engine::Log::Debug("Parent Clsoed");
        WebGLSplashViewController::StartCurrencyHint();
        CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg,
                                                engine::RichText::Escape(res.message), {}, false,
                                                "OK");
        if (dailyBonusParent) AnimationManager::ScaleOutPopup(dailyBonusParent.get());
        return;
    }
    if (claimBtn) claimBtn->interactable = false;
    if (WebGLCoinStreamEffect::instance)
        WebGLCoinStreamEffect::instance->Generate2StreamCoins(token.sweepTokens > 0,
                                                              token.gameTokens > 0);
    UpdateBonusTokens(headerGameToken.get(), GlobalData::GameToken(), token.gameTokens,
                      SlotGameTokenType::GAME_TOKEN);
    UpdateBonusTokens(headerSweepToken.get(), GlobalData::SweepToken(), token.sweepTokens,
                      SlotGameTokenType::SWEEP_TOKEN);
    const auto& current = Classes::instance
                              ? Classes::instance->playerProfRes.statistics.currentTokens
                              : PlayerProfile::CurrentTokens{};
    GlobalData::SetGameToken(AddInCents(current.gameTokens, token.gameTokens));
    GlobalData::SetSweepToken(AddInCents(current.sweepTokens, token.sweepTokens));
    engine::Prefs::SetInt("BonusClaimed", 1);
    engine::Prefs::SetInt("TodayDate", engine::Clock::NowLocal().day);
}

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
            write(to);
            engine::Transcript::Emit("balance counted", {{"currency", ToString(currency)},
                                                         {"amount", GlobalUtils::F2(to)}});
        });
}

void WebGLBonusDetailController::ErrorHandlingPopUp(int64_t code) {
    if (code == 404) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        if (!isClaimedActive) return;
        if (claimBtn) claimBtn->interactable = true;
        if (dailyBonusParent) AnimationManager::ScaleOutPopup(dailyBonusParent.get());
        isClaimedActive = false;
        ShowDialog(ConstantMessages::TitleOopsMsg,
                   engine::RichText::Escape(Classes::instance
                                                ? Classes::instance->dailyBonusClaimError.message
                                                : std::string()));
        return;
    }
    // Once the final dialog shows, the pop-up's claim can be tried again.
    if (!RetryOrShowFixedDialog(code) && claimBtn) claimBtn->interactable = true;
}

}  // namespace client
