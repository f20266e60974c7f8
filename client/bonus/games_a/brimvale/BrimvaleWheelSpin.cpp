/*
 * Plays the wheel bonus on top of the shared fortune wheel. Start reads the number of chances and
 * deals the rewards for them, a press turns the wheel to the next one, and the end of the round
 * opens the congratulation banner. The steps hook into the base class through overrides, and the
 * spin index links a stop to its entry in Give_Reward.
 */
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
    BonusKit* kit = BeginRound();
    if (!kit) return;
    // Every spin needs its own reward and its own sector: no list is read past its end.
    std::vector<double> tokens = BonusKit::OptionTokens();
    const int sectors = Sectors();
    // The smaller list sets the limit: with 8 sectors and 10 tokens, 8 is passed on. The resize
    // below then cuts the tokens to one per chance.
    sessionCounter = kit->ReadServerData(std::min(sectors, int(tokens.size()))).chances;
    spinCountRemain = sessionCounter;
    SetText(txt_NumberOfSpinRemain, std::to_string(spinCountRemain));
    tokens.resize(size_t(sessionCounter));
    DealRewards(*kit, tokens);
}

void BrimvaleWheelSpin::RotateWheel() {
    // A press while the wheel still turns is dropped here too, whatever state the button is in.
    if (!isStopped || !gameStarted) return;
    SetSpinButton(false);
    Play("FORTUNE_SPIN_CLICK");
    TurnToNextReward();
}

void BrimvaleWheelSpin::OnWheelStopped(int spin) {
    SetText(scoreAnim, GlobalUtils::F2(Give_Reward[size_t(spin)]));
}

engine::Routine BrimvaleWheelSpin::BannerSequence() {
    Show(anim_CongoPanel, true);
    // 1.7 seconds in sum, counted from the moment the banner appears.
    co_await engine::WaitSeconds(0.5 + 0.2 + 1);
    Show(btn_RewardCollection, true);
}

}  // namespace client::brimvale
