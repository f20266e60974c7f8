#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace client {
class BonusKit;
class LumfestTimer;
class PsEffectAnimation;
}  // namespace client

namespace client::lumfest {

// The game's split of the server's total into a base amount and a multiplier.
struct TokenManager {
    float totalToken = 0;
    int multiplierAmount = 0;
    float rewardRealValue = 0;
    float multiPliedAmount = 0;

    void Init(float total);
    // From 2 to 8; a draw that does not divide the base amount exactly is redrawn while it is
    // prime (and 2 counts as not prime).
    int GetRandomMultiplieAmount() const;
    static bool IsPrime(int n);
    float GetRandomeFakeAmount() const;
};

// The girl-and-drink bonus: a girl reveals the base amount, a drink its multiplier; the
// others show decoys. Each amount flies to the score label on the reward trail, which then
// counts up; the label ends on the server's total.
class GamePlayManager : public engine::Behaviour {
  public:
    static inline engine::Ref<GamePlayManager> instance;
    static constexpr float kPopupDelay = 1.5f;

    TokenManager tokenManager;
    std::vector<engine::Ref<engine::GameObject>> girls, drinks;
    engine::Ref<engine::GameObject> girlsGroup, drinkBar, darkScreen, calculationWindow;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::GameObject> scoreTarget;
    engine::Ref<PsEffectAnimation> psTrailEffect;
    engine::Ref<LumfestTimer> timer;
    engine::Ref<BonusKit> bonusKit;
    // The value the score's count-ups start from.
    float currentText = 0;
    float textAnimSpeed = 1;
    bool isTapPossible = false;
    bool gameStarted = true;
    int selectedGirl = -1, selectedDrink = -1;

    // "12.50 X 4.00 = 50": the product in the general number format.
    static std::string CalculationText(float base, int multiplier, float product);

    void OnLadySelected(engine::GameObject* girl);
    void OnDrinkSelected(engine::GameObject* drink);
    void FinishGame();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine GirlFeedback(int picked);
    engine::Routine DrinkFeedback(int picked);
    engine::Routine ShowLabels(std::vector<engine::Ref<engine::GameObject>> items, int picked);
    engine::Routine PlayTextAnimation(float token);
    void OnTextAddAnimtion();
    void OnAddMultipleidAmount();
    engine::Routine OnScreenChange();
};

}  // namespace client::lumfest
