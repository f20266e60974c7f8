#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameInterfaces.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::sandglyph {

inline constexpr const char* kSandglyphTemplate = "BonusGames/Sandglyph";

// One buried artefact: a tap digs it up and shows its piece of the total.
class ArtEffectScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> changingAnim;
    int gameTokens = 0;
    engine::Ref<engine::Button> collider;
    engine::Ref<engine::GameObject> spark, coinEffect, diggingAnimation;
    engine::Ref<engine::Text> artEffectValueText;

    // From the tap to the reveal, and to the touch pad taking taps again.
    static constexpr float kRevealAfter = 2.3f;
    static constexpr float kBlockedFor = 3.3f;

    void GameTokenClicked();

  private:
    engine::Routine StartDiggingAnimation();
};

// The score box's counter: up by one a frame to its target.
class ScoreCounter_AnimScript : public engine::Behaviour {
  public:
    float score = 0;
    engine::Ref<engine::Text> cashText;

    void GetTargetAndCountTo(float target);

  private:
    engine::Routine CountTo(float target);
};

// Places the artefacts and draws the order in which the six looks are revealed, once per
// bonus: enabling it again keeps the order it drew.
class ArtEffectPositionHandler : public ArtefactRevealInterface {
  public:
    static inline engine::Ref<ArtEffectPositionHandler> instance;
    static constexpr int kLooks = 6;

    std::vector<engine::Ref<engine::Transform>> artTransformsFirst;
    std::vector<engine::Ref<engine::GameObject>> artObjects;

    void AssignPositionToArtObj();
    void GetRandomNumber();

  protected:
    void Awake() override;
    void OnEnable() override;
};

// A revealed artefact's look: the next one of the drawn order, its reveal clip once, then
// its loop.
class SkeletonAnimationChange : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::vector<std::string> initialAnimationName, loopedAnimationName;
    float timeForAnimationChange = 1;

  protected:
    void OnEnable() override;

  private:
    engine::Routine ChangeAnimationState();
};

// The help panel, the division of the total and the closing transition.
class StartingAnimationHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<StartingAnimationHandler> instance;

    std::vector<float> devideTokenValueList;
    engine::Ref<engine::Animation> anim_Transition, anim_HelpPanel, anim_HeaderPanel;
    engine::Ref<BonusKit> bonusKit;

    void DevideValueGot();
    void HelpPanel();
    void GotItButtonClick();
    void HelpReverse();
    void OnBonusGameOverTransition();

  protected:
    void Awake() override { instance = this; }
    void Start() override;

  private:
    bool gotIt_ = false;
};

// The congratulation panel's collect: plays the panel out and leaves through the kit, once.
class CollectButtonHandling : public engine::Behaviour {
  public:
    bool isClick = false;
    engine::Ref<engine::SkeletonAnimation> congoObj, collectButton;
    engine::Ref<engine::Animation> anim_CongoPanel, anim_ScoreText;
    std::string congoPanelOut = "Congratulation_Out", collectButtonOut = "Collect_Out",
                scoreTextOut = "Anim_ScoreText_Out", anim_congoOut = "Anim_CongoPanel_Out";

    void OnTap();

  protected:
    void OnEnable() override { isClick = false; }

  private:
    engine::Routine Leave();
};

// The congratulation panel's amount: the win of the close answer, as it opens.
class CongratulationScore : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;

  protected:
    void OnEnable() override;
};

// The treasure room: a pick per chance, each digging up the next piece of the server's
// total; after the last the round closes and the congratulation panel shows the server's win.
class TreasureRoomGameManager : public engine::Behaviour {
  public:
    static inline engine::Ref<TreasureRoomGameManager> instance;

    static constexpr float kScoreAfter = 2;
    static constexpr float kCompleteAfter = 0.1f;
    static constexpr float kCongratulationAfter = 3.5f;

    float totalGameTokens = 0;
    std::vector<engine::Ref<engine::Image>> solveImagesList;
    std::string sprite_BlackPlough = "sandglyph_plough_used";
    std::vector<engine::Ref<ArtEffectScript>> artifactScriptList;
    engine::Ref<ScoreCounter_AnimScript> gameTokenText;
    engine::Ref<engine::Animation> anim_HeaderPanel;
    engine::Ref<engine::CanvasGroup> touchPad;
    int clickCounter = 0;
    float particularArtScore = 0;
    engine::Ref<engine::GameObject> obj_Congratulation;
    bool gameStarted = true;
    int winCounter = 0;
    engine::Ref<BonusKit> bonusKit;

    void ClickArteffect(int artifactId);
    void FinishGame();
    void BonusComplete();
    void StartIncrimentalText();
    void SparksEnable();
    void SparksDisable();
    // Whether a tap may still dig: the round takes picks and has some left.
    bool TakesPicks() const { return gameStarted && clickCounter > 0; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine CollectButtonHandling();
};

engine::GameObject* BuildSandglyphBonus();

}  // namespace client::sandglyph
