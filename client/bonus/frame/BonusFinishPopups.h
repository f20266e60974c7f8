#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"

namespace engine {
class CanvasGroup;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace client {

// The force close a bonus game registers when its finish opens: back to the base game
// without a reward after the loader's autoBackToBaseAfterTime. A scene without a loader
// has nothing to register.
void RegisterFinishForceClose();
// Every finish screen reports itself as it opens: the amount it shows and its own name in
// lower case ("win", "congratulation", "consolation", "timeup", "game_over").
void ReportBonusFinish(double amount, std::string_view panel);
// The loader's autoBackToBaseAfterTime, or its default when the scene has no such loader.
float AutoBackToBaseAfterTime();

// What both finish pop-ups share: the total counts up, the collect button appears, and
// collecting plays the pop-up out and raises OnButtonClick once. Opening also registers
// the finish force close, so every bonus game that shows one gets it.
class BonusFinishPopup : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> popUpBody;
    // The collect button's animation; a Button on its object is bound to the collect step.
    engine::Ref<engine::SkeletonAnimation> popUpButton;
    engine::Ref<engine::Text> scoreText;
    std::string popUpIn = "In";
    std::string popUpLoop = "Loop";
    std::string popUpOut = "Out";
    std::string buttonIn = "In";
    std::string buttonLoop = "Loop";
    std::string buttonOut = "Out";
    std::string buttonPressed;  // may be empty
    float In_Anim_Time = 0.5f;
    float Loop_Anim_Time = 0.5f;
    float Out_Anim_Time = 0.5f;
    // Raised with the pop-up itself once it has closed; the bonus game binds its collect.
    engine::Event<engine::Object*> OnButtonClick;
    float textDelay = 0;
    float textTimeDuration = 1.5f;
    float scoreIncDelay = 0;
    float scoreIncDuration = 1.5f;
    float textOutTimeDuration = 0.5f;
    std::string popUpSoundName = "BONUS_WIN_POPUP";
    std::string buttonClickSoundName = "COLLECT_BONUS";
    // The name it reports itself by when it opens.
    std::string panelName = "win";
    bool buttonClicked = false;

    static constexpr const char* kScoreFadeId = "_scoreFade";

    void OnCollectButtonClick();

  protected:
    void Awake() override;

    // Opening steps 2 and 3: backdrop, count-up, text fade, in and loop animations.
    void Open();

    virtual float Score() const = 0;
    virtual void FadeInBackdrop() = 0;
    // Plays on a skeleton the way the variant does.
    virtual void Play(engine::SkeletonAnimation* skeleton, const std::string& clip, bool loop) = 0;
    virtual void OnLoopStarted() {}
    // Whether the count-up's end shows the collect button.
    virtual bool ButtonAllowed() const { return true; }
    virtual void OnCollectPressed() = 0;
    virtual void OnClosed() {}

    void SetButtonShown(bool shown) const;
    void ShowScore(float value) const;

  private:
    engine::Routine OpeningRoutine(float score);
    engine::Routine ClosingRoutine();
};

// The finish pop-up of bonus games drawn in the world; opens when its object starts.
class PopUpScript : public BonusFinishPopup {
  public:
    static inline float ScoreValue = 0;

    engine::Ref<engine::SpriteRenderer> blackBg;  // optional

  protected:
    void Start() override;
    float Score() const override { return ScoreValue; }
    void FadeInBackdrop() override;
    void Play(engine::SkeletonAnimation* skeleton, const std::string& clip, bool loop) override;
    void OnCollectPressed() override;
};

// The finish pop-up of bonus games drawn on a canvas; opens each time it is enabled and can
// be used again once it has closed.
class PopUpScriptCanvas : public BonusFinishPopup {
  public:
    static inline float ScoreValue = 0;

    engine::Ref<engine::Image> blackBg;  // optional
    // Set: no collect button; the pop-up collects by itself 3 s after its in-animation.
    bool animationOutTime = false;

  protected:
    void OnEnable() override;
    float Score() const override { return ScoreValue; }
    void FadeInBackdrop() override;
    // Sets the skeleton's starting animation and loop flag and plays it on track 0.
    void Play(engine::SkeletonAnimation* skeleton, const std::string& clip, bool loop) override;
    void OnLoopStarted() override;
    bool ButtonAllowed() const override { return !animationOutTime; }
    void OnCollectPressed() override;
    void OnClosed() override { buttonClicked = false; }

  private:
    std::string bodyAnimation_;
};

// Shown by the loader after a forced close that credited a win: fades in, shows the amount,
// fades out and removes itself.
class WeGotYouBackPopupScript : public engine::Behaviour {
  public:
    engine::Ref<engine::CanvasGroup> popUpCanvas;
    float popUpInTime = 1;
    float popUpStayTime = 1;
    float popUpOutTime = 1;
    engine::Ref<engine::Text> scoreText;

    void InitPopup(float score, float initialDelay);
};

enum class FinishPopupVariant { World, Canvas };

// A finish pop-up under parent, inactive until the bonus game shows it: "FinishPopup" with
// a backdrop, the body, "ScoreText" and "CollectButton" (a Button on the button's
// skeleton). Clip lengths are content values: In and Out 0.5 s, Loop 1 s.
BonusFinishPopup* BuildBonusFinishPopup(engine::GameObject* parent, FinishPopupVariant variant);

}  // namespace client
