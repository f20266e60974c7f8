#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/records/keno/KenoRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace client {

// One cell of the extra-ball grid, or one of its three drawn-ball slots.
class ExtraBallNumber : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _textObj;
    engine::Ref<engine::Image> _numberImgObj;        // overlay that fades a sprite in; optional
    engine::Ref<engine::Image> _numberImgObjParent;  // base image
    engine::Ref<engine::GameObject> _fireBallObj;    // a slot's fireball art
    engine::Ref<engine::GameObject> _fireEffect;     // a slot's fire; optional
    float _colorChangeSpeed = 8;
    float inOutScaleSpeed = 4;
    engine::AnimationCurve scaleCurve{{{0, 1}, {0.5f, 1.2f}, {1, 1}}};

    int Number() const { return number_; }
    bool NumberSelected() const { return numberSelected_; }
    void SetNumberSelected(bool v) { numberSelected_ = v; }
    engine::Text* txt_Number() const { return _textObj.get(); }
    engine::Image* numberImg() const { return _numberImgObj.get(); }
    engine::GameObject* fireBall() const { return _fireBallObj.get(); }
    engine::GameObject* FireEffect() const { return _fireEffect.get(); }

    void SetData(int number);
    void SetTextValue(int value);
    void TapOnButton();
    void ChangeUI(const std::string& sprite, engine::Color colour);
    void ColorChangeWithAlpha() { StartRoutine(PlayColorChangeWithAlpha()); }
    void OnBallScaleInOutAnimation(engine::GameObject* target);
    void ResetExtraBall(const std::string& sprite);
    void SetFireBallActive(engine::GameObject* marker);
    // The slot's look when its number hits.
    void OnMatchNumber(bool win, const std::string& matchSprite);

  private:
    engine::Routine PlayColorChangeWithAlpha();
    engine::Routine PlayOnBallScaleInOutAnimation(engine::Ref<engine::GameObject> target);

    int number_ = 0;
    bool numberSelected_ = false;
};

// The extra-ball screen's typed notice line.
class ExtraBallNoticeDisplay : public engine::Behaviour {
  public:
    static inline engine::Ref<ExtraBallNoticeDisplay> instance;

    engine::Ref<engine::CanvasGroup> noticeDisplay;
    engine::Ref<engine::Text> txt_NoticeDisplay;
    // What the notice opens with; the panel sets it from the picks asked for.
    std::string openingText = "SELECT 3 SPOTS";

    void ShowTextPanel();
    void HideTextPanel();
    void OnSpotSelection(const std::string& text) { Type(text); }
    void Type(const std::string& text);

  protected:
    void Awake() override;
    void OnEnable() override;
};

// The extra-ball game: a small grid sized by the feature's set-up, on which the player picks
// the asked number of spots for a free extra draw; a win goes into the balance of the
// currency of play and is counted up in the bonus kit's win pop-up.
class ExtraBallGridNumberPanel : public engine::Behaviour {
  public:
    static inline engine::Ref<ExtraBallGridNumberPanel> instance;

    engine::Ref<engine::GameObject> ExtraBallFeaturesCanvas;
    engine::Ref<engine::GameObject> extraBallGridNumberPanel;
    engine::Ref<engine::GameObject> congratulationPopup;
    engine::Ref<engine::GameObject> consolationPopup;
    engine::Ref<engine::GameObject> panelKickoutWarning;
    engine::Ref<engine::GameObject> gridContainer;
    engine::Ref<engine::GameObject> cellTemplate;
    int gridRowCount = 2;
    int gridColumnCount = 5;
    engine::Ref<engine::GameObject> gridExtraball;
    engine::Ref<engine::GameObject> randomBallContainer;
    engine::Ref<engine::Button> btnPlay;
    std::string spriteNormalButton = "extra_ball_normal";
    std::string spriteNumberSelection = "extra_ball_selected";
    std::string spriteWithdrawnMatchNumber = "extra_ball_match";
    std::string spriteRandomSelectableIcon = "extra_ball_miss";
    std::string fireBallInItSprite = "extra_slot_empty";
    std::string fireBallExistSprite = "extra_slot_ball";
    std::vector<engine::Ref<ExtraBallNumber>> extraBallNumberList;
    int spotSelectionLimit = 0;
    bool isButtonSelectionAllowed = true;
    std::optional<KenoSpotsDrawnModule::Feature> feature;
    std::string gameFeaturePlaySessionId;
    bool ExtraBallTriggerAPIRes = false;
    int selectedNumber = 3;

    static constexpr int kSlots = 3;

    void OnExtraBallTriggerAPICall();
    void OpenExtraBallGame() { StartRoutine(OpenExtraFeatureCanvas()); }
    void SelectNumberManually(int number);
    void SelectNumber(int number);
    std::vector<int32_t> GetListOfSelectedNumbers();
    void On_BtnExtraBallPlayClicked();
    void FinalResponesForExtraKenoPlay() { StartRoutine(ExtraBallFeaturesActive()); }
    void CollectGameToken();
    void UpdateSessionExpiryTime(double ms);
    void CloseKickoutWarningPopup();
    ExtraBallNumber* GetKenoNumber(int number) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine OpenExtraFeatureCanvas();
    engine::Routine ExtraBallFeaturesActive();
    engine::Routine ExtraBallFinalResult(std::vector<int32_t> drawn, std::vector<int32_t> matched,
                                         double win);
    void GenerateKenoGrid(int total);
    void ResetExtraBallScreen();
    void OnDisplayNotice(const std::string& text);
    ExtraBallNumber* Slot(int i) const;
    int SelectedCount() const;
    void ShadePlayButton();
    void ShowKickoutWarning();
};

}  // namespace client
