#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}  // namespace client

namespace client::brimvale {

// The wheel-spin bonus: one spin per chance, each stopping on the sector that holds the
// server's reward for it among decoy numbers. After the last spin the round closes on the
// server and the wheel's own congratulation banner shows the server's total; its collect
// button goes back through the kit.
class BrimvaleWheelSpin : public engine::Behaviour {
  public:
    static inline engine::Ref<BrimvaleWheelSpin> instance;

    // One label per sector; sector k sits k * 360 / parts degrees clockwise of the pointer.
    std::vector<engine::Ref<engine::Text>> ScoreTxt;
    engine::Ref<engine::GameObject> wheel;
    int fullCircles = 10;
    int parts = 15;
    float maxSpeed = 0.1f;
    float offset = 1;
    int dummyMaxPoints = 0;

    engine::Ref<engine::Button> spinBtn;
    engine::Ref<engine::Text> scoreDisp;
    engine::Ref<engine::Text> txt_NumberOfSpinRemain;
    engine::Ref<engine::Text> scoreAnim;
    engine::Ref<engine::GameObject> obj_Shimmer;
    engine::Ref<engine::GameObject> obj_WinningGlow;
    engine::Ref<engine::GameObject> coin_Particles;
    engine::Ref<engine::Text> txt_FinalScore;
    engine::Ref<engine::GameObject> anim_CongoPanel;
    engine::Ref<engine::GameObject> btn_RewardCollection;
    engine::Ref<BonusKit> bonusKit;

    float _startAngle = 0, _finalAngle = 0;
    std::vector<float> _sectorsAngles;
    float rotSpeed = 0;
    std::vector<float> Give_Reward;
    std::vector<int> RndmPos;
    std::vector<int> NextExpoNo;
    std::vector<float> UniqRNDDummy_No;
    int sessionCounter = 0;
    int spinCountRemain = 0;
    int cntr = 0;
    float tempbox = 0;
    bool isStopped = true;
    bool gameStarted = true;

    void OnClick_SpinButton();
    void CloseBonus();
    void WinningGlowState(bool isActive);

    // The wheel's z angle, degrees.
    float WheelAngle() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(const engine::RefRemap& remap) override;

  private:
    void AssigningWheelBonusConfriguration();
    void RotateWheel();
    engine::Routine Rotation();
    void AddingScore();
    void SetSpinButton(bool ready);
    engine::Routine BannerSequence();

    bool configured_ = false;
};

}  // namespace client::brimvale
