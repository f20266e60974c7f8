#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Animation;
class Button;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::tzolkan {

inline constexpr const char* kTzolkanTemplate = "BonusGames/Tzolkan";
// Rolls a round can hold; a larger server count is cut down to it.
inline constexpr int kMaxRolls = 100;
inline constexpr int kDiceClipCount = 12;

// The recorded dice clip of an index; none from 12 on.
const char* DiceClip(int index);
// The counter: the rolls left and " Chances Left." from 2 on, " Chance Left." below.
std::string ChancesLeftText(int rollsLeft);
// The help screen's sentence, plural whatever the number.
std::string HelpSentence(int rolls);

// This game's copy of the divider: the kit's split in whole cents, into a list of its own
// that each call refills.
class TokenDivisionHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<TokenDivisionHandler> instance;

    std::vector<float> tokensList;

    // No chances: the list as it was.
    const std::vector<float>& DivideGameTokens(double totalTokens, int chances);

  protected:
    void Awake() override { instance = this; }
};

// The dice bonus: a roll per chance, each showing its piece of the server's total; the
// win pop-up shows the server's win.
class RewardManager : public engine::Behaviour {
  public:
    static inline engine::Ref<RewardManager> instance;

    int randomDiceRollingCount = 0;
    int randomDiceRollCoutTemp = 0;
    int diceRollCount = 0;
    int randomReward = 0;
    std::vector<float> gameTokenRewardList;
    float totalTokens = 0;
    float displayedScore = 0;
    float actualScore = 0;
    bool gameStarted = true;
    bool isRolled = false;
    bool isBonusCompleted = false;
    engine::Ref<engine::GameObject> dice;
    engine::Ref<engine::Button> btnRoll;
    engine::Ref<engine::Text> txtScore, txtFlyScore, txt_Chance, txt_ChancesLeft, txt_finalScore;
    engine::Ref<engine::Animation> animHelpScreen, anim_ChanceDisplay;
    engine::Ref<engine::GameObject> animBonusComplete;
    engine::Ref<BonusKit> bonusKit;
    // The clips played, in order, for the record.
    std::vector<std::string> playedClips;

    void RandomSelectedDiceRollCount();
    void OnRollButtonClick();
    void RandomGameTokenRewardList();
    void ScoreText();
    void GetScoreInPlate();
    void FinishGame();
    void BonusCompleted();

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::Animation> diceAnim_;
};

void RegisterTzolkanBonus();
engine::GameObject* BuildTzolkanBonus();

}  // namespace client::tzolkan
