#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/account/TutorialFlags.h"
#include "client/lobby/RectTransformExtensions.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace client {

// One coach mark: the control it spotlights and how the mask, arrow, speech box and
// buttons sit around it.
struct LobbyTutorialData {
    std::string id;
    std::string tutorialDescription;
    // The reduced client's text, when it has one of its own.
    std::string tutorialDescription2;
    engine::Ref<engine::RectTransform> tPosRect;
    bool useRoundRect = false;
    engine::Vec3 offset;
    engine::Vec2 maskSize;
    float delay = 0;
    engine::Vec3 arrowOffset;
    engine::Vec3 scaleMultiplier{1, 1, 0};
    float zRotation = 0;
    engine::Vec3 sBoxOffset;
    PivotPresets speechBoxPivot = PivotPresets::MiddleLeft;
    AnchorPresets speechPointerAnchor = AnchorPresets::MiddleLeft;
    AnchorPresets nextAnchore = AnchorPresets::BottomRight;
    PivotPresets nextPivot = PivotPresets::MiddleCenter;
    AnchorPresets skipAnchore = AnchorPresets::BottomLeft;
    PivotPresets skipPivot = PivotPresets::MiddleCenter;
};

// The lobby's first-visit coach marks. Whether they are still to show is a flag in the
// store under the tutorial's id; every id seen is listed under "tKeyList" so replay and
// logout can reach the flags.
class TutorialManager : public engine::Behaviour, public TutorialFlags {
  public:
    static inline engine::Event<const std::string&> onTutorialChange;

    std::string tutorialId = "lobbyTutorial";
    std::vector<LobbyTutorialData> tutorialData;
    int tutorialIndex = 0;
    engine::Ref<engine::Image> maskCircleImageRect, maskRoundImageRect;
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::RectTransform> arrowRect;
    engine::Ref<engine::RectTransform> speechBoxObjRect, speechPointerImage;
    engine::Ref<engine::CanvasGroup> speechBoxGroup, tutorialGroup;
    engine::Ref<engine::Text> descriptionText, nextLabel;
    engine::Ref<engine::RectTransform> nextButton, skipButton;
    engine::Ref<engine::Button> gotItButton;
    float tutorialScale = 1;
    float ratio = 0;

    bool HasTutorial();
    void SetHasTutorial(bool value);

    void SetTutorialReferences(const std::string& id, engine::RectTransform* target);
    void OnGotItButtonClick();
    void OnSkipButtonClick();
    void DisableTutorial();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void InitTutorial();
    // Lays out the first step from `index` whose control is shown; none left ends it.
    void ShowStep(int index);
    engine::Routine SetTutorial(int index);
    bool skipped_ = false;
};

// Starts the tutorial shortly after its canvas is shown, when it is still to show.
class ActivateTutorialInGameplay : public engine::Behaviour {
  public:
    engine::Ref<TutorialManager> tutorial;

  protected:
    void OnEnable() override;
};

}  // namespace client
