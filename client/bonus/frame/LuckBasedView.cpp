/*
 * Fetches a luck-based bonus in two chained requests and later sends its close. The game
 * information is stored first, then the feature options, and the loader's waitForResponse flag is
 * raised before the first request and lowered after the second. Each request also has a registered
 * recall, so a single step can be started again by name.
 */
#include "client/bonus/frame/LuckBasedView.h"

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/core/Classes.h"
#include "client/core/WebApiUrls.h"
#include "engine/Transcript.h"

namespace client {

void LuckBasedView::Awake() {
    instance = this;
    // The name must match the one passed to Get in the routine it restarts.
    RegisterRecall("RecallAPILuckBaseFeatureGameInfo",
                   [this] { StartRoutine(LuckBaseFeatureGameInfo()); });
    RegisterRecall("RecallAPILuckBasedFeatureOption", [this] { StartRoutine(TryToGetResponse()); });
    // Starts the request directly, without BeginClose, which would turn away a second close for
    // the same session.
    RegisterRecall("RecallAPICloseBonus",
                   [this] { StartRoutine(CloseRequest("RecallAPICloseBonus")); });
}

void LuckBasedView::LuckBasedGameInfoApiCall() {
    if (BonusGameLoader* loader = BonusGameLoader::Instance()) loader->waitForResponse = true;
    StartRoutine(LuckBaseFeatureGameInfo());
}

engine::Routine LuckBasedView::LuckBaseFeatureGameInfo() {
    auto res = co_await Get<LuckBasedGameInfo::Response>(
        WebApiUrls::LuckBaseGameInfoResponseURL, SessionPath(), "RecallAPILuckBaseFeatureGameInfo");
    if (!TakeSuccess() || !res) {
        DataStepFailed();
        co_return;
    }
    // Stored before the options are requested, because TryToGetResponse reads its sessionCounter
    // for the transcript.
    if (Classes::instance) Classes::instance->luckBasedGameInfoRes = *res;
    StartRoutine(TryToGetResponse());
}

engine::Routine LuckBasedView::TryToGetResponse() {
    auto res = co_await Get<LuckBasedFeatureOption::Response>(
        WebApiUrls::LuckBaseFeatureOptionsResponseURL, SessionPath(),
        "RecallAPILuckBasedFeatureOption");
    if (!TakeSuccess() || !res) {
        DataStepFailed();
        co_return;
    }
    if (Classes::instance) {
        Classes::instance->luckBasedFeatureOptionRes = *res;
        engine::Transcript::Emit(
            "bonus data",
            {{"kind", "luck"},
             {"chances", Classes::instance->luckBasedGameInfoRes.sessionCounter},
             {"total", res->featureOptions.empty() ? 0.0 : res->featureOptions[0].tokens}});
    }
    // Lowered only after the options are stored; a failed step returns earlier and does not reach
    // this line.
    if (BonusGameLoader* loader = BonusGameLoader::Instance()) loader->waitForResponse = false;
}

void LuckBasedView::CloseBonusGameApiCall() {
    if (!BeginClose()) return;
    StartRoutine(CloseRequest("RecallAPICloseBonus"));
}

void LuckBasedView::RaiseCloseEvent(const CloseBonusGame::Response& response) {
    onCloseBonusGame.Invoke(response);
}

}  // namespace client
