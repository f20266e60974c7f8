/*
 * Runs the round shared by the fortune wheels, from dealing rewards to the close. A derived wheel
 * gets the kit from BeginRound and passes it with the rewards to DealRewards, which lays them out
 * on random sectors. Each spin goes from the button through the wheel's RotateWheel to
 * TurnToNextReward, whose Rotation routine ends by scheduling AddingScore. That either readies the
 * next spin or closes the bonus, and the kit's close answer then leads to StartCONGO. cntr ties
 * the steps together: it counts the spins started, so the current spin is cntr - 1.
 */
#include "client/bonus/frame/FortuneWheelSpin.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/WheelTurn.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr float kAddScoreDelay = 0.5f;
constexpr float kCongoDelay = 0.05f;
constexpr float kGlowDelay = 0.5f;
constexpr float kNextSpinDelay = 2;

}  // namespace

void FortuneWheelSpin::Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(sound);
}

void FortuneWheelSpin::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void FortuneWheelSpin::Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

void AddWheelSectorLabels(FortuneWheelSpin& game, engine::GameObject* wheel, float radius) {
    // The floor of 1 avoids dividing by zero when parts is 0; the loop then adds no labels.
    const float step = 360.0f / float(std::max(game.parts, 1));
    for (int k = 0; k < game.parts; ++k) {
        // Negative angles run clockwise. With 15 parts the step is 24 degrees, so sector 1 has
        // angle -24 and is placed at 90 - 24 = 66 degrees, just right of the top.
        const float angle = -float(k) * step;
        const float rad = (90 + angle) * float(M_PI) / 180;
        auto* label = scene::Words(("Sector_" + std::to_string(k)).c_str(), wheel, "0.0", 30,
                                   {120, 44}, {radius * std::cos(rad), radius * std::sin(rad)});
        label->transform()->localEulerAngles = {0, 0, angle};
        game.ScoreTxt.emplace_back(label);
    }
}

void FortuneWheelSpin::Awake() {
    BonusKit::Attach(*this, bonusKit, 0, BonusKit::FinishScore::CloseWin)->finishPopup = nullptr;
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& response) {
        SetText(txt_FinalScore, GlobalUtils::F2(response.totalWin));
        // The win is captured by value because the delayed call runs after this handler has
        // returned, when the response reference may no longer be valid.
        Invoke("StartCONGO", kCongoDelay, [this, win = response.totalWin] { StartCONGO(win); });
    });
    if (engine::Button* button = spinBtn.get())
        button->onClick.AddListener(this, [this] { OnClick_SpinButton(); });
}

void FortuneWheelSpin::OnEnable() {
    if (configured_) SetUpWheel();
}

void FortuneWheelSpin::OnDisable() {
    // With NextExpoNo empty, TurnToNextReward refuses every spin until LayOutSectors has filled it
    // again.
    NextExpoNo.clear();
    RndmPos.clear();
    UniqRNDDummy_No.clear();
    Show(coin_Particles, false);
    _startAngle = _finalAngle = 0;
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSound("FORTUNE_WHEEL_BG");
}

int FortuneWheelSpin::Sectors() const {
    return std::min(parts, int(ScoreTxt.size()));
}

float FortuneWheelSpin::WheelAngle() const {
    const engine::GameObject* w = wheel.get();
    return w ? w->transform()->localEulerAngles.z : 0;
}

void FortuneWheelSpin::OnClick_SpinButton() {
    if (gameStarted) RotateWheel();
}

void FortuneWheelSpin::WinningGlowState(bool isActive) {
    if (engine::GameObject* glow = obj_WinningGlow.get()) glow->SetActive(isActive);
}

void FortuneWheelSpin::CloseBonus() {
    if (!gameStarted) return;
    // Cleared before Finish so that a repeated call, even one made from within Finish, stops at
    // the check above and the round closes once.
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

BonusKit* FortuneWheelSpin::BeginRound() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return nullptr;
    // Only the counting state is reset here; gameStarted and spinCountRemain keep their values.
    cntr = 0;
    tempbox = 0;
    isStopped = true;
    SetSpinButton(true);
    SetText(scoreDisp, "0");
    return kit;
}

void FortuneWheelSpin::DealRewards(BonusKit& kit, const std::vector<double>& rewards) {
    // Give_Reward must be filled before LayOutSectors, which reads it to choose between reward and
    // decoy labels.
    Give_Reward.assign(rewards.begin(), rewards.end());
    kit.SetPieces(Give_Reward);
    LayOutSectors();
    Show(obj_WinningGlow, false);
    if (Give_Reward.empty()) {
        SetSpinButton(false);
        gameStarted = false;
    }
}

void FortuneWheelSpin::AddingScore() {
    // TurnToNextReward has already advanced cntr, so the stopped spin is one behind it. With three
    // rewards, cntr 3 gives i = 2, and since 2 + 1 is not below 3 the round ends here.
    const int i = cntr - 1;
    const int rewards = int(Give_Reward.size());
    if (i < 0 || i >= rewards) return;
    BonusKit* kit = bonusKit.get();
    // The amount added comes from the kit's next piece, not from Give_Reward; when there is no
    // piece the score stays as it was.
    if (const auto piece = kit ? kit->RevealNext() : std::nullopt) tempbox += *piece;
    SetText(scoreDisp, GlobalUtils::F2(tempbox));
    Invoke("GlowImageActive", kGlowDelay, [this] { OnGlow(); });
    if (i + 1 < rewards) {
        Invoke("SpinButtonInteractableDelay", kNextSpinDelay, [this] { OnNextSpinReady(); });
        return;
    }
    OnLastRewardCounted();
    Show(coin_Particles, true);
    Play("COIN_SHOWER");
    CloseBonus();
}

// Item i goes to sector RndmPos[i], rewards first. With 3 rewards and an order starting 7, 2, 11,
// 4, the rewards land on sectors 7, 2 and 11, sector 4 gets a decoy, and NextExpoNo becomes {7, 2,
// 11}, the stops in spin order.
void FortuneWheelSpin::LayOutSectors() {
    const int sectors = Sectors();
    UniqRNDDummy_No = WheelDecoys(dummyMaxPoints);
    RndmPos = engine::Random::Permutation(sectors);
    _sectorsAngles = WheelSectorAngles(parts);
    for (int i = 0; i < sectors; ++i) {
        // The modulo reuses decoys from the start when there are fewer of them than sectors.
        const float shown = i < int(Give_Reward.size())
                                ? Give_Reward[size_t(i)]
                                : UniqRNDDummy_No[size_t(i) % UniqRNDDummy_No.size()];
        if (engine::Text* label = ScoreTxt[size_t(RndmPos[size_t(i)])].get())
            label->SetText(GlobalUtils::F2(shown));
    }
    // The smaller size keeps the copied range inside RndmPos.
    const size_t spins = std::min(Give_Reward.size(), RndmPos.size());
    NextExpoNo.assign(RndmPos.begin(), RndmPos.begin() + long(spins));
}

bool FortuneWheelSpin::TurnToNextReward() {
    if (cntr >= int(NextExpoNo.size())) return false;
    --spinCountRemain;
    if (engine::Text* left = txt_NumberOfSpinRemain.get())
        left->SetText(std::to_string(spinCountRemain));
    _startAngle = WheelAngle();
    // The target is absolute and includes the full turns: with fullCircles 10 and a sector angle
    // of 48 it is -3600 - 48 = -3648.
    _finalAngle = float(fullCircles) * -360 - _sectorsAngles[size_t(NextExpoNo[size_t(cntr)])];
    isStopped = false;
    StartRoutine(Rotation());
    ++cntr;
    return true;
}

// Each pass shows the current angle, waits a frame and then advances the turn, so the loop ends
// with the last angle not yet shown; the assignment after it applies that one.
engine::Routine FortuneWheelSpin::Rotation() {
    WheelTurn turn{_startAngle, _finalAngle, maxSpeed, offset, fullCircles};
    while (!turn.done()) {
        if (engine::GameObject* w = wheel.get())
            w->transform()->localEulerAngles = {0, 0, turn.Angle()};
        rotSpeed = turn.Speed();
        co_await engine::NextFrame{};
        turn.Advance(float(engine::Time::deltaTime()));
    }
    // A round closed during the turn ends here: no stop is reported and no score is scheduled.
    if (!gameStarted) co_return;
    // The stop is exactly on the sector, not a frame short of it.
    if (engine::GameObject* w = wheel.get())
        w->transform()->localEulerAngles = {0, 0, turn.Angle()};
    isStopped = true;
    const int spin = cntr - 1;
    if (spin >= 0 && spin < int(Give_Reward.size())) {
        // The logged spin is cntr, counted from 1, while OnWheelStopped gets the index counted
        // from 0.
        engine::Transcript::Emit("wheel stop",
                                 {{"spin", cntr},
                                  {"left", spinCountRemain},
                                  {"sector", NextExpoNo[size_t(spin)]},
                                  {"reward", GlobalUtils::F2(Give_Reward[size_t(spin)])}});
        OnWheelStopped(spin);
    }
    Invoke("AddingScore", kAddScoreDelay, [this] { AddingScore(); });
    Play("TUSKAN_COIN_ADD");
}

}  // namespace client
