#include "client/web/WebGLSplashViewController.h"

#include <utility>

#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneLoader.h"
#include "client/core/StartupRules.h"
#include "client/core/WebRequest.h"
#include "client/lobby/PlayWithTutorial.h"
#include "client/slots/GameInitializationAPIHandling.h"
#include "client/web/WebGLSignIn.h"
#include "engine/PageBridge.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr float kLoaderFade = 0.2f;
// The browser build's scenes in build order; LoadScene opens the one after the splash.
constexpr const char* kBuildScenes[] = {"WebGLSplashScene", "LobbyScene"};

}  // namespace

void WebGLSplashViewController::Awake() {
    if (!instance) instance = this;
    // Only the landscape slots are offered here; a game that is portrait says so itself.
    GlobalData::isGameInPortraitMode = false;
    engine::PageBridge::Register(kPageObject, kReceiveOperation, this,
                                 [self = engine::Ref<WebGLSplashViewController>(this)](
                                     const std::string& text) -> std::string {
                                     if (!self) return "no-receiver";
                                     return self->ReceivePlayerData(text);
                                 });
}

void WebGLSplashViewController::Start() {
    if (!pendingPlayerData.empty()) {
        engine::PageBridge::Deliver(kPageObject, kReceiveOperation,
                                    std::exchange(pendingPlayerData, {}));
        return;
    }
    // Back from the page's game with the session live: the page has handed over already,
    // so the balances are read again instead of waiting for it.
    if (instance.get() == this && !WebRequest::accessToken.empty() &&
        !GlobalData::webglGameIdValue.empty() && WebGLPlayerProfileController::instance) {
        gameIdValue = GlobalData::webglGameIdValue;
        EnableLoaderPanel();
        WebGLPlayerProfileController::instance->GetProfileData();
    }
}

void WebGLSplashViewController::OnEnable() {
    if (!GlobalData::PlayerKickoutFromSlotGame()) return;
    GlobalData::SetPlayerKickoutFromSlotGame(false);
    CommonUIDialogBox::OnDialogBoxGenerated("", ConstantMessages::SlotGameKickoutMsg, {}, true,
                                            "OK");
}

std::string WebGLSplashViewController::ReceivePlayerData(const std::string& jsonData) {
    // Checked whole before anything is kept: a refused hand-over stores and sends nothing.
    auto data = ReadPlayerData(jsonData, true);
    if (!data) return "refused";
    refreshTokenValue = data->refreshToken;
    lobbyCodeValue = data->lobbyCode;
    gameIdValue = data->gameId;
    GlobalData::webglGameIdValue = gameIdValue;
    {
        engine::Prefs::Batch batch;
        engine::Prefs::SetString("REFRESH_TOKEN", refreshTokenValue);
        GlobalUtils::StoreLobbyCode(lobbyCodeValue);
    }
    engine::Prefs::Save();
    GenerateAccessToken();
    return {};
}

void WebGLSplashViewController::ReceivePlayerDataEditor() {
    GlobalData::webglGameIdValue = gameIdValue;
    {
        engine::Prefs::Batch batch;
        engine::Prefs::SetString("REFRESH_TOKEN", refreshTokenValue);
        GlobalUtils::StoreLobbyCode(lobbyCodeValue);
    }
    engine::Prefs::Save();
    GenerateAccessToken();
}

void WebGLSplashViewController::GenerateAccessToken() {
    if (WebGLAccessTokenController::instance)
        WebGLAccessTokenController::instance->TryToGetAccessTokenResponse();
    EnableLoaderPanel();
}

void WebGLSplashViewController::EnableLoaderPanel() {
    ApiLoader::OnApiLoaderActive(true, 0, kLoaderFade);
}

void WebGLSplashViewController::EnableTokenSelectionPanel() {
    if (!panelTokenSelection || panelTokenSelection->activeSelf()) return;
    panelTokenSelection->SetActive(true);
    engine::Transcript::Emit("web currency panel");
}

void WebGLSplashViewController::UpdateTokens() {
    if (txtSweepToken) txtSweepToken->SetText(GlobalUtils::F2(GlobalData::SweepToken()));
    if (txtGameToken) txtGameToken->SetText(GlobalUtils::F2(GlobalData::GameToken()));
}

void WebGLSplashViewController::OnSweepTokenButtonTap() {
    ChooseCurrency(SlotGameTokenType::SWEEP_TOKEN);
}

void WebGLSplashViewController::OnGameTokenButtonTap() {
    ChooseCurrency(SlotGameTokenType::GAME_TOKEN);
}

void WebGLSplashViewController::ChooseCurrency(SlotGameTokenType type) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    StopCurrencyHint();
    gameTokenType = type;
    GlobalData::SetSelectedTokenType(type);
    engine::Transcript::Emit("currency choice", {{"currency", ToString(type)}});
    CallAPIInitialization();
    EnableLoaderPanel();
}

void WebGLSplashViewController::CallAPIInitialization() {
    const std::string currency = ToString(gameTokenType);
    engine::Prefs::SetString("LastSelectedCurrencyToPlay", currency);
    if (GameInitializationAPIHandling::instance)
        GameInitializationAPIHandling::instance->CallInitializationAPIs(gameIdValue, false,
                                                                        currency);
    else if (initializationEvent)
        initializationEvent(gameIdValue, false, currency);
}

void WebGLSplashViewController::LoadScene() {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    sceneName = kBuildScenes[1];
    if (SceneLoader::instance) SceneLoader::instance->OnNextScene(sceneName);
}

void WebGLSplashViewController::SwitchTokenMethodAndPlay() {
    gameIdValue = GlobalData::webglGameIdValue;
    if (GlobalData::webglTokenSelection == "SWEEP_TOKEN")
        OnSweepTokenButtonTap();
    else
        OnGameTokenButtonTap();
}

void WebGLSplashViewController::StartCurrencyHint() {
    PlayWithTutorial* hint = instance ? instance->tutorialScript.get() : nullptr;
    if (!hint || hint->isTutorialActive) return;
    hint->EnableTutorial();
    engine::Transcript::Emit("hint start");
}

void WebGLSplashViewController::StopCurrencyHint() {
    PlayWithTutorial* hint = instance ? instance->tutorialScript.get() : nullptr;
    if (!hint) return;
    const bool wasActive = hint->isTutorialActive;
    hint->DisableTutorial(true);
    if (wasActive) engine::Transcript::Emit("hint stop");
}

}  // namespace client
