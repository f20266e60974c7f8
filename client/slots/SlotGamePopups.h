#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/core/SlotGameTokenType.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace client {

// The progressive pots; a pot or a pop-up record matches a jackpot code that contains the
// type's name.
enum class JackpotTypes { STSJ = 0, MINJ = 1, MNRJ = 2, MJRJ = 3, GRDJ = 4 };
std::string ToString(JackpotTypes type);

// Where the effect manager joins the pop-ups: it plays a celebration by its effect type's
// name ("CoinBigWin", "FireCracker", ...) for a show time, and stops them all. Unset, the
// pop-ups run without particles.
struct WinPopupEffects {
    static inline std::function<void(const std::string& effectType, float showTime)> PlayEffect;
    static inline std::function<void()> StopAllEffect;
};

// Animates one text in and out while a pop-up plays.
class SlotGameFeatureTextAnimationClass : public engine::Behaviour {
  public:
    enum class TextAnimationEffect {
        FADE_IN_OUT = 0,
        BOX_IN_OUT = 1,
        FADE_BOX_IN_OUT = 2,
        HEART_BEAT_BOX_IN_OUT = 3
    };

    engine::Ref<engine::Text> txtAnimationObject;
    TextAnimationEffect textAnimaiontEffect = TextAnimationEffect::FADE_IN_OUT;
    float delayTextAnimationIn = 0;
    float textAnimationDurationIn = 0.5f;
    float delayTextAnimationIdle = 1.0f;
    float textAnimationDurationOut = 0.5f;
    bool initializationSetupDone = false;
    engine::SequenceHandle sequence;

    // Puts the text into its hidden start state, once per pop-up object.
    void InitializationSetup();
    void PlayTextInAnimation();
    engine::Routine PlayTextInAnimationIEnum();
    void PlayTextOutAnimation();

  protected:
    // The same steps for any text the pop-up animates.
    void HideText(engine::Text* text) const;
    engine::Routine TextRoutine(engine::Ref<engine::Text> text, engine::SequenceHandle* seq);
    void AnimateTextIn(engine::Text* text, engine::SequenceHandle& seq) const;
    void AnimateTextOut(engine::Text* text, engine::SequenceHandle& seq) const;
};

// A full-screen pop-up played as the clips In, Loop (1 + additionalAnimationLoopCounter
// times) and Out on its skeleton, led by the skeleton's completion events; each kind says
// what it sounds like and how it ends.
class SlotGameFeaturePopup : public SlotGameFeatureTextAnimationClass {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string animationClipIn = "In";
    std::string animationClipLoop = "Loop";
    std::string animationClipOut = "Out";
    int additionalAnimationLoopCounter = 0;
    int remainingAnimationLoopCounter = 0;
    // Set: the pop-up shows and hides this object and stays enabled itself, listening
    // between shows; unset, its own object.
    engine::Ref<engine::GameObject> content;

    void OnAnimationStateCompleted(engine::TrackEntry trackEntry);

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // Shows the pop-up and resets its skeleton, routines and text before the texts are set.
    void BeginOpening();
    // Plays the in clip, the opening sound and the text routine.
    void PlayOpening();
    // Hides the pop-up; the transcript says which one closed.
    void Hide();

    // The sounds the clips switch between; a pop-up without them leaves loop empty.
    struct ClipSounds {
        std::string in, loop, out;
    };

    virtual const char* Kind() const = 0;
    virtual void PlayEnableEffect() {}
    virtual void PlayOpeningSound() {}
    virtual ClipSounds Sounds() const { return {}; }
    // After the out clip.
    virtual void EndPopup();

  private:
    engine::Event<engine::TrackEntry>::Id completeSubscription_ = 0;
};

class SlotGameBigWinPopup : public SlotGameFeaturePopup {
  public:
    engine::Ref<engine::Text> txtBigWinAmount;
    void OpenPopup(double bigWinAmount);

  protected:
    const char* Kind() const override { return "big"; }
    void PlayEnableEffect() override;
    void PlayOpeningSound() override;
    ClipSounds Sounds() const override;
};

class SlotGameMegaWinPopup : public SlotGameFeaturePopup {
  public:
    engine::Ref<engine::Text> txtMegaWinAmount;
    void OpenPopup(double bigWinAmount);

  protected:
    const char* Kind() const override { return "mega"; }
    void PlayEnableEffect() override;
    void PlayOpeningSound() override;
    ClipSounds Sounds() const override;
};

// Clips and sounds of one pot's jackpot pop-up.
struct WinJackpotPopupAnimationData {
    JackpotTypes jackpotType = JackpotTypes::STSJ;
    std::string animationClipIn = "In";
    std::string animationClipLoop = "Loop";
    std::string animationClipOut = "Out";
    std::string soundPopupClipName;
    std::string soundPopupInClipName = "SUPER_WIN_POPUP_IN";
    std::string soundPopupLoopClipName = "SUPER_WIN_POPUP_LOOP";
    std::string soundPopupOutClipName = "SUPER_WIN_POPUP_OUT";
};

class SlotGameJackpotWinPopup : public SlotGameFeaturePopup {
  public:
    // Raised with the jackpot's code when its pop-up has played out; the pot's progress
    // bar empties.
    static inline engine::Event<std::string> resetJackpotIconProgressBar;

    engine::Ref<engine::Text> txtJackpotWinAmount;
    // Set: one sound for the whole pop-up.
    std::string soundPopupClipName;
    std::string soundPopupInClipName = "SUPER_WIN_POPUP_IN";
    std::string soundPopupLoopClipName = "SUPER_WIN_POPUP_LOOP";
    std::string soundPopupOutClipName = "SUPER_WIN_POPUP_OUT";
    std::vector<WinJackpotPopupAnimationData> winJackpotPopupAnimationDataList;
    std::string currentJackpotCode;
    bool useOneShotSoundClip = false;

    void OpenPopup(double jackpotWinAmount, std::string code);

  protected:
    const char* Kind() const override { return "jackpot"; }
    void PlayEnableEffect() override;
    void PlayOpeningSound() override;
    ClipSounds Sounds() const override;
    void EndPopup() override;

  private:
    void SelectAnimationData(const std::string& code);
};

class SlotGameFreeSpinPopup : public SlotGameFeaturePopup {
  public:
    engine::Ref<engine::Text> txtFreeSpinCount;
    void OpenPopup(int freeSpinCount);

  protected:
    const char* Kind() const override { return "freespin"; }
    void PlayEnableEffect() override;
    void PlayOpeningSound() override;
    void EndPopup() override;
};

class SlotGameFreeSpinCongratulationPopup : public SlotGameFeaturePopup {
  public:
    SlotGameFreeSpinCongratulationPopup();

    engine::Ref<engine::Text> txtFreeSpinTotalWinAmount;
    std::string gameTokenAnimationClipIn = "Game_Token_In";
    std::string gameTokenAnimationClipLoop = "Game_Token_Loop";
    std::string gameTokenAnimationClipOut = "Game_Token_Out";
    std::string sweepTokenAnimationClipIn = "Sweep_Token_In";
    std::string sweepTokenAnimationClipLoop = "Sweep_Token_Loop";
    std::string sweepTokenAnimationClipOut = "Sweep_Token_Out";

    void OpenPopup(double totalWinAmountInFreeSpinGames, SlotGameTokenType slotGameTokenType);
    void ModifyAnimationClipNames(SlotGameTokenType slotGameTokenType);

  protected:
    const char* Kind() const override { return "congratulation"; }
    void PlayEnableEffect() override;
    void PlayOpeningSound() override;
};

class SlotGameMultiplierWinPopup : public SlotGameFeaturePopup {
  public:
    engine::Ref<engine::Text> txtTotalMultiplierWinAmount;
    // Animated like the base text, at the same moment.
    engine::Ref<engine::Text> txtMultiplierValue;
    engine::SequenceHandle sequenceLocal;
    bool initializationSetupDoneLocal = false;

    void OpenPopup(double totalMultiplierWinAmount, int multiplierValue);
    void InitializationSetupLocal();
    void PlayTextInAnimationLocal();
    engine::Routine PlayTextInAnimationLocalIEnum();
    void PlayTextOutAnimationLocal();

  protected:
    const char* Kind() const override { return "multiplier"; }
    void PlayOpeningSound() override;
};

// The bonus trigger: plays in and loops until the player taps start, then plays out and
// opens the bonus game through the loader.
class SlotGameBonusPopup : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string animationClipIn = "In";
    std::string animationClipLoop = "Loop";
    std::string animationClipOut = "Out";
    // The start button's animation; the second, when set, is used instead of the first.
    engine::Ref<engine::SkeletonAnimation> buttonSkeletonAnimation;
    engine::Ref<engine::SkeletonAnimation> buttonSkeletonAnimation2;
    std::string buttonAnimationClipIn = "In";
    std::string buttonAnimationClipLoop = "Loop";
    std::string buttonAnimationClipOut = "Out";
    engine::Ref<engine::Button> btnStart;
    int bonusGameIndex = 0;
    std::string bonusGameCode;

    // A player who leaves the pop-up waiting gets the bonus closed with its consolation
    // after this long.
    static constexpr float kForceCloseTime = 45;

    void OpenPopup(int bonusGameIndex, std::string bonusGameCode);
    void OnStartButtonTap();
    void OnAnimationStateCompleted(engine::TrackEntry trackEntry);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::SkeletonAnimation* ButtonSkeleton() const;
    void PlayOnButton(const std::string& clip, bool loop) const;
    void EndPopup();

    engine::Event<engine::TrackEntry>::Id completeSubscription_ = 0;
};

}  // namespace client
