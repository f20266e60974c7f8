#include "client/bonus/games_a/brimvale/BrimvaleWheelSpin.h"

#include <algorithm>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::brimvale {

namespace {

constexpr float kGlowDelay = 0.5f;
constexpr float kNextSpinDelay = 2;

}  // namespace

void BrimvaleWheelSpin::Awake() {
    instance = this;
    FortuneWheelSpin::Awake();
}

void BrimvaleWheelSpin::StartCONGO(double totalWin) {
    engine::Transcript::Emit("bonus finish",
                             {{"amount", GlobalUtils::F2(totalWin)}, {"panel", "congratulation"}});
    Play(GlobalAudio::bonusWinPopUp);
    StartRoutine(BannerSequence());
}

void BrimvaleWheelSpin::Start() {
    gameStarted = true;
    AssigningWheelBonusConfriguration();
    configured_ = true;
}

void BrimvaleWheelSpin::SetSpinButton(bool ready) {
    if (engine::Button* button = spinBtn.get()) button->interactable = ready;
    Show(obj_Shimmer, ready);
}

void BrimvaleWheelSpin::AssigningWheelBonusConfriguration() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    cntr = 0;
    tempbox = 0;
    isStopped = true;
    SetSpinButton(true);
    SetText(scoreDisp, "0");
    Give_Reward.clear();
    NextExpoNo.clear();
    // Every spin needs its own reward and its own sector: no list is read past its end.
    const std::vector<double> tokens = BonusKit::OptionTokens();
    const int sectors = Sectors();
    sessionCounter = kit->ReadServerData(std::min(sectors, int(tokens.size()))).chances;
    spinCountRemain = sessionCounter;
    SetText(txt_NumberOfSpinRemain, std::to_string(spinCountRemain));
    for (int i = 0; i < sessionCounter; ++i) Give_Reward.push_back(float(tokens[size_t(i)]));
    kit->SetPieces(Give_Reward);

    LayOutSectors();
    Show(obj_WinningGlow, false);
    if (sessionCounter == 0) {
        SetSpinButton(false);
        gameStarted = false;
    }
}

void BrimvaleWheelSpin::RotateWheel() {
    if (!isStopped || !gameStarted) return;
    SetSpinButton(false);
    Play("FORTUNE_SPIN_CLICK");
    TurnToNextReward();
}

void BrimvaleWheelSpin::OnWheelStopped(int spin) {
    SetText(scoreAnim, GlobalUtils::F2(Give_Reward[size_t(spin)]));
}

void BrimvaleWheelSpin::AddingScore() {
    const int i = cntr - 1;
    const int rewards = int(Give_Reward.size());
    if (i < rewards) {
        BonusKit* kit = bonusKit.get();
        if (const auto piece = kit ? kit->RevealNext() : std::nullopt) tempbox += *piece;
        SetText(scoreDisp, GlobalUtils::F2(tempbox));
        Invoke("GlowImageActive", kGlowDelay, [this] { WinningGlowState(true); });
        if (i + 1 < rewards)
            Invoke("SpinButtonInteractableDelay", kNextSpinDelay, [this] { SetSpinButton(true); });
    }
    if (i + 1 == rewards) {
        SetSpinButton(false);
        Show(coin_Particles, true);
        Play("COIN_SHOWER");
        CloseBonus();
    }
}

engine::Routine BrimvaleWheelSpin::BannerSequence() {
    Show(anim_CongoPanel, true);
    co_await engine::WaitSeconds(0.5 + 0.2 + 1);
    Show(btn_RewardCollection, true);
}

}  // namespace client::brimvale
