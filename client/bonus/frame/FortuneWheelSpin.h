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

// What the fortune wheels share: sector labels showing the server's rewards at random
// sectors among decoy values, one eased turn per spin onto the sector of the next reward,
// and the close once, through the kit. Each wheel sets its rewards up, stages its stops and
// shows its own congratulation panel.
class FortuneWheelSpin : public engine::Behaviour {
  public:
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
    engine::Ref<engine::Text> txt_FinalScore;
    engine::Ref<engine::GameObject> obj_Shimmer;
    engine::Ref<engine::GameObject> obj_WinningGlow;
    engine::Ref<engine::GameObject> coin_Particles;
    engine::Ref<engine::GameObject> anim_CongoPanel;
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
    // The sectors the labels can show: parts, or fewer labels.
    int Sectors() const;

  protected:
    // The congratulation panel is the wheel's own: the kit only closes, and registers the
    // finish force close. The panel follows the close answer by StartCONGO.
    void Awake() override;
    // The round's data is read when the game starts; a later enable sets the wheel up again.
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetUpWheel() = 0;
    virtual void RotateWheel() = 0;
    // The wheel's own look of its spin button, ready for a spin or not.
    virtual void SetSpinButton(bool ready) = 0;
    // The turn of spin `spin` (0-based) has ended on its sector.
    virtual void OnWheelStopped(int spin) = 0;
    // The glow half a second after a stop has been counted.
    virtual void OnGlow() { WinningGlowState(true); }
    // Two seconds after a stop that leaves a reward to spin for.
    virtual void OnNextSpinReady() { SetSpinButton(true); }
    // The last reward has been counted, before the coin shower and the close.
    virtual void OnLastRewardCounted() { SetSpinButton(false); }
    // Shortly after the close answer, txt_FinalScore showing the server's win.
    virtual void StartCONGO(double totalWin) = 0;

    // A round's start: the first spin next, nothing counted, the spin button ready. The kit,
    // or null when there is none to play the round with.
    BonusKit* BeginRound();
    // The round's rewards, a spin each: the kit divides them and the sectors show them. With
    // none the button stays off and the wheel takes no spin.
    void DealRewards(BonusKit& kit, const std::vector<double>& rewards);
    // Half a second after a stop: the stopped spin's piece counts into the score, then the
    // next spin, or after the last the coin shower and the close.
    void AddingScore();

    // Decoys, a random order of the sectors, the sector angles, the reward labels on the
    // first sectors of that order and decoys on the rest; spin i stops on sector RndmPos[i].
    void LayOutSectors();
    // Turns the wheel onto the sector of the next reward; false when every reward has had
    // its spin.
    bool TurnToNextReward();

    bool configured_ = false;

    static void Play(const char* sound);
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);
    static void Show(const engine::Ref<engine::GameObject>& go, bool shown);

  private:
    engine::Routine Rotation();
};

// One label per sector under the wheel, sector k at k * 360 / parts degrees clockwise of
// the top and turned with it, radius from the wheel's centre.
void AddWheelSectorLabels(FortuneWheelSpin& game, engine::GameObject* wheel, float radius);

}  // namespace client
