#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::deepmaw {

// The shell-tap bonus: every opened shell holds an amount but one, which holds a multiplier
// of 2, 3 or 4; the amounts add up to the server's total over the multiplier. A help screen
// comes first, and taps count only once it has been closed.
class GameManager : public engine::Behaviour {
  public:
    static inline engine::Ref<GameManager> instance;
    static constexpr const char* kScoreKey = "SCORE_DEEPMAW";
    static constexpr const char* kTapScoreKey = "DEEPMAW_TAP_SCORE";
    static constexpr const char* kMultiplierKey = "DEEPMAW_MULTIPLIER";
    static constexpr const char* kMultiplierIntKey = "MULTIPLIER";
    static constexpr float kPopupDelay = 4;

    std::vector<engine::Ref<engine::GameObject>> shells;
    engine::Ref<engine::Text> txt_ScoreBox, txt_MultiplierBox, txt_Chance, txt_labelChance;
    engine::Ref<engine::GameObject> helpScreen;
    engine::Ref<engine::Button> helpCloseButton;
    engine::Ref<BonusKit> bonusKit;

    int tapCounterToShowInBox = 0;
    bool isBonusGameOver = false;
    int tapCount = 0;
    int maximumTap = 0;
    float tokensToGive = 0;
    bool isGameStarted = false;
    bool isToken = false;
    std::vector<int> tapList;
    // The amounts, then the multiplier, which is always the last entry.
    std::vector<float> rewardList;
    int multiplier = 0;
    bool gameStarted = true;

    void GameStarted(bool value);
    void HelpOut();
    // A shell opens; its text is the amount or the multiplier it holds.
    std::string ButtonClick();
    void OnShellTap(engine::GameObject* shell);
    void FinishGame();
    bool IsOpened(const engine::GameObject* shell) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    static void ResetScratch();

    std::vector<engine::Ref<engine::GameObject>> opened_;
};

}  // namespace client::deepmaw
