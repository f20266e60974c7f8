#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusRewardRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {
class Animation;
class Image;
class Material;
class Text;
}  // namespace engine

namespace client::quillon {

// A prize's flight from the opened door to its price tag: a trail that travels, then the
// collect burst at the tag, then the caller's callback, once.
class RewardFeedBackAnimation : public engine::Behaviour {
  public:
    float speed = 1;  // flight progress a second
    engine::AnimationCurve curveX, curveY, speedCurve;
    engine::Ref<engine::GameObject> rewardTrail, rewardCollectEffect;

    void OnRewardMoveAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition,
                               std::function<void()> stageComplate);

  private:
    engine::Routine Flight(engine::Vec3 start, engine::Vec3 end, std::function<void()> done);
};

// Scales an item by a curve over its progress, from the scale it had.
class FeedBackBounceAnimation : public engine::Behaviour {
  public:
    engine::AnimationCurve animCurve;
    float speed = 2;  // progress a second

    void PlayFeedBackAnimation(engine::Transform* item);

  private:
    engine::Routine PlayBounceAnimation(engine::Ref<engine::Transform> item);
};

// One tag of the price list: its reward, its price and the collected mark that wipes away.
class PriceTagItem : public engine::Behaviour {
  public:
    RewardId rewardId = RewardId::Zombie;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Transform> rewardSprite;
    // The mark's own material; its "_Arc1" is the visible arc in degrees.
    std::shared_ptr<engine::Material> angleMAT;

    void setPrice(float price);
    void OnRewardCollected();
};

// The reveal text above a door: shown with its clip, hidden 1.5 s later.
class TextAnimationController : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Animation> anim;
    std::string animationClipName = "Anim_RevealText";

    void PlayAnimation();
    void OnDeactive();

  protected:
    void Start() override;
};

class StageTextAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::Animation> anim;
    std::string clip = "Anim_StageText";
    engine::Ref<engine::Text> text;

    void PlayStageTextAnimation(int count);
};

// The red screen of a zombie, for 2 s.
class UIRedImageAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::Animation> anim;
    std::string animClip = "Anim_RedScreen";
    engine::Ref<engine::Image> redImage;

    void PlayRedScreen();
    void OnDisableRedImage();

  protected:
    void Start() override;
};

// The set's lamps: all on, then a random one blinks one to three times, over and over.
class LightBlinkAnimation : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> lamp;

    void LightOn();
    void StartRendomeBlinkAnimation();

  protected:
    void Start() override { StartRendomeBlinkAnimation(); }

  private:
    engine::Routine Blink();
};

}  // namespace client::quillon
