/*
 * Keeps one game waiting while the player picks a currency, then launches it. ShowPopup copies the
 * game's details into fields, a play button passes its currency to Choose, and Choose saves it and
 * starts Launch, which reads the fields back. ShowPopup therefore has to run before a button is
 * pressed, and a second call replaces the waiting game.
 */
#include "client/lobby/CurrencyPlaySelectionPopup.h"

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalData.h"
#include "client/core/OrientationManager.h"
#include "client/lobby/GameLaunch.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"

namespace client {

void CurrencyPlaySelectionPopup::Awake() {
    if (!Instance) Instance = this;
}

void CurrencyPlaySelectionPopup::ShowPopup(const std::string& _gameCode, const std::string& _gameID,
                                           bool _containsJackPot, bool _isPortraitGame,
                                           const std::string& _gameCategory) {
    gameCode = _gameCode;
    gameID = _gameID;
    containsJackPot = _containsJackPot;
    isPortraitGame = _isPortraitGame;
    gameCategory = _gameCategory;
    engine::Transcript::Emit("currency popup", {{"game", gameCode}});
    AnimationManager::OpenPopup(mainContainer.get(), true);
}

void CurrencyPlaySelectionPopup::HidePopup() {
    AnimationManager::ScaleOutPopup(mainContainer.get());
}

void CurrencyPlaySelectionPopup::OnGameTokenPlayButtonClicked() {
    Choose("GAME_TOKEN");
}

void CurrencyPlaySelectionPopup::OnSweepTokenPlayButtonClicked() {
    Choose("SWEEP_TOKEN");
}

void CurrencyPlaySelectionPopup::Choose(const char* currency) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::menuOpen);
    // The jackpot strip reads this same key when it picks the currency to show.
    engine::Prefs::SetString("LastSelectedCurrencyToPlay", currency);
    // Set before Launch starts, because GameLaunch::StartChain takes the currency from GlobalData
    // and not from an argument.
    GlobalData::SetSelectedTokenType(ParseSlotGameTokenType(currency));
    engine::Transcript::Emit("currency choice", {{"currency", currency}});
    StartRoutine(Launch());
}

engine::Routine CurrencyPlaySelectionPopup::Launch() {
    if (isPortraitGame) {
        // This path does not go through GameLaunch::LoadGameScene here, so the tap blocker and the
        // popup are cleared before the hand-over.
        if (preventHit) preventHit->SetActive(false);
        HidePopup();
        if (OrientationManager::Instance)
            OrientationManager::Instance->LoadGameForPortraitGames(gameCode, gameID,
                                                                   containsJackPot, gameCategory);
        co_return;
    }
    // The popup stays open behind the busy overlay until the game scene replaces the lobby.
    co_await GameLaunch::LoadGameScene(gameCode, gameID, containsJackPot, gameCategory, false);
}

}  // namespace client
