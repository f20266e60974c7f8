/*
 * Runs the skill bonus's server requests as chained coroutines, each starting the next only after
 * its own success. Opening fetches the game information and then the option ids, and the loader's
 * waitForResponse is held until the ids are in. Finishing sends the chosen option and then the
 * close. Answers are kept in Classes::instance when it exists, where the later steps read them.
 */
#include "client/bonus/frame/SkillBasedView.h"

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "engine/Transcript.h"

namespace client {

void SkillBasedView::Awake() {
    _instance = this;
    RegisterRecall("RecallGameInformation", [this] { StartRoutine(GetGameInformation()); });
    RegisterRecall("RecallGameOption", [this] { StartRoutine(GameOptionRequest()); });
    // The lambda reads parameter when it runs, not when it is registered, so a recall sends the
    // latest query.
    RegisterRecall("RecallGameOptionView", [this] { StartRoutine(GetGameOptionView(parameter)); });
    RegisterRecall("RecallCloseBonusGame",
                   [this] { StartRoutine(CloseRequest("RecallCloseBonusGame")); });
}

void SkillBasedView::CallGetBonusGameInfo() {
    if (BonusGameLoader* loader = BonusGameLoader::Instance()) loader->waitForResponse = true;
    StartRoutine(GetGameInformation());
}

engine::Routine SkillBasedView::GetGameInformation() {
    auto res = co_await Get<SkillBasedGameInfo::Response>(WebApiUrls::SkillBaseGameInfoURL,
                                                          SessionPath(), "RecallGameInformation");
    // TakeSuccess stands first so that it is called even when there is no result.
    if (!TakeSuccess() || !res) {
        DataStepFailed();
        co_return;
    }
    // The option ids only go out in this step, so the store is done before they can arrive.
    StartRoutine(GameOptionRequest());
    if (Classes::instance) Classes::instance->skillBasedGameInfoRes = *res;
}

engine::Routine SkillBasedView::GameOptionRequest() {
    auto res =
        co_await GetIds(WebApiUrls::SkillBaseGameOptionsURL, SessionPath(), "RecallGameOption");
    if (!TakeSuccess() || !res) {
        DataStepFailed();
        co_return;
    }
    // The chances come from the information stored by the earlier step, so a request made through
    // GetGameOption alone reports whatever was stored before it.
    if (Classes::instance) {
        Classes::instance->skillBasedFeatureOptionRes = *res;
        engine::Transcript::Emit(
            "bonus data", {{"kind", "skill"},
                           {"chances", Classes::instance->skillBasedGameInfoRes.sessionCounter},
                           {"options", res->size()}});
    }
    if (BonusGameLoader* loader = BonusGameLoader::Instance()) loader->waitForResponse = false;
}

void SkillBasedView::FinishBonusGame(const std::string& rewardId) {
    // This check comes before parameter is written: a refused second call leaves the first call's
    // query intact for its recall.
    if (!BeginClose()) return;
    parameter =
        "gameFeaturePlaySessionId=" + SessionPath() + "&option=" + WebRequest::EscapeURL(rewardId);
    StartRoutine(GetGameOptionView(parameter));
}

// The query is taken by value, so the coroutine keeps its own copy across the await while
// parameter may change.
engine::Routine SkillBasedView::GetGameOptionView(std::string query) {
    auto res = co_await Get<SkillBonusGameOptionView::Response>(
        WebApiUrls::SkillBaseGameOptionsViewURL, query, "RecallGameOptionView");
    // A failed option request ends here, so no close is sent from this run.
    if (!TakeSuccess() || !res) co_return;
    if (Classes::instance) Classes::instance->skillBasedFeatureOptionViewRes = *res;
    StartRoutine(CloseRequest("RecallCloseBonusGame"));
}

// Closes without reporting an option; it passes the same BeginClose gate as FinishBonusGame, so
// whichever comes first takes the session.
void SkillBasedView::CloseBonusGameApiCall() {
    if (!BeginClose()) return;
    StartRoutine(CloseRequest("RecallCloseBonusGame"));
}

void SkillBasedView::StoreCloseAnswer(const CloseBonusGame::Response& response) {
    if (Classes::instance) Classes::instance->closeBonusGameRes = response;
}

void SkillBasedView::RaiseCloseEvent(const CloseBonusGame::Response& response) {
    OnSkillBaseBonusGameClose.Invoke(response);
}

}  // namespace client
