/*
 * Plays the win, jackpot, free-spin, multiplier and bonus pop-ups of the slot game. An OpenPopup
 * call resets the last run, fills the texts and starts the in clip; the skeleton's Complete event
 * then drives the rest. Feature pop-ups go from in to loop to out by themselves and EndPopup asks
 * the slot controller for the next step, while the bonus pop-up loops until its start button is
 * tapped and then hands over to the bonus loader. The current clip name is the state, so the three
 * clip names of a pop-up must differ.
 */
#include "client/slots/SlotGamePopups.h"

#include <cstdio>

#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/slots/SlotController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

using engine::Ref;
using engine::SkeletonAnimation;
using engine::Text;
using engine::TrackEntry;
using Effect = SlotGameFeatureTextAnimationClass::TextAnimationEffect;

namespace {

// A forced close takes every bonus pop-up that still waits for its start button with it.
[[maybe_unused]] const bool kBonusPopupsHookFilled = [] {
    // The lambda runs during static initialization, and its bool exists just to make that happen.
    // It fills the hook, so a caller can close these pop-ups without knowing their class.
    BonusSlotHooks::hideBonusPopups = [] {
        if (!engine::Engine::Exists()) return;
        for (engine::Scene* scene : engine::Engine::Get().loadedScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (SlotGameBonusPopup* popup :
                     root->GetComponentsInChildren<SlotGameBonusPopup>())
                    popup->gameObject()->SetActive(false);
    };
    return true;
}();

constexpr float kEffectShowTime = 4;
constexpr float kBonusEffectShowTime = 7;

void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void PlayEffect(const char* effectType, float showTime) {
    if (WinPopupEffects::PlayEffect) WinPopupEffects::PlayEffect(effectType, showTime);
}

// The coin celebrations come in a sweep-token and a game-token variant.
void PlayTokenEffect(const char* sweepEffect, const char* gameEffect) {
    const bool sweep = GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
    PlayEffect(sweep ? sweepEffect : gameEffect, kEffectShowTime);
}

// Effects count as audible when their switch is on and the volume is above 0. Callers skip the
// whole duck when they are not, so the music is not lowered for a sound nobody hears.
bool EffectsAudible() {
    return AudioManager::IsSFX() && AudioManager::SFXVolume() > 0;
}

void PlaySound(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void StopSound(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->StopSound(name);
}

void SwitchSound(const std::string& from, const std::string& to) {
    StopSound(from);
    PlaySound(to);
}

using SnapShot = engine::AudioMixerSnapshot* SnapShotHandler::*;
using DuckDelay = float SnapShotHandler::*;

// The duck runs on the sound manager, so it ends as it should after the pop-up has gone.
void Duck(SnapShot snapshot, DuckDelay delay, std::string startClip, std::string stopClip = {}) {
    // snapshot and delay are pointers to members, so a caller names which snapshot and wait it
    // wants and the handler is looked up here. Without a handler the clips are still passed on,
    // with null snapshots and a delay of 0.
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    audio->StartRoutine(
        audio->DuckSound(snaps ? snaps->fadeOutSnap : nullptr, snaps ? snaps->*snapshot : nullptr,
                         snaps ? snaps->*delay : 0, std::move(startClip), std::move(stopClip)));
}

void ContinueSequence() {
    if (SlotController* controller = SlotController::instance.get())
        controller->triggerSlotFeaturePopups.Invoke();
}

}  // namespace

// The names double as search keys: SelectAnimationData looks for them inside the jackpot code, so
// they must match the text used there. A value outside the enum gives an empty string.
std::string ToString(JackpotTypes type) {
    switch (type) {
        case JackpotTypes::STSJ:
            return "STSJ";
        case JackpotTypes::MINJ:
            return "MINJ";
        case JackpotTypes::MNRJ:
            return "MNRJ";
        case JackpotTypes::MJRJ:
            return "MJRJ";
        case JackpotTypes::GRDJ:
            return "GRDJ";
    }
    return {};
}

// ---- SlotGameFeatureTextAnimationClass ----

void SlotGameFeatureTextAnimationClass::HideText(Text* text) const {
    // Sets the starting point that AnimateTextIn grows or fades from. That method just moves scale
    // or alpha to 1, so an effect must hide the same properties here, or the text would be visible
    // before its turn.
    if (!text) return;
    switch (textAnimaiontEffect) {
        case Effect::BOX_IN_OUT:
        case Effect::HEART_BEAT_BOX_IN_OUT:
            text->transform()->localScale = engine::Vec3{0, 0, 0};
            break;
        case Effect::FADE_BOX_IN_OUT:
            text->transform()->localScale = engine::Vec3{0, 0, 0};
            text->color.a = 0;
            break;
        case Effect::FADE_IN_OUT:
            text->color.a = 0;
            break;
    }
}

void SlotGameFeatureTextAnimationClass::InitializationSetup() {
    // The text is hidden by hand once. For later openings the out animation is relied on to have
    // brought it back to this state.
    if (initializationSetupDone) return;
    initializationSetupDone = true;
    HideText(txtAnimationObject.get());
}

void SlotGameFeatureTextAnimationClass::PlayTextInAnimation() {
    StartRoutine(PlayTextInAnimationIEnum());
}

engine::Routine SlotGameFeatureTextAnimationClass::PlayTextInAnimationIEnum() {
    return TextRoutine(txtAnimationObject, &sequence);
}

void SlotGameFeatureTextAnimationClass::PlayTextOutAnimation() {
    AnimateTextOut(txtAnimationObject.get(), sequence);
}

engine::Routine SlotGameFeatureTextAnimationClass::TextRoutine(Ref<Text> text,
                                                               engine::SequenceHandle* seq) {
    // The times add up from the opening: the text comes after delayTextAnimationIn and leaves when
    // the in and idle times have passed as well. With 1, 0.5 and 2 it comes at 1 s and goes at 3.5
    // s. The Ref is read again after each wait, so a text destroyed meanwhile arrives as null,
    // which the two helpers skip.
    co_await engine::WaitSeconds(delayTextAnimationIn);
    AnimateTextIn(text.get(), *seq);
    co_await engine::WaitSeconds(textAnimationDurationIn + delayTextAnimationIdle);
    AnimateTextOut(text.get(), *seq);
}

void SlotGameFeatureTextAnimationClass::AnimateTextIn(Text* text,
                                                      engine::SequenceHandle& seq) const {
    if (!text) return;
    engine::Transform* t = text->transform();
    const float in = textAnimationDurationIn;
    switch (textAnimaiontEffect) {
        case Effect::FADE_IN_OUT:
            engine::Tween::Fade(text, 1.0f, in);
            break;
        case Effect::BOX_IN_OUT:
            engine::Tween::Scale(t, 1.0f, in);
            break;
        case Effect::FADE_BOX_IN_OUT:
            engine::Tween::Fade(text, 1.0f, in);
            engine::Tween::Scale(t, 1.0f, in);
            break;
        case Effect::HEART_BEAT_BOX_IN_OUT:
            // SetDelay holds the growth back by one more in time than the other effects. With in
            // 0.5 and idle 2, counted from this call, the text starts growing at 0.5 s, is full at
            // 1 s and beats after that; the out step comes at 2.5 s. The handle is kept because
            // that step has to stop the sequence.
            seq = engine::Tween::Sequence(text)
                      .Append(engine::Tween::Scale(t, 1.0f, in))
                      .Append(engine::Tween::PunchScale(t, {0.15f, 0.15f, 0.15f}, 1, 1, 1)
                                  .SetLoops(5, engine::LoopType::Yoyo))
                      .SetDelay(in);
            break;
    }
}

void SlotGameFeatureTextAnimationClass::AnimateTextOut(Text* text,
                                                       engine::SequenceHandle& seq) const {
    if (!text) return;
    engine::Transform* t = text->transform();
    switch (textAnimaiontEffect) {
        case Effect::FADE_IN_OUT:
            engine::Tween::Fade(text, 0.0f, textAnimationDurationOut);
            break;
        case Effect::BOX_IN_OUT:
            engine::Tween::Scale(t, 0.0f, textAnimationDurationIn);
            break;
        case Effect::FADE_BOX_IN_OUT:
            engine::Tween::Scale(t, 0.0f, textAnimationDurationIn);
            engine::Tween::Fade(text, 0.0f, textAnimationDurationOut);
            break;
        case Effect::HEART_BEAT_BOX_IN_OUT:
            // Beats still running would pull the scale back up against the shrink, so they are
            // stopped first.
            seq.Kill();
            engine::Tween::Scale(t, 0.0f, textAnimationDurationIn);
            break;
    }
}

// ---- SlotGameFeaturePopup ----

void SlotGameFeaturePopup::OnEnable() {
    PlayEnableEffect();
    // The subscription lives while the object is enabled. The stored handle lets OnDisable take it
    // off, so one finished clip does not advance the pop-up twice after a reopening.
    if (SkeletonAnimation* skeleton = skeletonAnimation.get())
        completeSubscription_ = skeleton->state.Complete.Add(
            this, [this](TrackEntry entry) { OnAnimationStateCompleted(entry); });
    remainingAnimationLoopCounter = additionalAnimationLoopCounter;
}

void SlotGameFeaturePopup::OnDisable() {
    if (SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->state.Complete.Remove(completeSubscription_);
    completeSubscription_ = 0;
}

void SlotGameFeaturePopup::BeginOpening() {
    if (content) {
        content->SetActive(true);
        // With content, this component may stay enabled between openings, so OnEnable need not run
        // and the counter is reset here. Without it, switching the object on runs OnEnable, which
        // does the reset.
        remainingAnimationLoopCounter = additionalAnimationLoopCounter;
    } else {
        gameObject()->SetActive(true);
    }
    if (SkeletonAnimation* skeleton = skeletonAnimation.get()) skeleton->state.ClearTracks();
    // Stops a text routine left from the last opening, which would otherwise take the new text
    // away early. This has to come before PlayOpening, which starts the new routine.
    StopAllRoutines();
    InitializationSetup();
}

void SlotGameFeaturePopup::PlayOpening() {
    if (SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->state.SetAnimation(0, animationClipIn, false);
    PlayOpeningSound();
    PlayTextInAnimation();
}

void SlotGameFeaturePopup::Hide() {
    engine::Transcript::Emit("popup close", {{"kind", Kind()}});
    (content ? content.get() : gameObject())->SetActive(false);
}

void SlotGameFeaturePopup::OnAnimationStateCompleted(TrackEntry) {
    SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (!skeleton) return;
    const std::string clip = skeleton->AnimationName();
    if (clip == animationClipIn) {
        skeleton->state.SetAnimation(0, animationClipLoop, true);
        // An empty loop name means the opening sound covers the whole pop-up, so it is not stopped
        // here or at the out clip.
        if (const ClipSounds sounds = Sounds(); !sounds.loop.empty())
            SwitchSound(sounds.in, sounds.loop);
    } else if (clip == animationClipLoop) {
        // The counter holds extra loops, so N gives N + 1 rounds. With 2, the loop's completions
        // find 2, 1 and 0, and the third starts the out clip.
        if (remainingAnimationLoopCounter == 0) {
            skeleton->state.SetAnimation(0, animationClipOut, false);
            if (const ClipSounds sounds = Sounds(); !sounds.loop.empty())
                SwitchSound(sounds.loop, sounds.out);
        }
        --remainingAnimationLoopCounter;
    } else if (clip == animationClipOut) {
        EndPopup();
    }
}

// Hidden before the sequence goes on, so a step that opens this pop-up again finds it
// closed rather than having it closed under it.
void SlotGameFeaturePopup::EndPopup() {
    Hide();
    ContinueSequence();
}

// ---- big and mega win ----

void SlotGameBigWinPopup::OpenPopup(double bigWinAmount) {
    // The order holds for the other feature pop-ups too: BeginOpening first, because it clears
    // tracks and stops old routines, and PlayOpening last, because it starts the new clip and
    // routine.
    BeginOpening();
    SetText(txtBigWinAmount, GlobalUtils::F2(bigWinAmount));
    engine::Transcript::Emit("popup open",
                             {{"kind", Kind()}, {"amount", GlobalUtils::F2(bigWinAmount)}});
    PlayOpening();
}

void SlotGameBigWinPopup::PlayEnableEffect() {
    PlayTokenEffect("CoinBigWin", "GameTokenBigWin");
}

void SlotGameBigWinPopup::PlayOpeningSound() {
    if (EffectsAudible())
        Duck(&SnapShotHandler::baseMusic_Snap, &SnapShotHandler::bigWinDuckDelay, Sounds().in);
}

SlotGameFeaturePopup::ClipSounds SlotGameBigWinPopup::Sounds() const {
    return {GlobalAudio::bigWinIn, GlobalAudio::bigWinLoop, GlobalAudio::bigWinOut};
}

void SlotGameMegaWinPopup::OpenPopup(double bigWinAmount) {
    BeginOpening();
    SetText(txtMegaWinAmount, GlobalUtils::F2(bigWinAmount));
    engine::Transcript::Emit("popup open",
                             {{"kind", Kind()}, {"amount", GlobalUtils::F2(bigWinAmount)}});
    PlayOpening();
}

void SlotGameMegaWinPopup::PlayEnableEffect() {
    PlayTokenEffect("CoinMegaWin", "GameTokenMegaWin");
}

void SlotGameMegaWinPopup::PlayOpeningSound() {
    if (EffectsAudible())
        Duck(&SnapShotHandler::baseMusic_Snap, &SnapShotHandler::megaWinDuckDelay, Sounds().in);
}

SlotGameFeaturePopup::ClipSounds SlotGameMegaWinPopup::Sounds() const {
    return {GlobalAudio::megaWinIn, GlobalAudio::megaWinLoop, GlobalAudio::megaWinOut};
}

// ---- jackpot win ----

void SlotGameJackpotWinPopup::SelectAnimationData(const std::string& code) {
    // With no list or no code, the clips and sounds from the last opening or the scene stay in
    // place.
    if (winJackpotPopupAnimationDataList.empty() || code.empty()) return;
    const WinJackpotPopupAnimationData* data = nullptr;
    // The first entry whose name occurs anywhere in the code wins, so list order decides if a code
    // holds two names. A code containing MNRJ takes the MNRJ entry.
    for (const auto& d : winJackpotPopupAnimationDataList)
        if (code.find(ToString(d.jackpotType)) != std::string::npos) {
            data = &d;
            break;
        }
    if (!data) {
        engine::Log::Error("WinJackpotPopupAnimationData is null");
        // front() is valid because an empty list has returned above. The pop-up then plays with
        // the first entry's clips, so an unknown code does not hold up the sequence.
        data = &winJackpotPopupAnimationDataList.front();
    }
    animationClipIn = data->animationClipIn;
    animationClipLoop = data->animationClipLoop;
    animationClipOut = data->animationClipOut;
    soundPopupClipName = data->soundPopupClipName;
    soundPopupInClipName = data->soundPopupInClipName;
    soundPopupLoopClipName = data->soundPopupLoopClipName;
    soundPopupOutClipName = data->soundPopupOutClipName;
}

void SlotGameJackpotWinPopup::OpenPopup(double jackpotWinAmount, std::string code) {
    // Must come before the move below, which may empty code, and before useOneShotSoundClip is set
    // from the sound name chosen here.
    SelectAnimationData(code);
    currentJackpotCode = std::move(code);
    useOneShotSoundClip = !soundPopupClipName.empty();
    BeginOpening();
    SetText(txtJackpotWinAmount, GlobalUtils::F2(jackpotWinAmount));
    engine::Transcript::Emit("popup open", {{"kind", Kind()},
                                            {"amount", GlobalUtils::F2(jackpotWinAmount)},
                                            {"code", currentJackpotCode}});
    PlayOpening();
}

void SlotGameJackpotWinPopup::PlayEnableEffect() {
    PlayTokenEffect("CoinJackPot", "GameTokenJackPot");
}

// The jackpot ducks the music whatever the sound settings say.
void SlotGameJackpotWinPopup::PlayOpeningSound() {
    Duck(&SnapShotHandler::baseMusic_Snap, &SnapShotHandler::superWinDuckDelay,
         useOneShotSoundClip ? soundPopupClipName : soundPopupInClipName);
}

// A one-shot sound plays alone, through the loop and out.
SlotGameFeaturePopup::ClipSounds SlotGameJackpotWinPopup::Sounds() const {
    if (useOneShotSoundClip) return {};
    return {soundPopupInClipName, soundPopupLoopClipName, soundPopupOutClipName};
}

void SlotGameJackpotWinPopup::EndPopup() {
    // The reset goes out before ContinueSequence because the next step may open this pop-up for
    // another jackpot and overwrite currentJackpotCode.
    if (resetJackpotIconProgressBar.HasHandlers())
        resetJackpotIconProgressBar.Invoke(currentJackpotCode);
    Hide();
    ContinueSequence();
}

// ---- free spins ----

void SlotGameFreeSpinPopup::OpenPopup(int freeSpinCount) {
    BeginOpening();
    SetText(txtFreeSpinCount, std::to_string(freeSpinCount));
    engine::Transcript::Emit("popup open", {{"kind", Kind()}, {"count", freeSpinCount}});
    PlayOpening();
}

void SlotGameFreeSpinPopup::PlayEnableEffect() {
    PlayEffect("ConffetyBlast", kEffectShowTime);
}

void SlotGameFreeSpinPopup::PlayOpeningSound() {
    if (!EffectsAudible() || !AudioManager::instance) return;
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    AudioManager::instance->SoundFadeOut(snaps ? snaps->fadeOutSnap : nullptr, 0.5f,
                                         GlobalAudio::baseMusic, GlobalAudio::freeSpinPopUP);
}

// The free-spin music starts whatever the sound settings say.
void SlotGameFreeSpinPopup::EndPopup() {
    // Started before the base method hides the pop-up and moves the sequence on, so the change
    // from base to free-spin music is requested ahead of the next step.
    Duck(&SnapShotHandler::freeSpinBase_Snap, &SnapShotHandler::freeSpinDuckDelay,
         GlobalAudio::freeSpinMusic, GlobalAudio::baseMusic);
    SlotGameFeaturePopup::EndPopup();
}

// ---- free-spin congratulation ----

SlotGameFreeSpinCongratulationPopup::SlotGameFreeSpinCongratulationPopup() {
    // Cleared because the clips depend on the currency; OpenPopup has ModifyAnimationClipNames
    // fill them in.
    animationClipIn.clear();
    animationClipLoop.clear();
    animationClipOut.clear();
}

void SlotGameFreeSpinCongratulationPopup::ModifyAnimationClipNames(SlotGameTokenType type) {
    const bool sweep = type == SlotGameTokenType::SWEEP_TOKEN;
    animationClipIn = sweep ? sweepTokenAnimationClipIn : gameTokenAnimationClipIn;
    animationClipLoop = sweep ? sweepTokenAnimationClipLoop : gameTokenAnimationClipLoop;
    animationClipOut = sweep ? sweepTokenAnimationClipOut : gameTokenAnimationClipOut;
}

void SlotGameFreeSpinCongratulationPopup::OpenPopup(double totalWinAmountInFreeSpinGames,
                                                    SlotGameTokenType slotGameTokenType) {
    BeginOpening();
    SetText(txtFreeSpinTotalWinAmount, GlobalUtils::F2(totalWinAmountInFreeSpinGames));
    // PlayOpening starts animationClipIn, and OnAnimationStateCompleted compares against the three
    // names, so they are set before it.
    ModifyAnimationClipNames(slotGameTokenType);
    engine::Transcript::Emit("popup open",
                             {{"kind", Kind()},
                              {"amount", GlobalUtils::F2(totalWinAmountInFreeSpinGames)},
                              {"currency", ToString(slotGameTokenType)}});
    PlayOpening();
}

void SlotGameFreeSpinCongratulationPopup::PlayEnableEffect() {
    PlayTokenEffect("CoinBigWin", "GameTokenBigWin");
}

void SlotGameFreeSpinCongratulationPopup::PlayOpeningSound() {
    if (EffectsAudible())
        Duck(&SnapShotHandler::bonusMusic_Snap, &SnapShotHandler::bonusWinDuckDelay,
             GlobalAudio::bonusWinPopUp);
}

// ---- multiplier win ----

void SlotGameMultiplierWinPopup::InitializationSetupLocal() {
    // The multiplier text has its own flag and its own sequence handle beside the inherited ones,
    // so hiding or stopping one text does not touch the other. The effect and the times are
    // shared.
    if (initializationSetupDoneLocal) return;
    initializationSetupDoneLocal = true;
    HideText(txtMultiplierValue.get());
}

void SlotGameMultiplierWinPopup::PlayTextInAnimationLocal() {
    StartRoutine(PlayTextInAnimationLocalIEnum());
}

engine::Routine SlotGameMultiplierWinPopup::PlayTextInAnimationLocalIEnum() {
    return TextRoutine(txtMultiplierValue, &sequenceLocal);
}

void SlotGameMultiplierWinPopup::PlayTextOutAnimationLocal() {
    AnimateTextOut(txtMultiplierValue.get(), sequenceLocal);
}

void SlotGameMultiplierWinPopup::OpenPopup(double totalMultiplierWinAmount, int multiplierValue) {
    BeginOpening();
    InitializationSetupLocal();
    SetText(txtTotalMultiplierWinAmount, GlobalUtils::F2(totalMultiplierWinAmount));
    SetText(txtMultiplierValue, std::to_string(multiplierValue) + "x");
    engine::Transcript::Emit("popup open", {{"kind", Kind()},
                                            {"amount", GlobalUtils::F2(totalMultiplierWinAmount)},
                                            {"multiplier", multiplierValue}});
    PlayOpening();
    // Both texts run as separate routines with the same delays, so they move together.
    // BeginOpening stops running routines, so it must not be called after this.
    PlayTextInAnimationLocal();
}

void SlotGameMultiplierWinPopup::PlayOpeningSound() {
    if (EffectsAudible())
        Duck(&SnapShotHandler::bonusMusic_Snap, &SnapShotHandler::bonusWinDuckDelay,
             GlobalAudio::bonusWinPopUp);
}

// ---- bonus ----

void SlotGameBonusPopup::Awake() {
    if (engine::Button* button = btnStart.get()) {
        // The button stays hidden until the in clip has finished, so the player cannot start the
        // game while the pop-up is still opening.
        button->gameObject()->SetActive(false);
        button->onClick.AddListener(this, [this] { OnStartButtonTap(); });
    }
}

void SlotGameBonusPopup::OnEnable() {
    PlayEffect("FireCracker", kBonusEffectShowTime);
    if (SkeletonAnimation* skeleton = skeletonAnimation.get())
        completeSubscription_ = skeleton->state.Complete.Add(
            this, [this](TrackEntry entry) { OnAnimationStateCompleted(entry); });
    // A player who does not tap start would hold up the game, so the loader is given a time limit;
    // OnStartButtonTap clears it.
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->RegisterForceCloseTimer(true, kForceCloseTime);
}

void SlotGameBonusPopup::OnDisable() {
    if (SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->state.Complete.Remove(completeSubscription_);
    completeSubscription_ = 0;
}

SkeletonAnimation* SlotGameBonusPopup::ButtonSkeleton() const {
    if (SkeletonAnimation* second = buttonSkeletonAnimation2.get()) return second;
    return buttonSkeletonAnimation.get();
}

void SlotGameBonusPopup::PlayOnButton(const std::string& clip, bool loop) const {
    if (SkeletonAnimation* button = ButtonSkeleton()) button->state.SetAnimation(0, clip, loop);
}

void SlotGameBonusPopup::OpenPopup(int index, std::string code) {
    gameObject()->SetActive(true);
    // The code and index are kept for EndPopup, which runs much later, after the player's tap and
    // the out clip.
    bonusGameCode = std::move(code);
    bonusGameIndex = index;
    SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton) skeleton->state.ClearTracks();
    StopAllRoutines();
    engine::Transcript::Emit("popup open", {{"kind", "bonus"}, {"code", bonusGameCode}});
    if (skeleton) skeleton->state.SetAnimation(0, animationClipIn, false);
    PlayOnButton(buttonAnimationClipIn, false);
    if (EffectsAudible())
        Duck(&SnapShotHandler::baseMusic_Snap, &SnapShotHandler::bonusWinDuckDelay,
             GlobalAudio::bonusPopUP);
}

void SlotGameBonusPopup::OnStartButtonTap() {
    PlaySound(GlobalAudio::featureClick);
    // The timer goes first, so a forced close does not cut in while the out clip plays. Hiding the
    // button then blocks a second tap, which would restart that clip.
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->ClearForceCloseTimer();
    if (btnStart) btnStart->gameObject()->SetActive(false);
    if (SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->state.SetAnimation(0, animationClipOut, false);
    PlayOnButton(buttonAnimationClipOut, false);
    if (WinPopupEffects::StopAllEffect) WinPopupEffects::StopAllEffect();
}

void SlotGameBonusPopup::OnAnimationStateCompleted(TrackEntry) {
    SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (!skeleton) return;
    const std::string clip = skeleton->AnimationName();
    // Loop completions match neither branch, so the loop repeats until OnStartButtonTap sets the
    // out clip.
    if (clip == animationClipIn) {
        skeleton->state.SetAnimation(0, animationClipLoop, true);
        PlayOnButton(buttonAnimationClipLoop, true);
        if (btnStart) btnStart->gameObject()->SetActive(true);
    } else if (clip == animationClipOut) {
        EndPopup();
    }
}

void SlotGameBonusPopup::EndPopup() {
    engine::Transcript::Emit("popup close", {{"kind", "bonus"}});
    gameObject()->SetActive(false);
    BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get();
    // The index from OpenPopup is used as it is when the loader has at most one game; with more,
    // the code decides. An index of -1 counts as not found.
    int index = bonusGameIndex;
    // A listed entry without its game still goes to the loader, which claims the win the
    // server has already granted.
    if (loader && loader->BonusGameCount() > 1) index = loader->GetBonusGameIndex(bonusGameCode);
    if (!loader || index == -1) {
        engine::Log::Error("Issue in bonus game trigger");
        // No bonus game will start on this path, so the sequence is continued here, or the slot
        // would be left waiting. When a game is loaded, this method does not continue it.
        ContinueSequence();
        return;
    }
    loader->LoadBonusGame(index);
}

}  // namespace client
