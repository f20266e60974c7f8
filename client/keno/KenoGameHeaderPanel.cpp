/*
 * Sets up the keno header on top of the slot header and closes the play session when the scene's
 * API controller is disabled. The header runs the base class's Awake and OnEnable first and then
 * applies its own button handlers and currency marks. The controller takes the session id from
 * Classes and starts CloseSession there, without waiting for the result.
 */
#include "client/keno/KenoGameHeaderPanel.h"

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/slots/UIManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// The close outlives the scene that asks for it, so it runs on the response store.
engine::Routine CloseSession(std::string url) {
    // The url parameter is taken by value, so the suspended coroutine keeps its own copy; a
    // reference would dangle once the caller's temporary string is gone. The id travels in the
    // address and the body is empty. The reply is logged and changes no state.
    co_await WebRequest::Post<KenoGameCloseSessionRequestData>(
        url, "", [](const std::string& msg, bool, const WebExchange* request) {
            if (request) engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
        });
}

}  // namespace

void KenoGameHeaderPanel::Awake() {
    // The first header stays the shared instance, but a later one still gets its base setup and
    // listeners.
    if (!instance) instance = this;
    SlotGameHeaderPanel::Awake();
    if (btnHome) btnHome->onClick.AddListener(this, [this] { On_BtnHomeClicked(); });
    // Unlike a slot's, the keno header's Profile and Settings click.
    for (engine::Button* button : {btnProfile.get(), btnSettingMenu.get()})
        if (button)
            button->onClick.AddListener(this, [] {
                if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
            });
}

void KenoGameHeaderPanel::OnEnable() {
    SlotGameHeaderPanel::OnEnable();
    // The currency is the one this game was opened with, whatever was stored since.
    const bool sweep = GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
    // 0 stands for the sweep token and 1 for the game token, as in On_BtnTokensClicked. This
    // follows the base OnEnable, so the choice made here is the one applied last.
    SetVisibilityOfToken(sweep ? 0 : 1);
    // Exactly one of the two groups takes input, the one for the currency of play; the particles
    // below follow the same flag.
    if (sweepTokenCG) sweepTokenCG->interactable = sweep;
    if (gameTokenCG) gameTokenCG->interactable = !sweep;
    if (objectSweepTokenParticles) objectSweepTokenParticles->SetActive(sweep);
    if (objectGameTokenParticles) objectGameTokenParticles->SetActive(!sweep);
}

void KenoGameHeaderPanel::On_BtnHomeClicked() {
    // Opens the leave panel instead of leaving at once, so the session is not closed by this click
    // itself.
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(UIManager::kGameLeavePanel, true);
}

void KenoGameHeaderPanel::On_BtnTokensClicked(int value) {
    if (value == 0) OnSweepTokenButtonTap();
    if (value == 1) OnGameTokenButtonTap();
}

void KenoAPIController::OnDisable() {
    // Without a stored refresh token no close request is sent.
    if (engine::Prefs::GetString("REFRESH_TOKEN").empty()) return;
    recallMethodName.clear();
    CallCloseGameSessionAPI();
}

void KenoAPIController::CallCloseGameSessionAPI() {
    engine::Log::Debug("CloseSlotGameSpinSession API Call");
    // Classes supplies the session id and also runs the routine, so without it there is nothing to
    // send and nothing to send it on.
    if (!Classes::instance) return;
    const std::string id = Classes::instance->kenoGameSessionCreateModuleRes.id;
    engine::Transcript::Emit("keno session close", {{"id", id}});
    Classes::instance->StartRoutine(
        CloseSession(WebApiUrls::KenoGameCloseSessionResponseURL + WebRequest::EscapeURL(id)));
}

}  // namespace client
