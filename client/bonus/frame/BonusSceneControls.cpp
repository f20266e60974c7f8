/*
 * Connects the controls placed in bonus scenes, such as buttons, tutorials, the wheel and the
 * dice, with sounds, clips and the game behind them. References set in the scene are tested before
 * use, so a scene may leave parts out. The rules and collect buttons play their out clips first
 * and finish through Invoke after a delay. Control then passes on through shared instances or the
 * kit: the wheel reports to FortuneWheelGameInterface, the collect button to a BonusKit among its
 * parents or else to the loader.
 */
#include "client/bonus/frame/BonusSceneControls.h"

#include <algorithm>

#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransformAxes.h"
#include "engine/Tween.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"

namespace client {

namespace {

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

void PlayClip(engine::Animation* player, const std::string& clip) {
    if (player) player->Play(clip);
}

// The last argument turns looping off; the track lets a clip run beside others on the same
// skeleton.
void PlayOnce(engine::SkeletonAnimation* skeleton, int track, const std::string& clip) {
    if (skeleton) skeleton->state.SetAnimation(track, clip, false);
}

}  // namespace

// ---- rules play button ----

void RuleButtonPress::SetOwnCollider(bool enabled) {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
}

// Undoes the switch-off in OnPointerDown, so a button shown again can be pressed again.
void RuleButtonPress::OnEnable() {
    SetOwnCollider(true);
}

void RuleButtonPress::Start() {
    if (!ruleBtnPlay) ruleBtnPlay = GetComponent<engine::SkeletonAnimation>();
    if (!parentGraphic)
        if (engine::GameObject* parent = gameObject()->parent())
            parentGraphic = parent->GetComponent<engine::SkeletonAnimation>();
}

void RuleButtonPress::OnPointerDown(engine::PointerEventData&) {
    OnPlayButtonClick();
    // With the collider off, further presses do not reach the button while its out clips run.
    SetOwnCollider(false);
}

void RuleButtonPress::OnPlayButtonClick() {
    PlaySound("FEATURE_CLICK");
    PlayOnce(ruleBtnPlay.get(), 1, "Play Out");
    PlayOnce(parentGraphic.get(), 0, "Banner Out");
    // Deactivating at once would cut off the button's out clip started above.
    Invoke("PlayButtonDeactivate", kDeactivateDelay, [this] { PlayButtonDeactivate(); });
    PlayClip(chanceRemain.get(), "Anim_ChanceToWin");
    CollidersOn();
    // The count-down shows first; the play's claim is re-armed, and the count-down's own
    // start re-arms it for its time.
    if (engine::GameObject* timer = forceTimer.get()) timer->SetActive(true);
    if (ForceFinishButtonTimer* timer = forceFinishTimer.get()) timer->CleareTimer();
}

void RuleButtonPress::CollidersOn() {
    for (const auto& collider : colliders)
        if (engine::Behaviour* c = collider.get()) c->SetEnabled(true);
}

void RuleButtonPress::PlayButtonDeactivate() {
    gameObject()->SetActive(false);
}

// ---- collect button ----

void CollectButtonHandling::OnEnable() {
    // Cleared on enabling, so a button shown for another round takes a tap again.
    isClicked = false;
    if (!buttonAnimation) buttonAnimation = GetComponent<engine::SkeletonAnimation>();
}

// The first tap starts a chain: PlayPanelOut follows after kStepDelay and Leave after another, so
// the bonus closes two delays after the tap. isClicked drops the taps in between.
void CollectButtonHandling::OnTap() {
    if (isClicked) return;
    isClicked = true;
    PlaySound(GlobalAudio::collectBonus);
    PlayClip(anim_scoreText.get(), scoreTextAnimName);
    PlayOnce(buttonAnimation.get(), 0, collectOut);
    Invoke("CollectPanelOut", kStepDelay, [this] { PlayPanelOut(); });
}

void CollectButtonHandling::PlayPanelOut() {
    PlayOnce(congoPlate.get(), 0, bannerOut);
    PlayClip(anim_BonusCongoPanel.get(), congoPanelOutAnim);
    Invoke("CollectLeave", kStepDelay, [this] { Leave(); });
}

void CollectButtonHandling::Leave() {
    // Back first: hiding the button's own object ends this behaviour's timed steps.
    engine::GameObject* panel = anim_BonusCongoPanel ? anim_BonusCongoPanel->gameObject() : nullptr;
    // A kit found through the parents takes precedence; without one the loader goes back to the
    // base game with 0. With neither, a warning is logged and the panel and button are still
    // hidden.
    if (BonusKit* kit = gameObject()->GetComponentInParent<BonusKit>())
        kit->Collect();
    else if (BonusGameLoader* loader = BonusGameLoader::Instance())
        loader->BackToBaseGame(0);
    else
        engine::Log::Warning("Collect without a bonus loader");
    if (panel) panel->SetActive(false);
    gameObject()->SetActive(false);
}

// ---- stand-alone scene controls ----

void Relay::OnReplayClick() {
    if (!engine::SceneManager::Has(kReplayScene)) {
        engine::Log::Warning("No scene {} to replay", kReplayScene);
        return;
    }
    engine::SceneManager::LoadScene(kReplayScene);
}

void YulemarkBonusLauncher::EnableTouch() {
    if (engine::GameObject* pad = touchPad.get()) pad->SetActive(true);
    if (engine::GameObject* gate = touchPadRestriction.get()) gate->SetActive(false);
}

void YulemarkBonusLauncher::DisableTouch() {
    if (engine::GameObject* pad = touchPad.get()) pad->SetActive(false);
    if (engine::GameObject* gate = touchPadRestriction.get()) gate->SetActive(true);
}

void YulemarkBonusLauncher::ResetGame() {
    EnableTouch();
    // The active scene is looked up when the two seconds are over, not when the reset is asked
    // for.
    Invoke("ReloadScene", 2, [] {
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
            engine::SceneManager::LoadScene(scene->name);
    });
}

// ---- football tutorial ----

void KickblazeTutorialManager::Start() {
    isTutorialStarted = true;
    PlayClip(obj_GamePlateWithRuleText.get(), "Anim_RuleText");
    BonusKit::StartBonusMusic();
    Invoke("TutorialContinueButtonArrival", kContinueDelay,
           [this] { TutorialContinueButtonArrival(); });
}

void KickblazeTutorialManager::TutorialContinueButtonArrival() {
    // The button comes in with its clip: until then the rules cannot be passed.
    if (engine::Animation* button = anim_btnContinue.get()) button->gameObject()->SetActive(true);
    PlayClip(anim_btnContinue.get(), "Anim_BtnTutoContinue");
}

void KickblazeTutorialManager::OnContinueButtonClick() {
    PlayClip(obj_GamePlateWithRuleText.get(), "Anim_RuleText_REV");
    PlayClip(anim_btnContinue.get(), "Anim_BtnTutoContinue_REV");
    // The tutorial goes off before the logic goes on, so the two objects are not active together.
    if (engine::GameObject* tutorial = obj_TutorialManager.get()) tutorial->SetActive(false);
    if (engine::GameObject* logic = obj_BonusGameLogic.get()) logic->SetActive(true);
    PlayClip(txt_GameRule.get(), "Anim_GameRules_REV");
    PlayClip(anim_HeaderPanel.get(), "Anim_HeaderPanel");
}

// ---- finger path ----

void TutorialScript::Start() {
    engine::Transform* finger = fingure.get();
    if (!finger) return;
    std::vector<engine::Vec3> path;
    // World positions are read once, so points moved later do not bend the path. Empty references
    // are skipped, and with no point left the finger stays still.
    for (const auto& point : points)
        if (engine::Transform* p = point.get()) path.push_back(p->position());
    if (path.empty()) return;
    engine::Tween::Path(finger, std::move(path), 2, engine::PathType::CatmullRom)
        .SetLoops(-1, engine::LoopType::Restart);
}

// ---- wheel animators ----

void AnimatorController::Start() {
    // All three animators get the handler, so the finish event is caught whichever of them raises
    // it; other event names are ignored.
    for (engine::Animator* animator : {wheel.get(), inwheel.get(), ballAnim.get()})
        if (animator)
            animator->onAnimationIntEvent.Add(this, [this](const std::string& name, int index) {
                if (name == kFinishEvent) FinishGame(index);
            });
}

void AnimatorController::SpinButton() {
    PlaySound("BONUS_SPIN_CLICK");
    FortuneWheelGameInterface* game = FortuneWheelGameInterface::Instance.get();
    if (!game) {
        engine::Log::Warning("Wheel spin without its game");
        return;
    }
    // The target is settled before the spin: the animation is steered to targetIndex and does not
    // choose the result. Nothing in this class makes the button interactable again.
    SpinWheel(game->targetIndex);
    if (engine::Button* button = game->spinButton.get()) button->interactable = false;
}

void AnimatorController::SpinWheel(int target) {
    for (engine::Animator* animator : {wheel.get(), inwheel.get(), ballAnim.get()}) {
        if (!animator) continue;
        // Set before Play so that the blend tree starts with the wanted target; a target of 7 goes
        // in as 7.0.
        animator->SetFloat("Blend", float(target));
        animator->Play("Base Layer.Blend Tree", 0.065f);
    }
    PlaySound("ROULETTE_SPIN");
}

// winIndex is only logged and not passed on to GameFinish.
void AnimatorController::FinishGame(int winIndex) {
    engine::Log::Info("WheelStop Index{}", winIndex);
    if (FortuneWheelGameInterface* game = FortuneWheelGameInterface::Instance.get())
        game->GameFinish();
}

// ---- artefact display ----

std::vector<engine::GameObject*> ArtefactImageHandler::Revealed() const {
    std::vector<engine::GameObject*> models;
    const ArtefactRevealInterface* room = ArtefactRevealInterface::Instance.get();
    if (!room) return models;
    // The clamp keeps a negative or too large count inside the list. With numberIncrease 3, list
    // {4, 0, 9} and six models, the result is models 4 and 0: 9 is out of range and skipped.
    const size_t n = size_t(std::clamp(room->numberIncrease, 0, int(room->list.size())));
    for (size_t k = 0; k < n; ++k) {
        const int entry = room->list[k];
        if (entry < 0 || entry >= int(arteFactModel.size())) continue;
        if (engine::GameObject* model = arteFactModel[size_t(entry)].get()) models.push_back(model);
    }
    return models;
}

void ArtefactImageHandler::ArteFactModelActivator() {
    for (engine::GameObject* model : Revealed()) model->SetActive(true);
}

// Only plays the leaving clip; it does not deactivate the models.
void ArtefactImageHandler::ArteFactDisable() {
    for (engine::GameObject* model : Revealed())
        PlayClip(model->GetComponent<engine::Animation>(), "Anim_ArtefactCongo_REV");
}

// ---- dice ----

void Dice::Start() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->solverIterations = 250;
    Instance = this;
    initPos = transform()->position();
}

void Dice::OnEnable() {
    initPos = transform()->position();
}

// Finds the local axis that points along world up by more than kFaceUp. Opposite faces add up to
// 7: forward up reads 5, backward up reads 2. A die lying too tilted passes no test and gives 0,
// so callers must take 0 as no readable face.
int Dice::GetDiceCount() {
    diceCount = 0;
    const engine::Vec3 up{0, 1, 0};
    const engine::Transform* t = transform();
    const engine::Vec3 forward = engine::ForwardOf(t), top = engine::UpOf(t),
                       right = engine::RightOf(t);
    if (engine::Dot(forward, up) > kFaceUp) diceCount = 5;
    if (engine::Dot(forward * -1, up) > kFaceUp) diceCount = 2;
    if (engine::Dot(top, up) > kFaceUp) diceCount = 3;
    if (engine::Dot(top * -1, up) > kFaceUp) diceCount = 4;
    if (engine::Dot(right, up) > kFaceUp) diceCount = 6;
    if (engine::Dot(right * -1, up) > kFaceUp) diceCount = 1;
    return diceCount;
}

void DiceController::Awake() {
    if (engine::Rigidbody* body = dice.get()) diceTrans = body->transform();
    if (!anim) anim = GetComponent<engine::Animator>();
}

void DiceController::DiceThrow() {
    if (!canDiceThrow) return;
    if (engine::Rigidbody* body = dice.get()) {
        // Comes first, as a kinematic body does not react to forces or torque.
        body->isKinematic = false;
        body->AddForce({-36, 20, -150});
        body->velocity = {-8, -10, 0};
        body->AddRelativeTorque({-80, -80, -80});
    }
    // The permission is used up by the call even when no body is set.
    canDiceThrow = false;
}

void DiceController::OnParticularClick(int i) {
    if (engine::Animator* animator = anim.get()) animator->SetInteger("diceNumber", i);
}

// ---- instruction panel sounds ----

void InstructionPanelSound::InstructionSound_Comes() {
    // PlaySound does nothing without an AudioManager, so the panel's sound methods can be called
    // in a scene that has none.
    PlaySound("BONUS_INSTRUCTION");
}

void InstructionPanelSound::InstructionSound_Goes() {
    PlaySound("BONUS_INSTRUCTION_OUT");
}

void InstructionPanelSound::ScoreText_Comes() {
    PlaySound("DICE_POINTS");
}

void InstructionPanelSound::ScoreText_Adding() {
    PlaySound("SCORE_COLLECT");
}

}  // namespace client
