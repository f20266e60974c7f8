/*
 * Runs the look and sound of the wheel bonus on top of FortuneWheelSpin. Start loads the rewards
 * and allows one spin for each; a tap in RotateWheel locks the button and starts a turn, and the
 * On methods show the win and free or lock the button again. StartCONGO reports the total and
 * plays the closing panel. The button's interactable flag doubles as the lock: SetSpinButton
 * writes it and RotateWheel reads it. ArrowStriker works separately, from the wheel's angle.
 */
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelSpin.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::rajmora_wheel {

namespace {

constexpr const char* kWheelMusic = "FORTUNE_WHEEL_BG";

void PlayClip(const engine::Ref<engine::Animation>& animation, const char* clip) {
    if (engine::Animation* a = animation.get()) a->Play(clip);
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* p = effect.get()) {
        p->gameObject()->SetActive(true);
        p->Play();
    }
}

// Activating first lets this also reveal an object built hidden, such as the collect button. The
// clips share track 0, so a loop started later replaces the opening clip.
void PlaySkeleton(const engine::Ref<engine::SkeletonAnimation>& skeleton, const std::string& clip,
                  bool loop) {
    if (engine::SkeletonAnimation* s = skeleton.get()) {
        s->gameObject()->SetActive(true);
        s->state.SetAnimation(0, clip, loop);
    }
}

}  // namespace

void RajmoraWheelSpin::Awake() {
    instance = this;
    FortuneWheelSpin::Awake();
}

void RajmoraWheelSpin::Start() {
    gameStarted = true;
    SetUpWheel();
    configured_ = true;
    BonusKit::StartBonusMusic(kWheelMusic);
}

void RajmoraWheelSpin::SetSpinButton(bool ready) {
    engine::Button* button = spinBtn.get();
    if (!button) return;
    button->interactable = ready;
    const size_t picture = ready ? 0 : 2;
    if (auto* image = button->GetComponent<engine::Image>();
        image && picture < spinBtnSprites.size())
        image->sprite = spinBtnSprites[picture];
}

void RajmoraWheelSpin::SetUpWheel() {
    BonusKit* kit = BeginRound();
    if (!kit) return;
    // A reward per sector at most, and every reward gets its spin and shows on its sector,
    // whatever the session count says.
    const int sectors = Sectors();
    // The limit is the smaller of the sector count and kMaxRewards. With 15 sectors, 17 rewards
    // are cut to 15 at most, and those at the end of the list are dropped.
    std::vector<double> rewards = BonusKit::OptionTokens();
    if (int(rewards.size()) > std::min(sectors, kMaxRewards)) {
        engine::Log::Warning("{} wheel rewards, {} played", rewards.size(),
                             std::min(sectors, kMaxRewards));
        rewards.resize(size_t(std::min(sectors, kMaxRewards)));
    }
    const BonusData& data = kit->ReadServerDataPlaying(int(rewards.size()));
    sessionCounter = data.serverChances;
    spinCountRemain = int(rewards.size());
    SetText(txt_NumberOfSpinRemain, std::to_string(spinCountRemain));
    DealRewards(*kit, rewards);
}

// A tap counts only when the wheel stands still, Start has run and the button is free; with no
// button set, the last test passes. Locking the button before the turn begins makes a second tap
// do nothing.
void RajmoraWheelSpin::RotateWheel() {
    engine::Button* button = spinBtn.get();
    if (!isStopped || !gameStarted || (button && !button->interactable)) return;
    PlayEffect(magicalWave);
    SetSpinButton(false);
    Play("FORTUNE_SPIN_CLICK");
    PlayClip(winningGlow, "Anim_WinningGlow_REV");
    Show(obj_Shimmer, false);
    TurnToNextReward();
}

// Rounds to two decimals: 2.346 becomes 234.6, then 235, then 2.35. The spin number must be a
// valid index into Give_Reward.
void RajmoraWheelSpin::OnWheelStopped(int spin) {
    PlayEffect(fireParticles);
    // The flying text shows the plain amount, the labels two decimals.
    SetText(scoreAnim,
            GlobalUtils::General(std::round(double(Give_Reward[size_t(spin)]) * 100) / 100));
    if (engine::Text* fly = scoreAnim.get())
        if (auto* clip = fly->GetComponent<engine::Animation>()) clip->Play("Anim_TextFly");
}

void RajmoraWheelSpin::OnGlow() {
    WinningGlowState(true);
    PlayClip(winningGlow, "Anim_WinningGlow");
}

void RajmoraWheelSpin::OnNextSpinReady() {
    SetSpinButton(true);
    Show(obj_Shimmer, true);
}

void RajmoraWheelSpin::OnLastRewardCounted() {
    Show(obj_Shimmer, false);
    SetSpinButton(false);
}

void RajmoraWheelSpin::StartCONGO(double totalWin) {
    ReportBonusFinish(totalWin, "congratulation");
    Play(GlobalAudio::bonusWinPopUp);
    StartRoutine(PanelSequence());
}

// Counted from the start, the banner loops at 0.5 s, the score clip plays at 0.7 s, and the
// collect button appears at 1.7 s and loops from 2.2 s. A missing part is skipped, but its wait
// still runs.
engine::Routine RajmoraWheelSpin::PanelSequence() {
    Show(anim_CongoPanel, true);
    PlaySkeleton(banner, bannerIn, false);
    co_await engine::WaitSeconds(0.5);
    PlaySkeleton(banner, bannerLoop, true);
    co_await engine::WaitSeconds(0.2);
    if (engine::Text* text = txt_FinalScore.get())
        if (auto* clip = text->GetComponent<engine::Animation>()) clip->Play(anim_finalScore);
    co_await engine::WaitSeconds(1);
    PlaySkeleton(btn_RewardCollection, collectButtonIn, false);
    co_await engine::WaitSeconds(0.5);
    PlaySkeleton(btn_RewardCollection, collectButtonLoop, true);
}

// ---- pointer ----

void ArrowStriker::Update() {
    const engine::GameObject* w = wheel.get();
    // Without sectors the step below would divide by zero.
    if (!w || parts <= 0) return;
    // The pegs sit between the sectors: one passes the pointer every 360 / parts degrees.
    const float step = 360.0f / float(parts);
    // Adding half a step moves the change to the edge between two sectors. With 15 parts a step is
    // 24 degrees: 11 degrees gives 0 and 13 gives 1.
    const int peg = int(std::floor((w->transform()->localEulerAngles.z + step / 2) / step));
    if (peg != lastPeg_)
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound("FORTUNE_TING");
    lastPeg_ = peg;
}

}  // namespace client::rajmora_wheel
