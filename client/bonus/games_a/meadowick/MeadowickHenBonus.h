#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/bonus/frame/LabelCountUp.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::meadowick {

// The hen-tap bonus: each tapped hen runs, turns grey and leaves an egg, rotten (nothing) or
// bronze, silver or gold with its share of the server's total by the egg's weight; the
// rooster laughs at rotten eggs and looks sad or shocked at good ones. The round closes on
// the frame after the last tap.
class GameManager : public engine::Behaviour {
  public:
    static inline engine::Ref<GameManager> instance;
    static constexpr int kKinds = 4;
    static constexpr float kPopupDelay = 4;

    std::array<const char*, kKinds> itemName{"Rotton", "Bronze", "Silver", "Gold"};
    std::array<float, kKinds> multiplierIndex{0.0f, 1.0f, 2.0f, 3.0f};
    std::vector<engine::Ref<engine::GameObject>> hens;
    engine::Ref<engine::SkeletonAnimation> rostorSkeletonAnimation;
    engine::Ref<engine::Text> txt_ChanceToShow, txt_ScoreToShow, tutorialText;
    engine::Ref<engine::GameObject> eggTemplate, eggParent;
    engine::Ref<BonusKit> bonusKit;

    float maxTokens = 2000;
    int maxChances = 3;
    std::vector<int> itemList;
    std::vector<float> dividedTokens;
    int henTapCount = 0;
    int showTapCounter = 0;
    bool isBonusOver = false;
    bool gameStarted = true;
    // The rooster's last reaction, for its animation.
    std::string roosterClip;

    void OnHenTap(engine::GameObject* hen);
    void FinishGame();
    void PlayRostorAnimation(const std::string& animName, bool isLoop);
    bool IsTapped(const engine::GameObject* hen) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine Egg(engine::Ref<engine::GameObject> hen, int index);
    engine::Routine RoosterReaction(float amount);

    std::vector<engine::Ref<engine::GameObject>> tapped_;
    LabelCountUp score_;
};

// A tap reaction for the creatures of the Meadowick slot's own scene.
class TapAndAnimate : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> animation;
    std::string idleAnimationName = "Idle";
    std::string tapAnimationName = "Tap";
    float timeToResetAnimation = 1;
    std::string tapSoundName = "CHICKEN_TAP";

    void OnCreatureTap();

  protected:
    void Awake() override;
};

}  // namespace client::meadowick
