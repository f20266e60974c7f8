/*
 * Fetches the player's verification status and opens the verification screen when a button asked
 * for it. Start requests the status quietly; a tap goes through the same GetKycStatus but sets a
 * flag that the routine reads once the answer is stored. A player already marked verified skips
 * the fetch. The static openScreen ref keeps a second screen from opening.
 */
#include "client/account/CheckKycStatusView.h"

#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"

namespace client {

void CheckKycStatusView::Awake() {
    engine::Singleton::Replace(instance, this);
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void CheckKycStatusView::Start() {
    GetKycStatus(false);
}

void CheckKycStatusView::OnDestroy() {
    // A newer view may already have taken over the instance, and its ref must survive this one's
    // end.
    if (instance.get() == this) instance = {};
}

void CheckKycStatusView::GetKycStatus(bool isFromButtonClick) {
    // A tap while the screen is open changes nothing: one screen at a time.
    if (isFromButtonClick && openScreen) return;
    // Read only when the answer arrives, so a tap during the fetch begun by Start makes that fetch
    // open the screen too.
    isFromButtonClickOpen = isFromButtonClick;
    // Without Classes the player counts as unverified, which leads to the fetch.
    const bool verified = Classes::instance && Classes::instance->playerProfRes.player.kycVerified;
    if (!verified) {
        StartRoutine(TryToGetResponse());
        return;
    }
    if (isFromButtonClick) OpenVeriffScreen();
}

void CheckKycStatusView::RecallAPI() {
    StartRoutine(TryToGetResponse());
}

void CheckKycStatusView::OpenVeriffScreen() {
    // Tested again here because two overlapping fetches can both end in this call.
    if (!CommonScreenControl::instance || openScreen) return;
    if (engine::GameObject* screen = CommonScreenControl::instance->OnVeriffPanel(kScreen)) {
        openScreen = screen;
        engine::Transcript::Emit("screen open", {{"name", kScreen}});
    }
}

engine::Routine CheckKycStatusView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    const std::string playerId =
        Classes::instance ? Classes::instance->playerProfRes.player.id : std::string();
    // The id is part of the address, so without one the routine ends before sending anything.
    if (playerId.empty()) {
        engine::Log::Info("kyc status: no player yet");
        co_return;
    }
    auto res = co_await WebRequest::Get<CheckKycStatusModule::Response>(
        WebApiUrls::CheckKycStatusResponseURL + WebRequest::EscapeURL(playerId),
        MessageHandler(
            [](const std::string& msg) {
                if (Classes::instance)
                    StoreError(msg, Classes::instance->checkKycStatusModuleError);
            },
            // No 400 branch: every failure is repeated, then the fixed dialog.
            [this](int64_t code) { RetryOrShowFixedDialog(code); }));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    count = 0;
    if (Classes::instance) Classes::instance->checkKycStatusModuleRes = *res;
    engine::Transcript::Emit("kyc status", {{"code", res->code}});
    if (isFromButtonClickOpen) OpenVeriffScreen();
}

}  // namespace client
