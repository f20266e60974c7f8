/*
 * Decides which win pop-ups a keno result brings, and opens and closes them as steps of the result
 * sequence. When a result arrives, each enabled pop-up tests it and registers its event; opening
 * happens later through the Open methods, which read the amount from the stored result again.
 * Closing hides the pop-up and triggers the next event, so exactly one such call per shown pop-up
 * keeps the sequence moving. The tier pop-ups share a base that does this, while the extra-ball
 * award runs its own clips and waits for a tap.
 */
#include "client/keno/KenoWinPopups.h"

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/slots/EffectManager.h"
#include "engine/Transcript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

using engine::SkeletonAnimation;
using engine::TrackEntry;

namespace {

constexpr float kEffectShowTime = 4;

// Falls back to one shared empty response, so callers need no null test. What comes back is a
// reference to the stored result, not a copy, so it shows whatever is stored at the time of
// reading.
const KenoSpotsDrawnModule::Response& Result() {
    static const KenoSpotsDrawnModule::Response none;
    return Classes::instance ? Classes::instance->kenoSpotsDrawnModuleRes : none;
}

// Both the switch and the volume count: effects switched on at volume 0 are treated as silent.
bool EffectsAudible() {
    return AudioManager::IsSFX() && AudioManager::SFXVolume() > 0;
}

void PlaySound(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void PlayEffect(EffectType type) {
    if (EffectManager::instance) EffectManager::instance->PlayEffect(type, kEffectShowTime);
}

void NextStep() {
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->TriggerEventInSequence();
}

void Register(const char* eventName) {
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->RegisterEvents(eventName);
}

// This one test keeps the big and mega pop-ups away from a round that the veloric pop-up claims.
bool HasVeloric(const KenoSpotsDrawnModule::Response& result) {
    return FindKenoFeature(result, "CW").has_value();
}

}  // namespace

std::optional<KenoSpotsDrawnModule::Feature> FindKenoFeature(
    const KenoSpotsDrawnModule::Response& result, const char* code) {
    for (const auto& feature : result.features)
        if (feature.code.find(code) != std::string::npos) return feature;
    return std::nullopt;
}

// ---- tier pop-ups ----

void KenoGameFeatureTextAnimationClass::OnEnable() {
    // The base class has its own work on enabling and disabling, so both overrides must pass the
    // call on.
    SlotGameFeaturePopup::OnEnable();
    KenoController::actionKenoAPIResultReceived.Add(this, [this] { KenoResultReceived(); });
}

void KenoGameFeatureTextAnimationClass::OnDisable() {
    SlotGameFeaturePopup::OnDisable();
    KenoController::actionKenoAPIResultReceived.RemoveOwner(this);
}

void KenoGameFeatureTextAnimationClass::KenoResultReceived() {
    // Only registers the event; nothing is shown until the sequence reaches it.
    if (TakesPart(Result())) Register(EventName());
}

// The amount is written before the opening clip starts, so the pop-up doesn't come in with the
// figure of an earlier round. A null text still opens the pop-up, just without setting an amount.
void KenoGameFeatureTextAnimationClass::Show(engine::Text* amountText, double amount) {
    PlayShowEffect();
    BeginOpening();
    if (amountText) amountText->SetText(GlobalUtils::F2(amount));
    engine::Transcript::Emit("popup open", {{"kind", Kind()}, {"amount", GlobalUtils::F2(amount)}});
    PlayOpening();
}

void KenoGameFeatureTextAnimationClass::EndPopup() {
    // Hidden before the sequence goes on, so the next step doesn't start underneath this pop-up.
    Hide();
    NextStep();
}

bool KenoGameBigWinPopUp::TakesPart(const KenoSpotsDrawnModule::Response& result) {
    // Big and mega are tested separately, so a result with both amounts above zero registers both.
    return !HasVeloric(result) && result.bigWin > 0;
}

void KenoGameBigWinPopUp::OpenBigWinPopup() {
    Show(txtBigWinAmount.get(), Result().bigWin);
}

void KenoGameBigWinPopUp::PlayShowEffect() {
    PlayEffect(EffectType::ConffetyBlast);
}

void KenoGameBigWinPopUp::PlayOpeningSound() {
    if (EffectsAudible()) PlaySound(GlobalAudio::bigWinIn);
}

SlotGameFeaturePopup::ClipSounds KenoGameBigWinPopUp::Sounds() const {
    return {GlobalAudio::bigWinIn, GlobalAudio::bigWinLoop, GlobalAudio::bigWinOut};
}

bool KenoGameMegaWinPopUp::TakesPart(const KenoSpotsDrawnModule::Response& result) {
    return !HasVeloric(result) && result.megaWin > 0;
}

void KenoGameMegaWinPopUp::OpenMegaWinPopup() {
    Show(txtMegaWinAmount.get(), Result().megaWin);
}

void KenoGameMegaWinPopUp::PlayShowEffect() {
    PlayEffect(EffectType::ConffetyBlast);
}

// The music goes down while the mega sound plays, on the sound manager, so the duck ends
// as it should after the pop-up has gone.
void KenoGameMegaWinPopUp::PlayOpeningSound() {
    if (!EffectsAudible()) return;
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    // The routine is started on the audio manager because a routine belongs to the object that
    // runs it, and this pop-up may be gone before the music comes back. Without a snapshot handler
    // it gets null snapshots and a delay of 0.
    audio->StartRoutine(audio->DuckSound(
        snaps ? snaps->fadeOutSnap : nullptr, snaps ? snaps->baseMusic_Snap : nullptr,
        snaps ? snaps->megaWinDuckDelay : 0, GlobalAudio::megaWinIn, ""));
}

SlotGameFeaturePopup::ClipSounds KenoGameMegaWinPopUp::Sounds() const {
    return {GlobalAudio::megaWinIn, GlobalAudio::megaWinLoop, GlobalAudio::megaWinOut};
}

bool KenoGameVeloricWinPopUp::TakesPart(const KenoSpotsDrawnModule::Response& result) {
    // Assigned for each result, so a round without the feature clears what the round before left
    // here.
    veloricWin = FindKenoFeature(result, "CW");
    return veloricWin.has_value();
}

void KenoGameVeloricWinPopUp::OpenVeloricWinPopup() {
    // The amount shown is the total win of the round; the stored feature only decides whether the
    // text is filled in.
    Show(veloricWin ? txtVeloricWinAmount.get() : nullptr, Result().totalWin);
}

void KenoGameVeloricWinPopUp::PlayOpeningSound() {
    if (EffectsAudible()) PlaySound(GlobalAudio::superWinIn);
}

SlotGameFeaturePopup::ClipSounds KenoGameVeloricWinPopUp::Sounds() const {
    return {GlobalAudio::superWinIn, GlobalAudio::superWinLoop, GlobalAudio::superWinOut};
}

// ---- extra-ball award ----

void KenoGameExtraBallWinPopup::Awake() {
    // The button starts hidden and appears once the opening clip has finished.
    if (engine::Button* button = btnStart.get()) {
        button->gameObject()->SetActive(false);
        button->onClick.AddListener(this, [this] { OnStartButtonTap(); });
    }
}

void KenoGameExtraBallWinPopup::OnEnable() {
    KenoController::actionKenoAPIResultReceived.Add(this, [this] { KenoResultReceived(); });
    if (SkeletonAnimation* skeleton = skeletonGraphics.get())
        completeSubscription_ = skeleton->state.Complete.Add(
            this, [this](TrackEntry entry) { OnAnimationStateCompleted(entry); });
}

void KenoGameExtraBallWinPopup::OnDisable() {
    KenoController::actionKenoAPIResultReceived.RemoveOwner(this);
    // The skeleton's event is left by the id kept from OnEnable, so enabling again doesn't add up
    // handlers.
    if (SkeletonAnimation* skeleton = skeletonGraphics.get())
        skeleton->state.Complete.Remove(completeSubscription_);
    completeSubscription_ = 0;
}

void KenoGameExtraBallWinPopup::KenoResultReceived() {
    const auto& result = Result();
    feature = FindKenoFeature(result, "EB");
    // The feature alone isn't enough: a result with an "EB" code but a total win of 0 brings no
    // pop-up.
    if (feature && result.totalWin > 0) Register("extraBall");
}

// Keeps the award and its button on matching clips. Either skeleton may be missing without
// stopping the other.
void KenoGameExtraBallWinPopup::Play(const std::string& main, const std::string& button,
                                     bool loop) {
    if (SkeletonAnimation* skeleton = skeletonGraphics.get())
        skeleton->state.SetAnimation(0, main, loop);
    if (SkeletonAnimation* skeleton = skeletonGraphicsButton.get())
        skeleton->state.SetAnimation(0, button, loop);
}

void KenoGameExtraBallWinPopup::OpenExtraBallWinPopup() {
    PlayEffect(EffectType::FireCracker);
    // The content is switched on before its clips are set, so they play on visible objects.
    if (content) content->SetActive(true);
    StopAllRoutines();
    engine::Transcript::Emit("popup open", {{"kind", "extraball"}});
    Play(animationClipIn, buttonAnimationClipIn, false);
    PlaySound("BONUS_WIN_POP_UP");
}

void KenoGameExtraBallWinPopup::OnStartButtonTap() {
    PlaySound(GlobalAudio::featureClick);
    // Hidden at the first tap, so a second tap can't start the closing clip over again.
    if (btnStart) btnStart->gameObject()->SetActive(false);
    Play(animationClipOut, buttonAnimationClipOut, false);
    if (EffectManager::instance) EffectManager::instance->StopAllEffect();
}

void KenoGameExtraBallWinPopup::OnAnimationStateCompleted(TrackEntry) {
    SkeletonAnimation* skeleton = skeletonGraphics.get();
    if (!skeleton) return;
    // Steps through the award by the name of the clip that ended: In leads to Loop and shows the
    // button, Out closes. The end of a Loop pass matches neither branch, so the loop runs on until
    // the tap.
    const std::string clip = skeleton->AnimationName();
    if (clip == animationClipIn) {
        Play(animationClipLoop, buttonAnimationClipLoop, true);
        if (btnStart) btnStart->gameObject()->SetActive(true);
    } else if (clip == animationClipOut) {
        engine::Transcript::Emit("popup close", {{"kind", "extraball"}});
        if (content) content->SetActive(false);
        // The sequence is held from opening until this point, after the tap and the whole closing
        // clip.
        NextStep();
    }
}

}  // namespace client
