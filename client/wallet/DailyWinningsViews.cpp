/*
 * Two statistics views that fetch from the server, keep the answer in Classes and write it to the
 * screen. In each, a routine awaits the request while a message handler deals with failures, and
 * the screen is updated after a success with a body. The winnings view also opens the share card,
 * which reads the stored answer again. The referral view differs in raising the busy overlay and
 * in switching tabs when its answer arrives.
 */
#include "client/wallet/DailyWinningsViews.h"

#include <array>

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// Lets a view run with an unwired text: an empty Ref is skipped.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// ---- daily winnings ----

void GetDailyWinningslView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

std::string GetDailyWinningslView::WinningsText(double total) {
    return "Your Daily Winnings is <color=yellow>" + GlobalUtils::F2(total) + "</color> Tokens";
}

// Also serves as the reset: OnDisable passes 0, which turns the figure to 0.00 and hides the share
// button until a positive total arrives.
void GetDailyWinningslView::SetDailyWinningTokenValue(double total) {
    SetText(txtDailyWinValue, WinningsText(total));
    if (shareButtonObject) shareButtonObject->gameObject()->SetActive(total > 0);
}

void GetDailyWinningslView::OnShareButtonTap() {
    AnimationManager::ButtonPressed(shareButtonObject.get());
    // The profile canvas stays open under the card.
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(
            "CommonScreens/UI_PlayerDailyWinnings", false);
}

engine::Routine GetDailyWinningslView::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) +
                       WebApiUrls::GetDailyWinningsResponseURL);
    // Has to equal the name given to RegisterRecall in Awake, as that is the name a repeat is
    // looked up by.
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<GetDailyWinningsModule::Response>(
        WebApiUrls::GetDailyWinningsResponseURL,
        MessageHandler(
            [](const std::string& body) {
                if (Classes::instance)
                    StoreError(body, Classes::instance->getDailyWinningsModuleError);
            },
            [this](int64_t code) { ErrorHandlingPopUp(code); }));
    // Both the success flag and a body are needed; otherwise the text, the button and the stored
    // answer keep their previous state.
    if (!isResponseSuccess || !res) co_return;
    // The flag belongs to the view and outlives this request, so it is cleared here to keep a
    // later failure from passing as this success.
    isResponseSuccess = false;
    // Stored before the share button can appear, because the share card computes its total from
    // this copy.
    if (Classes::instance) Classes::instance->getDailyWinningsModuleRes = *res;
    const double total = res->totalSweepTokens + res->totalGameTokens;
    SetDailyWinningTokenValue(total);
    engine::Transcript::Emit("daily winnings",
                             {{"total", GlobalUtils::F2(total)}, {"share", total > 0}});
}

void GetDailyWinningslView::ErrorHandlingPopUp(int64_t code) {
    RetryOrShowFixedDialog(code);
}

// ---- referral level ----

void GetReferralLevelBonusDetailsView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    // The button press raises the overlay and the success path lowers it; this flag covers the
    // requests that fail.
    hidesOverlayOnError = true;
}

// Raises the overlay and then starts the request. RecallAPI starts the same routine without
// raising it again.
void GetReferralLevelBonusDetailsView::Btn_GetRerralLevelBonus() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine GetReferralLevelBonusDetailsView::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) +
                       WebApiUrls::GetReferralLevelBonusDetailsResponseURL);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<GetReferralLevelBonusDetailsModule::Response>(
        WebApiUrls::GetReferralLevelBonusDetailsResponseURL,
        MessageHandler({}, [this](int64_t code) { ErrorHandlingPopUp(code); }));
    if (!isResponseSuccess || !res) co_return;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getReferralLevelBonusDetailsModuleRes = *res;
    // The tabs switch after a successful answer, so a failed request leaves the player on the
    // profile tab.
    if (playerProfileTab) playerProfileTab->SetActive(false);
    if (statesticsTab) statesticsTab->SetActive(true);
    const bool exists = res->isRefLevelBonusExist;
    if (refLevelCanvasGrp) refLevelCanvasGrp->alpha = exists ? 1.0f : 0.25f;
    // Raw pointers are enough here, as the routine does not suspend between building this table
    // and using it.
    const std::array<std::pair<engine::Text*, double>, 5> figures{{
        {txt_CurrentLevel.get(), res->currentRefBonusLevel},
        {txt_RequiredRefferal.get(), res->requiredReference},
        {txt_AchivedRefferal.get(), res->achievedReference},
        {txt_RequiredRecharge.get(), res->requiredRecharge},
        {txt_AchievedRecharge.get(), res->achievedRecharge},
    }};
    // Without a level bonus all five texts show "00", whatever numbers the answer carries.
    for (const auto& [text, value] : figures)
        if (text) text->SetText(exists ? GlobalUtils::Number(value) : "00");
    engine::Transcript::Emit(
        "referral level",
        {{"exists", exists},
         {"level", exists ? GlobalUtils::Number(res->currentRefBonusLevel) : "00"}});
}

void GetReferralLevelBonusDetailsView::ErrorHandlingPopUp(int64_t code) {
    NotFoundErrorHandling(code);
}

}  // namespace client
