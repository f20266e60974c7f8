/*
 * Runs the keno screen's side displays: the drawing panel, the notice line, the dimming of a
 * button group and the idle warning with its kick-out. The components do not call each other; each
 * listens to KenoController events between OnEnable and OnDisable and reads results from the
 * shared Classes object. Tweens that may be replaced carry an id made of a name and the owning
 * component, so a new one can kill its predecessor without touching another component's.
 */
#include "client/keno/KenoPanels.h"

#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/SessionExpiry.h"
#include "client/keno/KenoController.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

// Types the text on, one more character each step of the tween.
engine::TweenHandle TypeOn(engine::Text* text, const std::string& full, float duration,
                           const engine::Object* owner) {
    // The running value is cut to a whole number of characters: at 3.5, "Drawing" shows as "Dra".
    // The Ref guards against a label destroyed while typing.
    return engine::Tween::Float(owner, 0, float(full.size()), duration,
                                [t = engine::Ref<engine::Text>(text), full](float n) {
                                    if (t) t->SetText(full.substr(0, size_t(n)));
                                });
}

}  // namespace

void KenoDrawingBallAPILoader::Awake() {
    if (!canvasGroupTextPanel) return;
    canvasGroupTextPanel->alpha = 0;
    canvasGroupTextPanel->gameObject()->SetActive(false);
}

void KenoDrawingBallAPILoader::OnEnable() {
    KenoController::actionGameStarted.Add(this, [this](bool on) { GameStarted(on); });
}

void KenoDrawingBallAPILoader::OnDisable() {
    KenoController::actionGameStarted.RemoveOwner(this);
}

// Keeps the panel up for a minimum time however fast the answer comes. If the game stops being in
// progress while the opening sequence still runs, nothing closes here and that sequence's end does
// it; if it stops later, the panel closes at once. So exactly one of the two places reacts to a
// given stop.
void KenoDrawingBallAPILoader::GameStarted(bool inProgress) {
    apiInProgress = inProgress;
    if (inProgress) {
        openTextPanelAnimationIsActive = true;
        Open();
    } else if (!openTextPanelAnimationIsActive) {
        Close();
    }
}

void KenoDrawingBallAPILoader::Open() {
    if (!canvasGroupTextPanel) return;
    canvasGroupTextPanel->gameObject()->SetActive(true);
    const engine::TweenId textId(kTextTweenId, this);
    engine::Tween::Kill(textId);
    if (txtContent) {
        txtContent->SetText("Drawing Balls");
        const std::string base = "Drawing Balls";
        // The value is cut to a whole number of dots, so 2.7 gives two, and ending at 3.999 keeps
        // a fourth from appearing. The loop is endless and runs until it is killed by its id, in
        // Open or at the end of Close.
        engine::Tween::Float(this, 0, 3.999f, txtTweenSpeed,
                             [t = txtContent, base](float dots) {
                                 if (t) t->SetText(base + std::string(size_t(dots), '.'));
                             })
            .SetLoops(-1)
            .SetId(textId);
    }
    // A fade-out still running from Close would otherwise reach its end and hide the panel that
    // was just opened.
    engine::Tween::Kill(engine::TweenId("panel", this));
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Fade(canvasGroupTextPanel.get(), 1, textPanelAniamtionDuration))
        .AppendInterval(textPanelIntervalTime)
        .SetId(engine::TweenId("panel", this))
        .OnComplete([this] {
            openTextPanelAnimationIsActive = false;
            if (!apiInProgress) Close();
        });
}

// The panel is switched off and the dots stopped only once the fade is over, so the text keeps
// moving while it disappears.
void KenoDrawingBallAPILoader::Close() {
    if (!canvasGroupTextPanel) return;
    engine::Tween::Kill(engine::TweenId("panel", this));
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Fade(canvasGroupTextPanel.get(), 0, textPanelAniamtionDuration))
        .SetId(engine::TweenId("panel", this))
        .OnComplete([this] {
            if (canvasGroupTextPanel) canvasGroupTextPanel->gameObject()->SetActive(false);
            if (txtContent) txtContent->SetText("");
            engine::Tween::Kill(engine::TweenId(kTextTweenId, this));
        });
}

void KenoNoticeDisplay::Awake() {
    if (txtMessage) txtMessage->SetText(markSpot);
}

void KenoNoticeDisplay::OnEnable() {
    KenoController::totalNumberSelected.Add(this, [this](int n) { TotalNumberSelected(n); });
    KenoController::actionGameStarted.Add(this, [this](bool on) { ActionPlayAPIInProgress(on); });
    KenoController::actionSpotSelectionEnds.Add(this, [this] { SpotSelectionEnds(); });
    KenoController::actionGameFinished.Add(this, [this] { GameFinished(); });
}

void KenoNoticeDisplay::OnDisable() {
    KenoController::totalNumberSelected.RemoveOwner(this);
    KenoController::actionGameStarted.RemoveOwner(this);
    KenoController::actionSpotSelectionEnds.RemoveOwner(this);
    KenoController::actionGameFinished.RemoveOwner(this);
}

// The same text again is ignored, so marking a third and then a fourth spot does not restart the
// typing of an unchanged prompt. A new text first kills the typing in progress, or two tweens
// would write to one label in turn. The transcript gets the text even when there is no label.
void KenoNoticeDisplay::Show(const std::string& text) {
    if (text == lastContent) return;
    lastContent = text;
    engine::Transcript::Emit("keno notice", {{"text", text}});
    if (!txtMessage) return;
    engine::Tween::Kill(engine::TweenId("notice", this));
    TypeOn(txtMessage.get(), text, 0.5f, this).SetId(engine::TweenId("notice", this));
}

// With a maximum of 10, no marks ask for a spot, 1 to 9 offer marking more or playing, and 10
// leave only playing.
std::string KenoNoticeDisplay::SelectionPrompt() const {
    if (spotSelectionCount == 0) return markSpot;
    return spotSelectionCount < GlobalData::kenoMaximumSpots ? markSpotAndPlay
                                                             : tapOnPlayToContiune;
}

void KenoNoticeDisplay::TotalNumberSelected(int count) {
    spotSelectionCount = count;
    Show(SelectionPrompt());
}

// The end of progress is ignored here; the line changes next when SpotSelectionEnds reports the
// outcome.
void KenoNoticeDisplay::ActionPlayAPIInProgress(bool inProgress) {
    if (inProgress) Show(goodLuck);
}

void KenoNoticeDisplay::SpotSelectionEnds() {
    const double win = Classes::instance ? Classes::instance->kenoSpotsDrawnModuleRes.totalWin : 0;
    Show(win > 0 ? winMessage : lostMessage);
}

// Goes back to the prompt for the count last received, since the ticket can outlast the round.
void KenoNoticeDisplay::GameFinished() {
    Show(SelectionPrompt());
}

void KenoRunningGameCanvasGroupInteractableHandling::OnEnable() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    KenoController::actionUpdateGameButtonInteraction.Add(
        this, [this](bool b) { UpdateGameButtonInteraction(b); });
}

void KenoRunningGameCanvasGroupInteractableHandling::OnDisable() {
    KenoController::actionUpdateGameButtonInteraction.RemoveOwner(this);
}

// The group is looked up again if OnEnable found none; without one the call does nothing. While
// off, it is half transparent and takes no clicks.
void KenoRunningGameCanvasGroupInteractableHandling::UpdateGameButtonInteraction(bool b) {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) return;
    canvasGroup->alpha = b ? 1.0f : 0.5f;
    canvasGroup->interactable = b;
    canvasGroup->blocksRaycasts = b;
}

void KenoSessionExpiryHandling::Awake() {
    if (txtKickoutWarning)
        txtKickoutWarning->SetText("Hey there!\nYou must play or you will be removed for idleness");
}

// The expiry time comes first from the session's creation, read at the end of this method, and
// then anew from each draw result, so playing moves the deadline. Starting a game also takes down
// a warning already on screen.
void KenoSessionExpiryHandling::OnEnable() {
    KenoController::actionKenoAPIResultReceived.Add(this, [this] {
        if (Classes::instance)
            UpdateSessionExpiryTime(Classes::instance->kenoSpotsDrawnModuleRes.gameSessionExpiryAt);
    });
    KenoController::actionGameStarted.Add(this, [this](bool started) {
        if (started) ShowKickoutWarningPopup(false);
    });
    if (Classes::instance)
        UpdateSessionExpiryTime(Classes::instance->kenoGameSessionCreateModuleRes.expiryAt);
}

void KenoSessionExpiryHandling::OnDisable() {
    KenoController::actionKenoAPIResultReceived.RemoveOwner(this);
    KenoController::actionGameStarted.RemoveOwner(this);
}

void KenoSessionExpiryHandling::UpdateSessionExpiryTime(double expiryMs) {
    ArmSessionTimers(
        *this, expiryMs, sessionExpiryTime, lastActivityDateTime, [this] { ShowKickoutWarning(); },
        [this] { KickoutIdlePlayer(); });
}

void KenoSessionExpiryHandling::RefreshSessionExpiryTime() {
    CheckSessionTimers(
        *this, sessionExpiryTime, lastActivityDateTime, [this] { ShowKickoutWarning(); },
        [this] { KickoutIdlePlayer(); });
}

// Coming back to the application checks the stored times again; losing focus does nothing.
void KenoSessionExpiryHandling::OnApplicationFocus(bool focus) {
    if (focus) RefreshSessionExpiryTime();
}

void KenoSessionExpiryHandling::ShowKickoutWarning() {
    engine::Log::Debug("ShowKickoutWarning");
    engine::Transcript::Emit("keno idle warning");
    ShowKickoutWarningPopup(true);
}

void KenoSessionExpiryHandling::KickoutIdlePlayer() {
    engine::Log::Debug("KickoutIdlePlayer");
    engine::Transcript::Emit("keno idle kick-out");
    // Raised before the scene changes, so the flag is already set when the lobby opens. Keno uses
    // it too, despite the name.
    GlobalData::SetPlayerKickoutFromSlotGame(true);
    KenoGameManager::OpenLobbyScene();
}

void KenoSessionExpiryHandling::ShowKickoutWarningPopup(bool isActive) {
    if (panelKickoutWarning) panelKickoutWarning->SetActive(isActive);
}

}  // namespace client
