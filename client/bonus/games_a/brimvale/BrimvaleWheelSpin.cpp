#include "client/bonus/games_a/brimvale/BrimvaleWheelSpin.h"

#include <algorithm>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/WheelTurn.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::brimvale {

namespace {

constexpr float kAddScoreDelay = 0.5f;
constexpr float kGlowDelay = 0.5f;
constexpr float kNextSpinDelay = 2;
constexpr float kBannerDelay = 0.05f;

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(sound);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void BrimvaleWheelSpin::OnRemap(const engine::RefRemap& remap) {
    for (auto& label : ScoreTxt) remap.Apply(label);
    remap.Apply(wheel);
    remap.Apply(spinBtn);
    remap.Apply(scoreDisp);
    remap.Apply(txt_NumberOfSpinRemain);
    remap.Apply(scoreAnim);
    remap.Apply(obj_Shimmer);
    remap.Apply(obj_WinningGlow);
    remap.Apply(coin_Particles);
    remap.Apply(txt_FinalScore);
    remap.Apply(anim_CongoPanel);
    remap.Apply(btn_RewardCollection);
    remap.Apply(bonusKit);
}

void BrimvaleWheelSpin::Awake() {
    instance = this;
    // The wheel shows its own banner: no kit pop-up, the kit only registers the force close.
    BonusKit::Attach(*this, bonusKit, 0, BonusKit::FinishScore::CloseWin)->finishPopup = nullptr;
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& response) {
        SetText(txt_FinalScore, scene::F1(response.totalWin));
        Invoke("StartCONGO", kBannerDelay, [this, win = response.totalWin] {
            engine::Transcript::Emit("bonus finish",
                                     {{"amount", scene::F1(win)}, {"panel", "congratulation"}});
            if (AudioManager* audio = AudioManager::instance.get())
                audio->PlaySound(GlobalAudio::bonusWinPopUp);
            StartRoutine(BannerSequence());
        });
    });
    if (engine::Button* button = spinBtn.get())
        button->onClick.AddListener(this, [this] { OnClick_SpinButton(); });
}

void BrimvaleWheelSpin::OnEnable() {
    // The round's data is read when the game starts; a later enable sets the wheel up again.
    if (configured_) AssigningWheelBonusConfriguration();
}

void BrimvaleWheelSpin::Start() {
    gameStarted = true;
    AssigningWheelBonusConfriguration();
    configured_ = true;
}

void BrimvaleWheelSpin::OnDisable() {
    NextExpoNo.clear();
    RndmPos.clear();
    UniqRNDDummy_No.clear();
    Show(coin_Particles, false);
    _startAngle = _finalAngle = 0;
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSound("FORTUNE_WHEEL_BG");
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
    const int sectors = std::min(parts, int(ScoreTxt.size()));
    sessionCounter = kit->ReadServerData(std::min(sectors, int(tokens.size()))).chances;
    spinCountRemain = sessionCounter;
    SetText(txt_NumberOfSpinRemain, std::to_string(spinCountRemain));
    for (int i = 0; i < sessionCounter; ++i) Give_Reward.push_back(float(tokens[size_t(i)]));
    kit->SetPieces(Give_Reward);

    UniqRNDDummy_No = WheelDecoys(dummyMaxPoints);
    RndmPos = engine::Random::Permutation(sectors);
    _sectorsAngles = WheelSectorAngles(parts);
    for (int i = 0; i < sectors; ++i) {
        const float shown = i < int(Give_Reward.size())
                                ? Give_Reward[size_t(i)]
                                : UniqRNDDummy_No[size_t(i) % UniqRNDDummy_No.size()];
        SetText(ScoreTxt[size_t(RndmPos[size_t(i)])], scene::F1(shown));
    }
    NextExpoNo.assign(RndmPos.begin(), RndmPos.begin() + long(Give_Reward.size()));
    Show(obj_WinningGlow, false);
    if (sessionCounter == 0) {
        SetSpinButton(false);
        gameStarted = false;
    }
}

float BrimvaleWheelSpin::WheelAngle() const {
    const engine::GameObject* w = wheel.get();
    return w ? w->transform()->localEulerAngles.z : 0;
}

void BrimvaleWheelSpin::OnClick_SpinButton() {
    if (gameStarted) RotateWheel();
}

void BrimvaleWheelSpin::RotateWheel() {
    if (!isStopped || !gameStarted) return;
    SetSpinButton(false);
    Play("FORTUNE_SPIN_CLICK");
    if (cntr > int(NextExpoNo.size()) - 1) return;
    --spinCountRemain;
    SetText(txt_NumberOfSpinRemain, std::to_string(spinCountRemain));
    _startAngle = WheelAngle();
    _finalAngle = float(fullCircles) * -360 - _sectorsAngles[size_t(NextExpoNo[size_t(cntr)])];
    isStopped = false;
    StartRoutine(Rotation());
    ++cntr;
}

engine::Routine BrimvaleWheelSpin::Rotation() {
    WheelTurn turn{_startAngle, _finalAngle, maxSpeed, offset, fullCircles};
    while (!turn.done()) {
        if (engine::GameObject* w = wheel.get())
            w->transform()->localEulerAngles = {0, 0, turn.Angle()};
        rotSpeed = turn.Speed();
        co_await engine::NextFrame{};
        turn.Advance(float(engine::Time::deltaTime()));
    }
    if (!gameStarted) co_return;
    isStopped = true;
    const int spin = cntr - 1;
    if (spin < int(Give_Reward.size())) {
        SetText(scoreAnim, GlobalUtils::F2(Give_Reward[size_t(spin)]));
        engine::Transcript::Emit("wheel stop", {{"spin", cntr},
                                                {"left", spinCountRemain},
                                                {"sector", NextExpoNo[size_t(spin)]},
                                                {"reward", scene::F1(Give_Reward[size_t(spin)])}});
    }
    Invoke("AddingScore", kAddScoreDelay, [this] { AddingScore(); });
    Play("TUSKAN_COIN_ADD");
}

void BrimvaleWheelSpin::AddingScore() {
    const int i = cntr - 1;
    const int rewards = int(Give_Reward.size());
    if (i < rewards) {
        BonusKit* kit = bonusKit.get();
        if (const auto piece = kit ? kit->RevealNext() : std::nullopt) tempbox += *piece;
        SetText(scoreDisp, scene::F1(tempbox));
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

void BrimvaleWheelSpin::WinningGlowState(bool isActive) {
    Show(obj_WinningGlow, isActive);
}

void BrimvaleWheelSpin::CloseBonus() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

engine::Routine BrimvaleWheelSpin::BannerSequence() {
    Show(anim_CongoPanel, true);
    co_await engine::WaitSeconds(0.5 + 0.2 + 1);
    Show(btn_RewardCollection, true);
}

}  // namespace client::brimvale
