#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/bonus/frame/BonusRewardRecords.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::opulenza {

inline constexpr const char* kOpulenzaTemplate = "BonusGames/Opulenza";

// One reward slot of the wheel.
class RewardsLists : public engine::Behaviour {
  public:
    double rewardAmount = 0;
    engine::Ref<engine::Text> rewardText;

    void UpdateTextValue(double amount);
};

// One multiplier slot of the ring.
class MultiplayerScript : public engine::Behaviour {
  public:
    int multiplayerAmount = 0;
    engine::Ref<engine::Text> multiplayerText;
    engine::Ref<engine::GameObject> highlightedAreaObj;

    void UpdateTextValue(int amount);
};

// The turning wheel: its reward slots and the ring's multiplier slots, in slot order.
class WheelScript : public engine::Behaviour {
  public:
    static inline engine::Ref<WheelScript> instance;

    engine::Ref<engine::GameObject> multiplayerCircle;
    std::vector<engine::Ref<RewardsLists>> rewardsScriptsList;
    std::vector<engine::Ref<MultiplayerScript>> multiplayerScriptsList;

  protected:
    void Awake() override { instance = this; }
};

// The winning-slot highlight: a star running round its points and two glows taking turns.
class WheelHighLight : public engine::Behaviour {
  public:
    std::vector<float> angles;  // per slot, degrees
    std::vector<engine::Ref<engine::Image>> sprites;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::Transform> starEffect;

    static constexpr float kLapTime = 2;
    static constexpr float kGlowEvery = 1.5f;

  protected:
    void Start() override;

  private:
    void Glow();
};

class ShineEffectScript : public engine::Behaviour {
  public:
    static constexpr const char* kShineId = "uPz_Shine";

    float toX = 0;
    engine::Ref<engine::GameObject> shineObject, scaleObject;

    void KillShineEffect();

  protected:
    void Start() override;
};

class StarEffectFollow : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;

  protected:
    void LateUpdate() override;
};

// A tap target with press and release events; its release also ends the bonus through the
// game (never by reloading the slot's scene).
class DefaultButtonScript : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
  public:
    engine::Event<> onMouseDownEvents;
    engine::Event<> onMouseUpEvents;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

  protected:
    void Start() override;
};

// The wheel-and-ball bonus: the server's total is staged as a slot value times a multiplier
// on one slot pair, the animated spin ends on that pair, and the pop-up shows the total.
class FortuneBonusGameManager : public FortuneWheelGameInterface {
  public:
    static inline engine::Ref<FortuneBonusGameManager> instance;

    static constexpr int kSlots = 12;
    static constexpr float kPopupDelay = 4;
    static constexpr float kCountDelay = 0.5f;
    static constexpr float kCountTime = 2;

    bool isSpinRunning = false;
    double reward = 0;
    int multiplayer = 0;
    engine::Ref<engine::Text> mainRewardText, targetRewardText, winText;
    std::string gameTokenRewardsJsonData;
    WheelRewardsLists wheelRewardsLists;
    engine::Ref<engine::GameObject> winPanel;
    double targetTokens = 0;
    engine::Ref<engine::GameObject> highLightObj;
    engine::Ref<engine::GameObject> coinParticle;
    engine::Ref<engine::Transform> multiplierBar;
    engine::Ref<engine::Text> scoreText, multiplierText;
    engine::Ref<engine::SkeletonAnimation> girlAnimation;
    engine::Ref<engine::GameObject> timerObject;
    bool gameStarted = true;
    float token = 0;
    int _finalMultiplayer = 1;
    engine::Ref<BonusKit> bonusKit;

    // A multiplier in 2 ... 9 that leaves no float remainder, tried in a random order that
    // never reaches the last candidate drawn; 1 when none is found.
    static int GetMultiplier(float rewardRealValue);
    // A slot amount abbreviated to B, M or K, two decimals, ".00" dropped.
    static std::string SlotText(double amount);

    void AssignValuesInLists(int);
    void StartSpin();
    void GameFinish() override;
    void CollectGameToken();
    // The collect of the pop-up's tap target: the pop-up's own collect, once.
    void Reset();
    void MultiplierBarAnimation();
    void UpdateWinText(float count);
    void AssignWinText();
    void ShowWinPanel();

    // The total the pair was staged from.
    double total() const { return total_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    double total_ = 0;
};

engine::GameObject* BuildOpulenzaBonus();

}  // namespace client::opulenza
