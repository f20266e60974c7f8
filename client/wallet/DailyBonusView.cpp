/*
 * Asks the server for today's bonus, shows it, claims it and credits the tokens. Each request
 * passes through the callback from OnWebReqMessage, which records success in isResponseSuccess and
 * deals with failures; the waiting routine then reads that flag and goes on only with a good
 * answer. isClaimedActive tells the callback whether a failure belongs to the claim or to the
 * details, so it must be set before a claim is sent and cleared once its answer is handled.
 * isBonusBtnClicked separates details the player asked for from details fetched in the background.
 */
#include "client/wallet/DailyBonusView.h"

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/LobbyHooks.h"
#include "client/core/WebApiUrls.h"
#include "client/wallet/CoinStreamEffect.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr float kIconTween = 0.25f;
constexpr const char* kAlreadyCollected =
    "You have already collected today's bonus! \n Come back tomorrow.";

void ScaleTo(engine::GameObject* go, float scale) {
    if (go) engine::Tween::Scale(go->transform(), scale, kIconTween);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- shared by the lobby's and the browser build's daily bonus ----

OnWebReqMessage DailyBonusBase::OnWebReqMessage() {
    return [this](const std::string& text, bool success, const WebExchange* request) {
        engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text +
                           (request ? std::to_string(request->status()) : ""));
        // Set before anything else, because the routine that awaited the request tests it to
        // decide whether to continue.
        isResponseSuccess = success;
        if (success) return;
        // A claim may have been credited without its answer: it is never sent again, and
        // the balances come from the server.
        if (isClaimedActive &&
            WebRequest::MayHaveActed(WebApiUrls::DailyBonusClaimResponseURL, request)) {
            if (claimBtn) claimBtn->interactable = true;
            // Returning here skips the stored error and ErrorHandlingPopUp, whose retry path could
            // send the claim a second time.
            CheckOpenOutcome([this] { return ReadDetailsAgain(); });
            return;
        }
        if (Classes* store = Classes::instance.get()) {
            if (isClaimedActive)
                StoreError(text, store->dailyBonusClaimError);
            else
                StoreError(text, store->dailyBonusDetailsError);
        }
        // With no request there is no status, and 1 stands in for it, which keeps the failure out
        // of the 404 branch.
        ErrorHandlingPopUp(request ? request->status() : 1);
    };
}

engine::Task<std::optional<DailyBonusModule::DailyBonusDetails::Response>>
DailyBonusBase::PostDetails() {
    const std::string& url = WebApiUrls::DailyBonusDetailsResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    // Must match a name registered in Awake, since a retry finds its method by this string.
    recallMethodName = "RecallAPI";
    const std::string body = DailyBonusView::CreateJsonString();
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    return WebRequest::Post<DailyBonusModule::DailyBonusDetails::Response>(url, body,
                                                                           OnWebReqMessage());
}

// Read once, never repeated: what it finds is only shown beside the outcome message.
engine::Task<void> DailyBonusBase::ReadDetailsAgain() {
    // The claim is over by now, so the flag is cleared before the wait. The empty callback leaves
    // isResponseSuccess and the error dialogs alone; a failed read simply ends here.
    isClaimedActive = false;
    auto res = co_await WebRequest::Post<DailyBonusModule::DailyBonusDetails::Response>(
        WebApiUrls::DailyBonusDetailsResponseURL, DailyBonusView::CreateJsonString(), {});
    if (!res) co_return;
    EmitDetails(*res);
    // Claimed after all: the panel offers nothing more today.
    if (res->isClaimed) {
        if (claimBtn) claimBtn->interactable = false;
        if (dailyBonusParent) AnimationManager::ScaleOutPopup(dailyBonusParent.get());
    }
}

void DailyBonusBase::EmitDetails(const DailyBonusModule::DailyBonusDetails::Response& res) {
    engine::Transcript::Emit("daily bonus details",
                             {{"active", res.active},
                              {"claimed", res.isClaimed},
                              {"game", GlobalUtils::F2(res.token.gameTokens)},
                              {"sweep", GlobalUtils::F2(res.token.sweepTokens)}});
}

// One kind of token is enough: 0 game and 2 sweep tokens count as an offer, 0 and 0 do not, and
// neither does any amount while active or parentActive is false.
bool DailyBonusBase::Offered(const DailyBonusModule::DailyBonusDetails::Response& res) {
    return res.active && (res.token.gameTokens > 0 || res.token.sweepTokens > 0) &&
           res.parentActive;
}

void DailyBonusBase::OpenRewards(const DailyBonusModule::DailyBonusDetails::Response& res,
                                 engine::GameObject* sweepTokenIcon) {
    // A panel that opens can always be claimed from, whatever an earlier claim left.
    if (claimBtn) claimBtn->interactable = true;
    if (dailyBonusParent) {
        dailyBonusParent->SetActive(true);
        AnimationManager::OpenPopup(dailyBonusParent.get(), true);
    }
    // Without isIosSeletion the icon is not touched here and stays as DailyBonusView::Awake left
    // it, hidden.
    if (GlobalData::isIosSeletion) SetActive(sweepTokenIcon, res.token.sweepTokens > 0);
    SetActive(gameTokenIcon.get(), res.token.gameTokens > 0);
    if (sweepTokens)
        sweepTokens->SetText(GlobalUtils::General(res.token.sweepTokens) + "\nSweep Tokens");
    if (gameTokens)
        gameTokens->SetText(GlobalUtils::General(res.token.gameTokens) + "\nGame Tokens");
}

void DailyBonusBase::ClaimNotFound() {
    if (claimBtn) claimBtn->interactable = true;
    if (dailyBonusParent) AnimationManager::ScaleOutPopup(dailyBonusParent.get());
    isClaimedActive = false;
    // The message was stored by the request callback just before this runs. It is escaped so that
    // markup characters in server text show as plain characters; without a Classes instance the
    // dialog has an empty text.
    ShowDialog(ConstantMessages::TitleOopsMsg,
               engine::RichText::Escape(Classes::instance
                                            ? Classes::instance->dailyBonusClaimError.message
                                            : std::string()));
}

void DailyBonusBase::TakeClaimAnswer(const DailyBonusModule::DailyBonusClaim::Response& res) {
    // The success flag is cleared once the answer is taken, so the next request cannot be judged
    // by this one's result.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->dailyBonusClaimRes = res;
}

void DailyBonusBase::ShowParentClosed(const DailyBonusModule::DailyBonusClaim::Response& res) {
    CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg,
                                            engine::RichText::Escape(res.message), {}, false, "OK");
    if (dailyBonusParent) AnimationManager::ScaleOutPopup(dailyBonusParent.get());
}

void DailyBonusBase::EmitClaim(const BonusTokens& token) {
    engine::Transcript::Emit("daily bonus claim", {{"game", GlobalUtils::F2(token.gameTokens)},
                                                   {"sweep", GlobalUtils::F2(token.sweepTokens)}});
}

void DailyBonusBase::CreditBonus(const BonusTokens& token) {
    // Onto the balances as they stand: the stored profile may predate other credits.
    GlobalData::Credit(token.gameTokens, token.sweepTokens);
}

// ---- the lobby's daily bonus ----

void DailyBonusView::Awake() {
    instance = this;
    hidesOverlayOnError = true;
    // These strings are the retry contract: PostDetails and PostBonusClaim store the same names in
    // recallMethodName. Renaming one side alone breaks the retry.
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    RegisterRecall("RecallAPIBonusClaim", [this] { RecallAPIBonusClaim(); });
    SetActive(baseBonus.get(), false);
    if (!GlobalData::isIosSeletion) SetActive(sweepTokenIcon.get(), false);
}

// The details request and the claim send this same body; only the URL tells them apart.
std::string DailyBonusView::CreateJsonString() {
    return engine::WriteJson(DailyBonusModule::Request{DailyBonusModule::kDailyLoginBonus});
}

void DailyBonusView::ChangeFooterImg() {
    if (parentImg && !footerImg.empty()) parentImg->sprite = footerImg[0];
}

void DailyBonusView::On_BtndailyBonusClicked(engine::Button* button) {
    AnimationManager::ButtonPressed(button);
    // Stays set when the request fails, so a successful retry through RecallAPI still opens the
    // panel the player tapped for.
    isBonusBtnClicked = true;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
    LobbyHooks::HideSweepTokenSuggestionNotification();
}

void DailyBonusView::On_BtnCloseClicked(engine::GameObject* panel) {
    if (panel) AnimationManager::ScaleOutPopup(panel);
}

engine::Routine DailyBonusView::TryToGetResponse() {
    auto res = co_await PostDetails();
    // The icons are scaled back before the success test, so they return even when the details
    // could not be read.
    ScaleTo(btn_SpecialOffer.get(), 1);
    ScaleTo(inviteCodeBtn.get(), 1);
    // Failures were already reported by the callback, so there is nothing left to show here.
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void DailyBonusView::FinalResponseFromServer(
    const DailyBonusModule::DailyBonusDetails::Response& res) {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    ScaleTo(LobbyHooks::SpecialOfferIcon(), 1);
    EmitDetails(res);
    // By now the loader is down and the details are emitted, but the stored details, the button
    // and the panels stay as they were.
    if (!Offered(res)) return;
    SetActive(btn_DailyBonus.get(), true);
    ScaleTo(btn_DailyBonus.get(), 1);
    ChangeFooterImg();
    if (Classes::instance) Classes::instance->dailyBonusDetailsRes = res;
    if (isBonusBtnClicked) {
        // The tap is used up here; otherwise the next background read would open the panel or the
        // dialog unasked.
        isBonusBtnClicked = false;
        if (!res.isClaimed) {
            OpenPanel(res);
        } else {
            CommonUIDialogBox::OnDialogBoxGenerated("", kAlreadyCollected, {}, true, "OK");
            SetActive(baseBonus.get(), false);
        }
        return;
    }
    // Details that follow a failed claim: the panel still open must not stay dead.
    if (!res.isClaimed) {
        SetActive(baseBonus.get(), true);
        AnimationManager::OpenPopup(baseBonus.get(), false);
        if (claimBtn) claimBtn->interactable = true;
    } else {
        SetActive(baseBonus.get(), false);
        // The claim went through after all: its panel goes and the server's balances come.
        if (dailyBonusParent && dailyBonusParent->activeSelf())
            AnimationManager::ScaleOutPopup(dailyBonusParent.get());
        RereadBalances();
    }
}

void DailyBonusView::OpenPanel(const DailyBonusModule::DailyBonusDetails::Response& res) {
    OpenRewards(res, sweepTokenIcon.get());
}

void DailyBonusView::On_BtnBonusClaimed() {
    // A second tap while a claim is on its way is dropped before it can touch the flag or the
    // loader, so one claim runs at a time.
    if (RequestPending()) return;
    // Has to precede the request: the callback uses it to pick the claim's error record, its
    // outcome check and its 404 handling.
    isClaimedActive = true;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRequest(TryToGetResponseBonusClaim());
}

// Takes the view and callback as parameters, so it works for any ApiView that has registered
// "RecallAPIBonusClaim". It leaves the claim button disabled; switching it on again is up to the
// code that handles the outcome, such as ClaimNotFound, or OpenRewards when the panel next opens.
engine::Task<std::optional<DailyBonusModule::DailyBonusClaim::Response>> PostBonusClaim(
    ApiView& view, engine::Button* claimBtn, const std::string& body, OnWebReqMessage onMessage) {
    const std::string& url = WebApiUrls::DailyBonusClaimResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    if (claimBtn) claimBtn->interactable = false;
    view.recallMethodName = "RecallAPIBonusClaim";
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    return WebRequest::Post<DailyBonusModule::DailyBonusClaim::Response>(url, body,
                                                                         std::move(onMessage));
}

engine::Routine DailyBonusView::TryToGetResponseBonusClaim() {
    auto res =
        co_await PostBonusClaim(*this, claimBtn.get(), CreateJsonString(), OnWebReqMessage());
    // The claim's answer has been handled: later details failures are the details' own.
    isClaimedActive = false;
    // The flag covers failures the callback saw, and the second test covers an answer without a
    // value. Nothing is credited in either case.
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void DailyBonusView::FinalResponseFromServer(
    const DailyBonusModule::DailyBonusClaim::Response& res) {
    TakeClaimAnswer(res);
    // This branch returns before the coins and the credit, so the balances and the stored claim
    // day stay unchanged; the player sees the server's message and the button shrinks away.
    if (!res.bonus.parentActive) {
        engine::Log::Debug("Parent Clsoed");
        ShowParentClosed(res);
        HideDailyBonusButton();
        return;
    }
    SetActive(baseBonus.get(), false);
    if (claimBtn) claimBtn->interactable = false;
    const auto& token = res.bonus.token;
    // The panel is not closed here: the stream's closePanel does that when the coins are done.
    // Amounts choose the streams, so 500 game and 0 sweep tokens send game coins only.
    if (CoinStreamEffect::instance)
        CoinStreamEffect::instance->OnDailyBonusCollected(token.sweepTokens > 0,
                                                          token.gameTokens > 0);
    // Must come before the header texts, which read the balances back from GlobalData: 100 plus a
    // bonus of 25 has to show as 125.
    CreditBonus(token);
    if (headerGameToken) headerGameToken->SetText(GlobalUtils::F2(GlobalData::GameToken()));
    if (headerSweepToken) headerSweepToken->SetText(GlobalUtils::F2(GlobalData::SweepToken()));
    engine::Prefs::SetInt("BonusClaimed", 1);
    engine::Prefs::SetInt("TodayDate", engine::Clock::NowLocal().day);
    EmitClaim(token);
}

void DailyBonusView::HideDailyBonusButton() {
    if (!btn_DailyBonus) return;
    // The button is deactivated only when the shrink has finished, as doing it at once would hide
    // the animation. The callback holds its own Ref and tests it, because the button may be gone
    // by then.
    engine::Tween::Scale(btn_DailyBonus->transform(), 0.0f, kIconTween)
        .SetOwner(this)
        .OnComplete([b = btn_DailyBonus] {
            if (b) b->SetActive(false);
        });
}

void DailyBonusView::ErrorHandlingPopUp(int64_t code) {
    // A 404 is taken as no bonus to be had, so the button goes and no retry is offered. For
    // details that happens quietly; for a claim the player is told through ClaimNotFound. This
    // relies on isClaimedActive still being set, which holds because the claim routine clears it
    // only after its wait.
    if (code == 404) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        HideDailyBonusButton();
        if (!isClaimedActive) {
            // A scale of 0 means the special offer button is still shrunk away, so the icon is
            // activated first and then grown to full size.
            if (GlobalData::isIosSeletion && btn_SpecialOffer &&
                btn_SpecialOffer->transform()->localScale.x == 0) {
                engine::GameObject* icon = LobbyHooks::SpecialOfferIcon();
                SetActive(icon, true);
                ScaleTo(icon, 1);
            }
            return;
        }
        ClaimNotFound();
        return;
    }
    // Other codes, including the 1 used when there was no request, go to the shared retry or
    // dialog handling, which leaves the daily bonus button in place.
    RetryOrShowFixedDialog(code);
}

}  // namespace client
