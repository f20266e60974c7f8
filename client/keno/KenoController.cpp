/*
 * Drives the keno scene between rounds: it starts the base music, follows the auto play switch and
 * decides what happens when a round's presentation ends. The event sequence manager signals that
 * end through actionEventSequenceCompleted; the controller then either frees the buttons or, after
 * a pause, has the footer panel play again.
 */
#include "client/keno/KenoController.h"

#include "client/core/AudioManager.h"
#include "client/core/SceneLoader.h"
#include "client/keno/KenoGameFooterPanel.h"
#include "client/keno/KenoGameHeaderPanel.h"
#include "client/keno/KenoSpotsDrawnView.h"
#include "engine/Transcript.h"

namespace client {

void KenoController::Awake() {
    instance = this;
}

void KenoController::Start() {
    AudioManager* audio = AudioManager::instance.get();
    SnapShotHandler* snaps = SnapShotHandler::instance.get();
    // With no snapshot handler the music starts plainly, and with no audio manager nothing plays.
    if (audio && snaps)
        audio->StartRoutine(
            audio->DuckSound(snaps->fadeOutSnap, snaps->baseMusic_Snap, 0, "BASE_BG", ""));
    else if (audio)
        audio->PlaySound("BASE_BG");
}

// The events are static and outlive this object, while the handlers capture it. Each Add here
// therefore needs its RemoveOwner in OnDisable.
void KenoController::OnEnable() {
    actionAutospinStatus.Add(this, [this](bool on) { AutoSpinStatusUpdated(on); });
    actionEventSequenceCompleted.Add(this, [this] { EventActionSequenceCompleted(); });
}

void KenoController::OnDisable() {
    actionAutospinStatus.RemoveOwner(this);
    actionEventSequenceCompleted.RemoveOwner(this);
}

void KenoController::AutoSpinStatusUpdated(bool autoSpinStatus) {
    // Only a change is recorded: on, on, off gives two transcript entries.
    if (autoSpinStatus != isAutoSpinActive)
        engine::Transcript::Emit(autoSpinStatus ? "keno auto on" : "keno auto off");
    isAutoSpinActive = autoSpinStatus;
}

void KenoController::EventActionSequenceCompleted() {
    engine::Transcript::Emit("keno round end", {{"auto", isAutoSpinActive}});
    // During auto play the buttons stay as they are and actionGameFinished is held back until auto
    // play ends.
    if (isAutoSpinActive) {
        StartRoutine(AutoPlayAction());
        return;
    }
    actionUpdateGameButtonInteraction.Invoke(true);
    actionGameFinished.Invoke();
}

engine::Routine KenoController::AutoPlayAction() {
    co_await engine::WaitSeconds(autoPlayActionTimeInterval);
    // A stop pressed during the pause ends auto play here, without one more round.
    if (!isAutoSpinActive) {
        actionUpdateGameButtonInteraction.Invoke(true);
        actionGameFinished.Invoke();
        co_return;
    }
    if (KenoGameFooterPanel::instance) KenoGameFooterPanel::instance->AutoPlayGameAction();
}

void KenoGameManager::OpenLobbyScene() {
    if (SceneLoader::instance) SceneLoader::instance->OnNextScene("LobbyScene");
}

}  // namespace client
