#include "client/bonus/games_c/tzolkan/TzolkanBonus.h"

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/bonus/frame/BonusWinPopup.h"
#include "client/bonus/frame/TokenDivisionHandler.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::tzolkan {

namespace {

constexpr float kScoreTextDelay = 2.5f;
constexpr float kPlateDelay = 1.5f;
constexpr float kPopupDelay = 4;

constexpr const char* kDiceClips[kDiceClipCount] = {
    "Anim_DicePhysics_Re_6",  "Anim_DicePhysics_Re_2", "Anim_DicePhysics_Re_5",
    "Anim_DicePhysics_Re_11", "Anim_DicePhysics_Re_1", "Anim_DicePhysics_Re_7",
    "Anim_DicePhysics_Re_10", "Anim_DicePhysics_Re_3", "Anim_DicePhysics_Re_8",
    "Anim_DicePhysics_Re_12", "Anim_DicePhysics_Re_9", "Anim_DicePhysics_Re_4"};

}  // namespace

const char* DiceClip(int index) {
    return index >= 0 && index < kDiceClipCount ? kDiceClips[index] : nullptr;
}

std::string ChancesLeftText(int rollsLeft) {
    return std::to_string(rollsLeft) + (rollsLeft >= 2 ? " Chances Left." : " Chance Left.");
}

std::string HelpSentence(int rolls) {
    return "You have got " + std::to_string(rolls) + " chances to roll the Dice";
}

const std::vector<float>& TokenDivisionHandler::DivideGameTokens(double totalTokens, int chances) {
    if (chances <= 0) {
        engine::Log::Info("NO Chances");
        return tokensList;
    }
    tokensList.clear();
    for (int64_t cents : client::TokenDivisionHandler::DivideCents(
             client::TokenDivisionHandler::ToCents(totalTokens), chances))
        tokensList.push_back(client::TokenDivisionHandler::FromCents(cents));
    return tokensList;
}

// ---- manager ----

void RewardManager::Awake() {
    instance = this;
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, animBonusComplete, kPopupDelay,
                      BonusKit::FinishScore::CloseWin);
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& r) {
        if (engine::Text* t = txt_finalScore.get()) t->SetText(GlobalUtils::F2(r.totalWin));
        Invoke("BonusCompleted", kPopupDelay, [this] { BonusCompleted(); });
    });
    BindWinPanel(bonusKit.get(), *this, animBonusComplete, [this] {
        games_b::PlaySfx(GlobalAudio::collectBonus);
        if (BonusKit* kit = bonusKit.get()) kit->Collect();
    });
}

void RewardManager::Start() {
    instance = this;
    diceAnim_ = dice ? dice->GetComponent<engine::Animation>() : nullptr;
    if (engine::Animation* help = animHelpScreen.get()) help->Play("Anim_HelpScreen");
    RandomSelectedDiceRollCount();
    isBonusCompleted = false;
    BonusKit::StartBonusMusic();
}

void RewardManager::RandomSelectedDiceRollCount() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    const BonusData& data = kit->ReadServerData(kMaxRolls);
    // More rolls than the cap would be a different round than the server's.
    if (data.serverChances > kMaxRolls) {
        gameStarted = false;
        if (engine::Button* b = btnRoll.get()) b->interactable = false;
        kit->EndOnUnusableData(std::to_string(data.serverChances) + " dice rolls");
        return;
    }
    randomDiceRollingCount = data.chances;
    totalTokens = float(data.total);
    TokenDivisionHandler* divider = TokenDivisionHandler::instance.get();
    if (divider)
        gameTokenRewardList = divider->DivideGameTokens(data.total, randomDiceRollingCount);
    kit->SetPieces(gameTokenRewardList);
    randomDiceRollCoutTemp = randomDiceRollingCount;
    if (engine::Text* t = txt_ChancesLeft.get())
        t->SetText(std::to_string(randomDiceRollCoutTemp) + " Chances Left.");
    if (engine::Text* t = txt_Chance.get()) t->SetText(HelpSentence(randomDiceRollingCount));
}

void RewardManager::OnRollButtonClick() {
    if (!gameStarted || isRolled) return;
    engine::Log::Info("diceRollCount {}", diceRollCount);
    if (diceRollCount > randomDiceRollingCount) return;
    --randomDiceRollCoutTemp;
    if (engine::Text* t = txt_ChancesLeft.get())
        t->SetText(ChancesLeftText(randomDiceRollCoutTemp));
    RandomGameTokenRewardList();
    ++diceRollCount;
    if (engine::Button* b = btnRoll.get()) b->interactable = false;
    games_b::PlaySfx("ROLL_BUTTON_CLICK");
    isRolled = true;
}

void RewardManager::RandomGameTokenRewardList() {
    if (diceRollCount == randomDiceRollingCount) return;
    const std::optional<float> piece = bonusKit ? bonusKit->RevealNext() : std::nullopt;
    displayedScore = piece.value_or(0.0f);
    Invoke("ScoreText", kScoreTextDelay, [this] { ScoreText(); });
    if (engine::GameObject* d = dice.get()) d->SetActive(true);
    if (const char* clip = DiceClip(randomReward)) {
        playedClips.emplace_back(clip);
        if (engine::Animation* anim = diceAnim_.get()) anim->Play(clip);
    }
    games_b::PlaySfx("DICE_ROLL");
}

void RewardManager::ScoreText() {
    // The next roll's clip is drawn now: the first roll always plays clip 0.
    randomReward = engine::Random::RangeExclusive(0, randomDiceRollingCount);
    if (engine::Text* t = txtFlyScore.get()) {
        t->SetText(GlobalUtils::F2(displayedScore));
        if (auto* fly = t->GetComponent<engine::Animation>()) fly->Play("Anim_ScoreFly");
    }
    Invoke("GetScoreInPlate", kPlateDelay, [this] { GetScoreInPlate(); });
    CancelInvoke("ScoreText");
}

void RewardManager::GetScoreInPlate() {
    actualScore += displayedScore;
    if (engine::Text* t = txtScore.get()) t->SetText(GlobalUtils::F2(actualScore));
    CancelInvoke("GetScoreInPlate");
    if (engine::Button* b = btnRoll.get()) b->interactable = true;
    isRolled = false;
}

void RewardManager::LateUpdate() {
    if (diceRollCount != randomDiceRollingCount || isBonusCompleted) return;
    FinishGame();
    isBonusCompleted = true;
}

void RewardManager::FinishGame() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void RewardManager::BonusCompleted() {
    BonusKit::DuckForWinPopup(GlobalAudio::bonusWinPopUp);
    if (engine::Animation* display = anim_ChanceDisplay.get())
        display->Play("Anim_ChanceDisplay_REV");
    CancelInvoke("BonusCompleted");
}

}  // namespace client::tzolkan
