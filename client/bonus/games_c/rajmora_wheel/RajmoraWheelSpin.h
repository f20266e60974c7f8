#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/FortuneWheelSpin.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace client::rajmora_wheel {

// The Rajmora slot's fortune wheel: one spin per server reward (every feature option's
// tokens), each stopping on the sector that shows it among decoy values. After the last
// reward the round closes on the server and the congratulation panel shows the server's
// total win; the scene's collect button goes back through the kit.
class RajmoraWheelSpin : public FortuneWheelSpin {
  public:
    static inline engine::Ref<RajmoraWheelSpin> instance;

    // 0 ready, 2 disabled.
    std::vector<std::string> spinBtnSprites;
    engine::Ref<engine::ParticleSystem> magicalWave, fireParticles;
    engine::Ref<engine::SkeletonAnimation> banner;
    engine::Ref<engine::SkeletonAnimation> btn_RewardCollection;
    engine::Ref<engine::Animation> winningGlow;
    std::string bannerIn = "Banner In", bannerLoop = "Banner Loop";
    std::string collectButtonIn = "Collect In", collectButtonLoop = "Collect Loop";
    std::string anim_finalScore = "Anim_FinalScore";

    // The most rewards the wheel plays: one per sector.
    static constexpr int kMaxRewards = 15;

  protected:
    void Awake() override;
    void Start() override;
    void SetUpWheel() override;
    void RotateWheel() override;
    void SetSpinButton(bool ready) override;
    void OnWheelStopped(int spin) override;
    void OnGlow() override;
    void OnNextSpinReady() override;
    void OnLastRewardCounted() override;

  private:
    void StartCONGO(double totalWin) override;
    engine::Routine PanelSequence();
};

// The pointer: a ting each time a peg between two sectors passes it.
class ArrowStriker : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> wheel;
    int parts = 15;

  protected:
    void Update() override;

  private:
    int lastPeg_ = 0;
};

}  // namespace client::rajmora_wheel
