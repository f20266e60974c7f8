#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {
class Animation;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace client::grovelin {

enum class BoxItemID;

// What came out of a box: its kind, the stars that bring it, its full size and the marker
// of its end pose beside the panda.
class BoxItem : public engine::Behaviour {
  public:
    BoxItemID currentId{};
    int itemStarValue = 1;
    engine::Vec3 itemScale = engine::Vec3::One();
    engine::Ref<engine::Transform> outScale;
    engine::Ref<engine::Image> itemSprite;
    std::string feedbackLine;

    // The item's own animation, then the callback; a sprite item has none and calls back
    // at once.
    void OnItemAnimationPlay(const std::function<void()>& currentAction);
};

// The item's way out of the opened box to its end pose; the panda reacts once it is there.
class ItemAnimation : public engine::Behaviour {
  public:
    engine::Ref<BoxItem> currentItem;
    engine::Vec3 startItemScale = engine::Vec3::One();
    float scaleSpeed = 2;  // progress a second
    engine::Ref<engine::Transform> startPosition;
    engine::Vec3 endPosition, endScale = engine::Vec3::One();
    float endRotation = 0;  // degrees about the screen axis
    float pandaDelay = 6;

    void OnItemBoxOutAnimation(BoxItem* mainItem, engine::Transform* newStartPosition);
    void OnMoveAnimationToPanda();

  private:
    engine::Routine MoveToPanda();
};

// One star of the feedback row: its look and the burst it plays when shown and on arrival.
class StarClone : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::ParticleSystem> inPs;

    void OnPsPlay();
};

// The stage's stars: they grow in a row, then fly one by one to the star counter.
class StarFeedBackAnimation : public engine::Behaviour {
  public:
    float setXOffset = 0, setYOffset = 0;
    float starSpacing = 0.025f;  // the row spreads n / starSpacing either side
    std::vector<engine::Ref<StarClone>> starObject;
    engine::Ref<engine::Transform> endPosition;
    engine::Ref<StarClone> starTemplate;
    engine::AnimationCurve scaleCurve, moveXCurve, moveYCurve, speedCurve;
    float scaleInSpeed = 4;
    float starMoveSpeed = 1.25f;
    float starSpeed = 0.5f;  // seconds between departures
    // Called with 1 for each star that arrives.
    std::function<void(int)> onStarArrived;

    void PlayStarAnimation(int StarCount);
    void StarReset();
    // Star i's local x in a row of n.
    float RowX(int i, int n) const;

  private:
    engine::Routine Stars(int count);
    engine::Routine Flight(engine::Ref<StarClone> clone);
    engine::Routine PulseCounter();
};

// The panda's speech bubble.
class PandaFeedBackText : public engine::Behaviour {
  public:
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Text> text;
    std::string animationName = "Anim_FeedBack";

    void SetText(const std::string& line);
    void PlayAnimation();
};

// Types a label's text out, a character at a time.
class TextInstructionAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> textMesh;
    float textSpeed = 0.03f;  // seconds a character

    void OnPlayText(const std::string& text, engine::Text* label);

  private:
    engine::Routine Reveal(engine::Ref<engine::Text> label);
};

}  // namespace client::grovelin
