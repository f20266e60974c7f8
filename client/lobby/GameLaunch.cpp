/*
 * Takes a chosen game from the lobby to its initialisation chain. LoadGameScene raises the busy
 * overlay, waits for the connection, starts the scene load and calls StartChain, which picks the
 * chain and passes it the selected currency; afterwards it polls the load until it is done. Early
 * exits go through Fail, which clears what the launch put over the lobby.
 */
#include "client/lobby/GameLaunch.h"

#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/CheckInternet.h"
#include "client/core/GlobalData.h"
#include "client/lobby/CurrencyPlaySelectionPopup.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

bool GameLaunch::StartChain(const std::string& gameCode, const std::string& gameID,
                            bool containsJackPot, const std::string& category) {
    const std::string token = ToString(GlobalData::SelectedTokenType());
    engine::Transcript::Emit("launch", {{"game", gameCode},
                                        {"id", gameID},
                                        {"category", category},
                                        {"currency", token},
                                        {"jackpot", containsJackPot}});
    // The match is exact, so "FISH" or "keno" goes to the slot chain. An entry that was not set is
    // an empty function, and calling it would throw, hence the test below.
    const Chain& chain = category == "KENO" ? kenoChain : slotChain;
    if (!chain) {
        Fail("no initialisation chain for " + category + " games in this build");
        return false;
    }
    chain(gameID, containsJackPot, token);
    return true;
}

void GameLaunch::Fail(const std::string& reason) {
    engine::Log::Warning("game launch ended: " + reason);
    engine::Transcript::Emit("launch failed",
                             {{"reason", engine::TranscriptValue::Quoted(reason)}});
    if (CurrencyPlaySelectionPopup* popup = CurrencyPlaySelectionPopup::Instance.get()) {
        if (popup->preventHit) popup->preventHit->SetActive(false);
        // Only an open popup is scaled out; the blocker above is lifted either way.
        if (popup->mainContainer && popup->mainContainer->activeSelf()) popup->HidePopup();
    }
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (AddressableManager::instance) AddressableManager::instance->CancelPreload();
}

engine::Task<void> GameLaunch::WaitForInternet() {
    // The probe is started once; the loop then checks Available() every frame, with no time limit.
    if (CheckInternet::instance) CheckInternet::instance->CheckInternetByCourutine();
    while (!CheckInternet::Available()) co_await engine::NextFrame();
}

// The strings are taken by value because the routine resumes in later frames, when the caller's
// own strings may have changed or gone.
engine::Routine GameLaunch::LoadGameScene(std::string gameCode, std::string gameID,
                                          bool containsJackPot, std::string category,
                                          bool logType) {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    co_await WaitForInternet();
    const engine::Ref<AddressableManager> manager = AddressableManager::instance;
    if (!manager) {
        Fail("no content manager");
        co_return;
    }
    manager->gameCode = gameCode;
    manager->LoadScene();
    // A copy of this load's handle: manager->handle may hold another load by the time this one
    // ends, and the comparison at the end tells them apart.
    const engine::SceneHandle load = manager->handle;
    if (logType)
        engine::Log::Info("type =====> " + ToString(GlobalData::SelectedTokenType()) + "=====>" +
                          category);
    // Keno games start without a jackpot flag, whatever the tile says.
    if (!StartChain(gameCode, gameID, category == "KENO" ? false : containsJackPot, category))
        co_return;
    while (load && !load->isDone()) co_await engine::NextFrame();
    // A load the chain has not replaced and that failed: the game cannot open.
    if (load && load->Status() == engine::AsyncOperationStatus::Failed && manager &&
        manager->handle == load)
        Fail("the game scene " + gameCode + " could not be loaded: " + load->error());
}

}  // namespace client
