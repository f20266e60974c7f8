#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusRewardRecords.h"
#include "client/bonus/games_a/grovelin/GrovelinAnimations.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::grovelin {

enum class BoxItemID {
    Grass = 0,
    Hat,
    Umbrella,
    Cannon,
    Flute,
    Leaf,
    Salad,
    Juice,
    WaterBottle,
    None
};
const char* BoxItemName(BoxItemID id);

// One stage's story: what the panda's trouble is and the item each star count brings.
struct Stage {
    std::string stageInstruction;
    // The item for 1, 2 and 3 stars, and what the panda says about it.
    std::array<BoxItemID, 3> items{};
    std::array<std::string, 3> feedbackLines;
};

// The box bonus in three stages: the panda is in trouble, the player opens a box, the item
// the stage's star count calls for flies to the panda, and 1 to 3 stars fly to the counter.
// The star plan is drawn at the start; which box is opened changes nothing.
class GamePlayManager : public engine::Behaviour {
  public:
    static inline engine::Ref<GamePlayManager> instance;
    static constexpr int kStages = 3;
    static constexpr float kPopupDelay = 1.5f;

    std::array<Stage, kStages> stages;
    std::vector<engine::Ref<engine::GameObject>> boxes;
    engine::Ref<engine::SkeletonAnimation> panda;
    PandaAnimationData animationData;
    engine::Ref<engine::Text> stageText, starText, starValuePlateText, instructionText, stageBanner;
    engine::Ref<ItemAnimation> itemAnimation;
    engine::Ref<PandaFeedBackText> FeedBackText;
    engine::Ref<StarFeedBackAnimation> starFeedBackAnimation;
    engine::Ref<TextInstructionAnimation> instructionAnimation;
    // The item template and the marker of its end pose beside the panda.
    engine::Ref<engine::GameObject> itemTemplate;
    engine::Ref<engine::Transform> itemEndPose;
    engine::Ref<BonusKit> bonusKit;

    std::vector<int> stars;
    int totalStar = 0;
    float totalToken = 0;
    int currentStage = 0;
    int star = 0;
    bool isTapPossible = true;
    bool gameStarted = true;
    std::string currentPandaAnim;

    // totalStar (3 to 9) over the three stages, 1 to 3 each.
    static std::vector<int> DivideTokenAmount(int totalStar);
    static BoxItemID ItemFor(const Stage& stage, int stars);
    std::string PandaClip(BoxItemID id) const;

    void OnBoxSelected(engine::GameObject* box);
    // The item has arrived: the panda reacts to it.
    void PlayPandaAnimation(bool loop);
    // Adds to the star counter.
    void SetStarText(int stars);
    void FinishGame();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine Reveal(engine::Ref<engine::GameObject> box);
    engine::Routine SetStageInstruction();
    void StageBanner();
    void SetPandaOnStageChange(int stage);

    engine::Ref<engine::GameObject> currentSelectedItem_;
    bool itemArrived_ = false;
};

}  // namespace client::grovelin
