#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/FortuneWheelSpin.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace client::brimvale {

// The wheel-spin bonus: one spin per chance, each stopping on the sector that holds the
// server's reward for it among decoy numbers. After the last spin the round closes on the
// server and the wheel's own congratulation banner shows the server's total; its collect
// button goes back through the kit.
class BrimvaleWheelSpin : public FortuneWheelSpin {
  public:
    static inline engine::Ref<BrimvaleWheelSpin> instance;

    engine::Ref<engine::GameObject> btn_RewardCollection;

  protected:
    void Awake() override;
    void Start() override;
    void SetUpWheel() override { AssigningWheelBonusConfriguration(); }
    void RotateWheel() override;
    void SetSpinButton(bool ready) override;
    void OnWheelStopped(int spin) override;
    void StartCONGO(double totalWin) override;

  private:
    void AssigningWheelBonusConfriguration();
    engine::Routine BannerSequence();
};

}  // namespace client::brimvale
