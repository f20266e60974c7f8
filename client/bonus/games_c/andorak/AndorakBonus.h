#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/bonus/frame/ButtonScript.h"
#include "engine/GameObject.h"
#include "engine/Json.h"

namespace engine {
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::andorak {

inline constexpr const char* kAndorakTemplate = "BonusGames/Andorak";
// The wall's world unit in pixels.
inline constexpr float kUnit = 100;
inline constexpr int kKinds = 4;
// Reveals of one kind that win.
inline constexpr int kToWin = 3;

// The scene's JSON: an initial kind per stone (the amounts are not read).
struct RewardsLists {
    std::vector<int32_t> gameTokenRewardsList;
    std::vector<int32_t> gameStoneArtefectIdList;
};
CASINO_RECORD(RewardsLists, gameTokenRewardsList, gameStoneArtefectIdList)

// One kind of artefact behind the stones.
struct ArtefactClass {
    int artefectId = 0;
    std::string name, description;
    std::string arteffectImage;  // sprite shown in an opened stone
    engine::Ref<engine::GameObject> particleObject;
    float gameTokenReward = 0;
};

// The kind a feature option's code names: the first of '1', '2', '3', '4' found in it, in
// that order ("21" is kind 0); none gives kind 0.
int KindOfCode(const std::string& code);
// What each kind is worth for the total t: 60, 70, 80 and 130 hundredths of t, the winning
// kind exactly t.
std::vector<float> ArtefactValues(float total, int winningKind);

// A stone's button: the touch-pad button that dims an opened stone.
class SpriteButton : public ButtonScript {
  protected:
    void ShowReleasedSprite() override;
};

// This game's fader, on each counter under the wall and on the instruction panel.
class FadeInFadeOut : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> pointText;
    engine::Ref<engine::Image> spriteRenderer;
    engine::Ref<engine::Image> bottomObject;
    bool isTapped = false;

    void FadeOutOnStart();
    void FadeInOutTextMesh(bool status);
    void FadeInOutSprite(bool status);
    void IsTapped() { isTapped = true; }

  protected:
    void Start() override;

  private:
    engine::Routine FadeTextMesh(bool fadeAway);
    engine::Routine FadeSpriteRenderer(bool fadeAway);
};

class StoneScript : public engine::Behaviour {
  public:
    bool isClicked = false;
    engine::Ref<engine::GameObject> spriteOnject;  // shows the artefact, with its animator
    int artefactClass = 0;                         // the kind it holds, then reveals

    void ClickObjectInteraction();
    void DisableButtonClick();
    void HighLightObject(const std::string& glowSprite);

  protected:
    void Start() override;

  private:
    void ScheduleVibrate();
    void DelaySpriteAssign();
};

// The pop-up's artefact: the winning kind's picture.
class WinPopupScript : public engine::Behaviour {
  public:
    static inline engine::Ref<WinPopupScript> instance;

    engine::Ref<engine::Image> winArtifectSprite;
    std::vector<std::string> artifectImageList;

    void AssignWinArtiffect(int artefectId);

  protected:
    void Awake() override { instance = this; }
    void OnEnable() override;
};

// The pop-up's amount.
class ScoreCounter_AnimScript : public engine::Behaviour {
  public:
    float score = 0;
    engine::Ref<engine::Text> cashText;

    void GetTargetAndCountTo(double target);
};

// The stones bonus: each tap reveals the next kind of a shuffled sequence that holds the
// server's kind once more than the others, so the server's kind is the one to reach three.
class AKGameManager : public engine::Behaviour {
  public:
    static inline engine::Ref<AKGameManager> instance;

    std::vector<std::string> winartifectSpriteList;  // the glowing look of each kind
    std::vector<int> artefectList;
    std::vector<int> winArtefectList;  // the reveal sequence, from the scene
    engine::Ref<engine::Text> winText;
    engine::Ref<ScoreCounter_AnimScript> winPopupWinText;
    engine::Ref<engine::SkeletonAnimation> gameCharecter, bucketObject, pullyObject;
    engine::Ref<engine::GameObject> bucketRays, winPopup, iconBottomPanel, bottomPanelText,
        sunRaysWinPanel;
    engine::Ref<engine::GameObject> coinShowerTemplate, plusOneTemplate, scoreTextTemplate;
    engine::Ref<engine::Image> winArtefect;
    std::vector<ArtefactClass> artefactClass;
    std::vector<engine::Ref<FadeInFadeOut>> bottomLineObjectsList;
    std::vector<engine::Ref<StoneScript>> stoneButtonList;
    std::vector<int> rewardCompareList = std::vector<int>(kKinds, 0);
    std::string gameTokenRewardsJsonData;
    RewardsLists rewardsLists;
    float gameTokens = 0;
    engine::Ref<FadeInFadeOut> bottomPanelFadeInOutScript;
    engine::Ref<BonusKit> bonusKit;
    int finalWinArtifectId = 0;
    bool gameStarted = true;
    int winCounter = 0;
    std::vector<float> artifectValueList;

    // The kind of the next reveal, or -1 past the end of the sequence.
    int AssignArtifectValueRuntime();
    void GlowArteffect(int artefectId);
    void CalculateWinAmount(int artefectId);
    void FinishGame();
    void CloseAutoWinPopup();
    void CloseGame();
    void DisableTouch();
    void LateEnableTouch();
    // Where the kind's counter under the wall is.
    engine::Vec3 CounterPosition(int artefectId) const;
    void ShowCount(int artefectId);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FindFinalWinArtifectValueFromRes();
    void AssignValuesInArtefectClasses();
    void SuffleList();
    void CaclulateArtifectValues();
    void ChnageAnimation(const std::string& name, bool loop);
    void BottomPanelTextAnimate();
    void HighLight();
    void WinIdeleAnimation();
    void ClickHighlightEffect(int artefectId);
    // Input back on, if this game switched it off.
    void RestoreInput();
    bool inputSwitchedOff_ = false;
    bool instructionFaded_ = false;
};

void RegisterAndorakBonus();
engine::GameObject* BuildAndorakBonus();

}  // namespace client::andorak
