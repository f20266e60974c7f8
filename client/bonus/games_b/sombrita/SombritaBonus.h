#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animation;
class Rigidbody;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::sombrita {

inline constexpr const char* kSombritaTemplate = "BonusGames/Sombrita";
// The pinata's world unit in pixels: forces, jumps and gravity are in units.
inline constexpr float kUnit = 50;
// The piece that stays on the rope and cracks instead of flying off.
inline constexpr const char* kMainBody = "5";

class PoolManager;
class ScoreManager;

// Hides a pooled effect a moment after it is shown.
class AutoParticleClose : public engine::Behaviour {
  protected:
    void OnEnable() override;
};

// The pinata: counts the hits, breaks apart once they are used and hands the finish to the
// score keeper.
class PinnataBonusManager : public engine::Behaviour {
  public:
    static inline engine::Ref<PinnataBonusManager> instance;

    int counter = 0;
    engine::Ref<engine::GameObject> obj_Pinnata;
    bool isGamestarted = false;
    engine::Ref<engine::GameObject> pinnataToy;
    std::vector<std::string> crackAnimName;
    engine::Ref<engine::GameObject> areaEffector;
    engine::Ref<engine::GameObject> obj_Blast;
    engine::Ref<engine::Animation> anim_HelpText;
    engine::Ref<engine::GameObject> particleParent;
    engine::Ref<engine::GameObject> rope, hook, hookBase;
    bool isBonusOver = false;
    engine::Ref<ScoreManager> scoreManager;
    std::vector<engine::Ref<engine::Rigidbody2D>> pinnataBodyParts;
    int childCount = 0;

    // Hits the scene can show: one crack animation each.
    int SceneHolds() const { return int(crackAnimName.size()); }
    void BlastEffect(float time);
    void AnimHelpTextEnable();
    void GameStartDelay() { isGamestarted = true; }
    void OnLetsPlayButtonClick() {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

// One tappable piece of the pinata.
class PinnataHitManager : public engine::Behaviour, public engine::IPointerDownHandler {
  public:
    static inline engine::Ref<PinnataHitManager> instance;

    engine::Ref<PinnataBonusManager> pinnataBonusManager;
    engine::Ref<PoolManager> poolManager;
    engine::Ref<ScoreManager> scoreManager;
    engine::Ref<engine::Rigidbody2D> rb;
    std::vector<engine::Ref<engine::Rigidbody2D>> dependentBody;
    engine::Ref<engine::Animation> pinnataCrackAnim;
    float xForce = 0, yForce = 0;
    engine::Ref<engine::GameObject> effect, coinEffect;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void HitOnPinnata(engine::Vec3 tapPoint);

  protected:
    void Awake() override { instance = this; }
    void Start() override;
};

// The swing: a tap that lands on a body pushes the pinata away from the finger.
class PinnataTap : public engine::Behaviour {
  public:
    bool isAttracting = false, isHit = false, helpComes = false;
    float followSpeed = 10;
    float hitForce = 3;
    engine::Vec3 touchPosition;
    engine::Ref<engine::Rigidbody> rb;

    void Attract(engine::Vec3 target);

  protected:
    void Update() override;
    void LateUpdate() override;
};

// One spark and one coin effect per hit, made before the first.
class PoolManager : public engine::Behaviour {
  public:
    static inline engine::Ref<PoolManager> instance;

    engine::Ref<engine::GameObject> particleEffect, coinParticles;
    std::vector<engine::Ref<engine::GameObject>> effects, coinEffects;
    engine::Ref<engine::GameObject> particleParent;
    engine::Ref<ScoreManager> scoreManager;
    engine::Ref<PinnataBonusManager> pinnataBonusManager;

    engine::GameObject* PoolSparkEffect(int hit) const;
    engine::GameObject* PoolCoinEffect(int hit) const;

  protected:
    void Awake() override { instance = this; }
    void Start() override;
};

// The hits' amounts, the running score and the finish.
class ScoreManager : public engine::Behaviour {
  public:
    static inline engine::Ref<ScoreManager> instance;

    float pinnataScore = 0;
    engine::Ref<engine::Text> txtFlyingScore, txtScore, txt_HitRemain;
    std::vector<float> giveReward;
    int selectedTouchCount = 0;
    int hitCount = 0;
    engine::Ref<engine::GameObject> obj_winPopUp;
    bool gameStarted = true;
    engine::Ref<BonusKit> bonusKit;
    engine::Ref<PinnataBonusManager> pinnataBonusManager;

    // The kit's chances, bounded by the scene's crack animations; read once.
    int ReadChances();
    void ScoreDevide();
    void AnimScore(float value);
    void ScoreDisplayDelay();
    void FinishGame();
    void OnBonusGameOver() { FinishGame(); }
    void OpenFinishPopUp();
    void CollectGameToken();
    void ShowChances();

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool read_ = false;
};

engine::GameObject* BuildSombritaBonus();

}  // namespace client::sombrita
