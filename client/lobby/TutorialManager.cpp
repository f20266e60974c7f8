/*
 * Runs a series of coach marks over the lobby. Enabling the object leads, after a short wait, to a
 * check of the stored flag and then to the first step whose control is visible. Each step is laid
 * out by a coroutine that may wait, places the mask, arrow and speech box, and then plays a
 * reveal. The next button moves on from the step being shown, and a change of screen size lays out
 * the current one again. Skipping and running out of steps end the same way: the flag is stored as
 * 0 and the object is deactivated.
 */
#include "client/lobby/TutorialManager.h"

#include <algorithm>

#include "client/core/GlobalData.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

using engine::Ease;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The mean of width and height, so 1920 by 1080 gives 1500. It is compared with the previous value
// to notice a resize.
float ScreenRatio() {
    return float(engine::Screen::width() + engine::Screen::height()) * 0.5f;
}

void ShowImage(engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

// ---- stored flags ----

bool TutorialManager::HasTutorial() {
    // Whole ids: one id inside another ("lobby" in "lobbyTutorial") is still listed.
    const auto ids = TutorialKeyArray();
    // Asking also registers: an id not yet listed is appended with a closing "#", which makes the
    // check write to the key list the first time.
    if (std::find(ids.begin(), ids.end(), tutorialId) == ids.end())
        SetTutorialKeyList(TutorialKeyList() + tutorialId + "#");
    // An id with no stored value reads as 1, so a tutorial that has never been finished counts as
    // still to show.
    return engine::Prefs::GetInt(tutorialId, 1) == 1;
}

void TutorialManager::SetHasTutorial(bool value) {
    engine::Prefs::SetInt(tutorialId, value ? 1 : 0);
    engine::Prefs::Save();
}

// ---- the steps ----

void TutorialManager::SetTutorialReferences(const std::string& id, engine::RectTransform* target) {
    // The first step with this id gets the target and the search stops. An unknown id changes
    // nothing.
    for (LobbyTutorialData& data : tutorialData)
        if (data.id == id) {
            data.tPosRect = target;
            return;
        }
}

void TutorialManager::OnEnable() {
    ratio = ScreenRatio();
    tutorialIndex = 0;
    skipped_ = false;
    // Detaches the object from its parent. The cast gives the null a type, so the GameObject form
    // of SetParent is the one called.
    gameObject()->SetParent(static_cast<GameObject*>(nullptr));
    Invoke("InitTutorial", 0.2, [this] { InitTutorial(); });
}

void TutorialManager::InitTutorial() {
    // A tutorial already finished is closed through the normal ending, which stores 0 again and
    // emits the done event.
    if (!HasTutorial()) {
        DisableTutorial();
        return;
    }
    if (tutorialGroup) tutorialGroup->alpha = 1;
    ShowStep(0);
}

void TutorialManager::Update() {
    const float now = ScreenRatio();
    if (now == ratio) return;
    ratio = now;
    engine::Log::Info("############ Screen Resolution Changed");
    // Drops a re-layout that is still pending, so a run of size changes ends in a single one, 0.1
    // after the last change.
    CancelInvoke("ResetTutorial");
    Invoke("ResetTutorial", 0.1, [this] {
        engine::Log::Info("############Reset Tutorial");
        // Plays the current step again from its start, delay included. If its control has been
        // hidden meanwhile, a later step is taken instead.
        ShowStep(tutorialIndex);
    });
}

void TutorialManager::OnGotItButtonClick() {
    // tutorialIndex holds the step really shown, so steps that were passed over are not tried
    // again.
    ShowStep(tutorialIndex + 1);
}

void TutorialManager::OnSkipButtonClick() {
    skipped_ = true;
    DisableTutorial();
}

// Shared ending for a skip, for the last step and for a tutorial that was already done. skipped_
// is reset in OnEnable, so the event tells a skip from the other endings.
void TutorialManager::DisableTutorial() {
    SetHasTutorial(false);
    engine::Transcript::Emit("tutorial done", {{"skipped", skipped_}});
    StopAllRoutines();
    gameObject()->SetActive(false);
}

void TutorialManager::ShowStep(int index) {
    const int count = int(tutorialData.size());
    // A step whose control is missing or hidden is passed over.
    while (index < count) {
        const auto& target = tutorialData[size_t(index)].tPosRect;
        if (target && target->gameObject()->activeInHierarchy()) break;
        ++index;
    }
    // With four steps, a request for 1 whose control is hidden lands on 2 if that one is visible.
    // When none is left the index becomes 4, equal to the count, and must not be used to read
    // tutorialData.
    tutorialIndex = index;
    if (index >= count) {
        DisableTutorial();
        return;
    }
    // A previous step may still be waiting out its delay. Left running, it would wake later and
    // lay itself out over the new one.
    StopAllRoutines();
    StartRoutine(SetTutorial(index));
}

engine::Routine TutorialManager::SetTutorial(int index) {
    // A copy, because the coroutine can be suspended below and a reference into the vector would
    // not survive a change to the list in that time.
    const LobbyTutorialData data = tutorialData[size_t(index)];
    const bool last = index == int(tutorialData.size()) - 1;
    onTutorialChange(data.id);
    engine::Transcript::Emit(
        "tutorial step", {{"id", data.id}, {"index", index}, {"label", last ? "Got It!" : "Next"}});
    // For the length of the delay the masks, arrow, text and speech box are hidden and the button
    // is disabled, so nothing of the previous step stays on screen or can be pressed twice.
    if (data.delay > 0) {
        ShowImage(maskCircleImageRect, false);
        ShowImage(maskRoundImageRect, false);
        if (arrowImage) arrowImage->SetFillAmount(0);
        if (descriptionText) descriptionText->color.a = 0;
        if (speechBoxGroup) speechBoxGroup->alpha = 0;
        if (gotItButton) gotItButton->interactable = false;
        engine::Log::Info("wait start " + std::to_string(data.delay));
        co_await engine::WaitSeconds(data.delay);
        engine::Log::Info("wait end ");
        ShowImage(maskCircleImageRect, true);
        ShowImage(maskRoundImageRect, true);
    }
    if (gotItButton) gotItButton->interactable = false;
    // Ends the previous step's reveal and its endless text pulse. They are tweens, not routines,
    // so they are killed by id here; the pulse would otherwise go on scaling the shared text.
    engine::Tween::Kill("tTextAnim");
    engine::Tween::Kill("tTextAnim1");
    ShowImage(maskCircleImageRect, false);
    ShowImage(maskRoundImageRect, false);
    engine::Ref<engine::Image> mask = data.useRoundRect ? maskRoundImageRect : maskCircleImageRect;
    ShowImage(mask, true);

    RectTransformExtensions::SetAnchor(nextButton.get(), data.nextAnchore, 0, 0, 0.5f,
                                       Ease::OutBack);
    RectTransformExtensions::SetPivot(nextButton.get(), data.nextPivot, 0.5f, Ease::OutBack);
    RectTransformExtensions::SetAnchor(skipButton.get(), data.skipAnchore, 0, 0, 0.5f,
                                       Ease::OutBack);
    RectTransformExtensions::SetPivot(skipButton.get(), data.skipPivot, 0.5f, Ease::OutBack);

    if (descriptionText) {
        descriptionText->color.a = 0;
        // The second text is used only when the flag is off and that text is filled in; otherwise
        // the first one serves both clients.
        const bool reduced = !GlobalData::isIosSeletion && !data.tutorialDescription2.empty();
        descriptionText->SetText(reduced ? data.tutorialDescription2 : data.tutorialDescription);
    }
    if (speechBoxGroup) speechBoxGroup->alpha = 0;
    if (arrowImage) arrowImage->SetFillAmount(0);

    // Tested again although ShowStep has just checked it, since the control may have gone away
    // during the delay. The layout then falls back to the origin.
    const Vec3 target = data.tPosRect ? data.tPosRect->position() : Vec3{};
    if (arrowRect) {
        // Only the x part of the multiplier counts. With a tutorialScale of 2 and a multiplier of
        // -1 the x scale is -2, which mirrors the arrow sideways.
        arrowRect->localScale = {data.scaleMultiplier.x * tutorialScale, tutorialScale,
                                 tutorialScale};
        arrowRect->SetPosition(target + data.arrowOffset);
        arrowRect->localEulerAngles = {0, 0, data.zRotation};
    }
    engine::RectTransform* maskRect = mask ? mask->rectTransform() : nullptr;
    // The mask first grows 40 beyond its final size on both axes and the sequence below tightens
    // it again: a 200 by 100 mask goes to 240 by 140 and back.
    if (maskRect) engine::Tween::SizeDelta(maskRect, data.maskSize + Vec2{40, 40}, 0.1f);
    if (speechBoxObjRect) {
        // Measured after SetText, because the height belongs to the new text. A preferred height
        // of 300 makes a box 400 high.
        const float height = descriptionText ? descriptionText->preferredHeight() : 0;
        speechBoxObjRect->sizeDelta = {speechBoxObjRect->sizeDelta.x, height + 100};
        speechBoxObjRect->localScale = {tutorialScale, tutorialScale, tutorialScale};
        RectTransformExtensions::SetPivot(speechBoxObjRect.get(), data.speechBoxPivot);
        RectTransformExtensions::SetAnchor(
            speechPointerImage.get(), data.speechPointerAnchor,
            speechPointerImage ? speechPointerImage->anchoredPosition.x : 0,
            speechPointerImage ? speechPointerImage->anchoredPosition.y : 0, 1, Ease::OutCubic);
        // The arrow's first child, if it has one, marks where the speech box attaches. It is read
        // after the arrow has been scaled, placed and turned, so its position already reflects all
        // three.
        engine::Transform* anchor =
            arrowRect && arrowRect->childCount() > 0 ? arrowRect->GetChild(0) : nullptr;
        const Vec3 from = anchor ? anchor->position() : target + data.arrowOffset;
        speechBoxObjRect->SetPosition(from + data.sBoxOffset);
    }

    // Appended parts run one after another: the mask moves, then tightens, the arrow fills, and
    // the speech box fades in. The text and the button wait for the completion callback.
    auto sequence = engine::Tween::Sequence(this).SetId("tTextAnim");
    if (maskRect) {
        sequence.Append(
            engine::Tween::Move(maskRect, target + data.offset, 0.5f).SetEase(Ease::OutBack));
        sequence.Append(
            engine::Tween::SizeDelta(maskRect, data.maskSize, 0.5f).SetEase(Ease::OutBack));
    }
    if (arrowImage) sequence.Append(engine::Tween::FillAmount(arrowImage.get(), 1, 0.2f));
    if (speechBoxGroup) sequence.Append(engine::Tween::Fade(speechBoxGroup.get(), 1, 0.05f));
    // Holds a Ref and tests it, because the sequence may complete after the manager is gone.
    sequence.OnComplete([self = engine::Ref<TutorialManager>(this)] {
        if (!self) return;
        if (engine::Text* text = self->descriptionText.get()) {
            engine::Tween::Fade(text, 1, 0.5f);
            text->transform()->localScale = Vec3::One();
            auto loop = engine::Tween::Sequence(self.get()).SetId("tTextAnim1");
            loop.Append(
                engine::Tween::Scale(text->transform(), 1.05f, 0.5f).SetEase(Ease::InOutSine));
            loop.Append(
                engine::Tween::Scale(text->transform(), 1.0f, 0.5f).SetEase(Ease::InOutSine));
            loop.SetDelay(0.5f).SetLoops(-1);
        }
        // Enabled only once the reveal has finished, so a step cannot be clicked past while it is
        // still being drawn.
        if (self->gotItButton) self->gotItButton->interactable = true;
    });
    if (nextLabel) nextLabel->SetText(last ? "Got It!" : "Next");
}

// ---- the starter ----

void ActivateTutorialInGameplay::OnEnable() {
    engine::Log::Info("#####Enable Tutorial");
    // Cancels a start still pending from an earlier enable, so showing the canvas twice in quick
    // succession leaves one start queued.
    CancelInvoke("StartTutorial");
    Invoke("StartTutorial", 0.5, [this] {
        // Activating the object triggers TutorialManager::OnEnable, which waits a little longer
        // and checks the flag once more before showing a step.
        if (tutorial && tutorial->HasTutorial()) tutorial->gameObject()->SetActive(true);
    });
}

}  // namespace client
