#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class Button;
class Image;
class ParticleSystem;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}  // namespace client

namespace client::rajmora_wheel {

// The Rajmora slot's fortune wheel: one spin per server reward (every feature option's
// tokens), each stopping on the sector that shows it among decoy values. After the last
// reward the round closes on the server and the congratulation panel shows the server's
// total win; the scene's collect button goes back through the kit.
class RajmoraWheelSpin : public engine::Behaviour {
  public:
    static inline engine::Ref<RajmoraWheelSpin> instance;

    // One label per sector, in sector order: sector k comes under the pointer when the wheel
    // stands at 24 k degrees (15 sectors).
    std::vector<engine::Ref<engine::Text>> ScoreTxt;
    engine::Ref<engine::GameObject> wheel;
    int fullCircles = 10;
    int parts = 15;
    float maxSpeed = 0.1f;
    float offset = 1;
    int dummyMaxPoints = 0;

    engine::Ref<engine::Button> spinBtn;
    // 0 ready, 2 disabled.
    std::vector<std::string> spinBtnSprites;
    engine::Ref<engine::Text> scoreDisp;
    engine::Ref<engine::GameObject> obj_Shimmer;
    engine::Ref<engine::Text> scoreAnim;
    engine::Ref<engine::ParticleSystem> magicalWave, fireParticles;
    engine::Ref<engine::Text> txt_FinalScore;
    engine::Ref<engine::SkeletonAnimation> banner;
    engine::Ref<engine::SkeletonAnimation> btn_RewardCollection;
    engine::Ref<engine::GameObject> anim_CongoPanel;
    engine::Ref<engine::GameObject> obj_WinningGlow;
    engine::Ref<engine::Animation> winningGlow;
    engine::Ref<engine::GameObject> coin_Particles;
    engine::Ref<engine::Text> txt_NumberOfSpinRemain;
    std::string bannerIn = "Banner In", bannerLoop = "Banner Loop";
    std::string collectButtonIn = "Collect In", collectButtonLoop = "Collect Loop";
    std::string anim_finalScore = "Anim_FinalScore";
    engine::Ref<BonusKit> bonusKit;

    std::vector<float> Give_Reward;
    std::vector<int> RndmPos;
    std::vector<int> NextExpoNo;
    std::vector<float> UniqRNDDummy_No;
    std::vector<float> _sectorsAngles;
    float _startAngle = 0, _finalAngle = 0;
    float rotSpeed = 0;
    int cntr = 0;
    int sessionCounter = 0;
    int spinCountRemain = 0;
    float tempbox = 0;
    bool isStopped = true;
    bool gameStarted = true;

    // The most rewards the wheel plays: one per sector.
    static constexpr int kMaxRewards = 15;

    void OnClick_SpinButton();
    void WinningGlowState(bool isActive);
    void CloseBonus();
    float WheelAngle() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(const engine::RefRemap& remap) override;

  private:
    void SetUpWheel();
    void RotateWheel();
    engine::Routine RotationInitiated();
    void AddingScore();
    void SetSpinButton(bool ready);
    void StartCONGO(double totalWin);
    engine::Routine PanelSequence();

    bool configured_ = false;
};

// The pointer: a ting each time a peg between two sectors passes it.
class ArrowStriker : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> wheel;
    int parts = 15;

  protected:
    void Update() override;
    void OnRemap(const engine::RefRemap& remap) override;

  private:
    int lastPeg_ = 0;
};

}  // namespace client::rajmora_wheel
