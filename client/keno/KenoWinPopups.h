#pragma once

#include <optional>
#include <string>

#include "client/records/keno/KenoRecords.h"
#include "client/slots/SlotGamePopups.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace client {

// The keno tier pop-ups' base: the slot's caption and its In / Loop x (n + 1) / Out
// driver, shown on its content while the component stays enabled to hear every result,
// and ending in the keno result sequence.
class KenoGameFeatureTextAnimationClass : public SlotGameFeaturePopup {
  public:
    void KenoResultReceived();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void EndPopup() override;

    // Whether the stored result brings this pop-up, and under which event.
    virtual bool TakesPart(const KenoSpotsDrawnModule::Response& result) = 0;
    virtual const char* EventName() const = 0;
    virtual void PlayShowEffect() {}
    // Opens the pop-up with its amount in `amountText`.
    void Show(engine::Text* amountText, double amount);
};

class KenoGameBigWinPopUp : public KenoGameFeatureTextAnimationClass {
  public:
    engine::Ref<engine::Text> txtBigWinAmount;
    void OpenBigWinPopup();

  protected:
    const char* Kind() const override { return "big"; }
    const char* EventName() const override { return "bigWin"; }
    bool TakesPart(const KenoSpotsDrawnModule::Response& result) override;
    void PlayShowEffect() override;
    void PlayOpeningSound() override;
    ClipSounds Sounds() const override;
};

class KenoGameMegaWinPopUp : public KenoGameFeatureTextAnimationClass {
  public:
    engine::Ref<engine::Text> txtMegaWinAmount;
    void OpenMegaWinPopup();

  protected:
    const char* Kind() const override { return "mega"; }
    const char* EventName() const override { return "megaWin"; }
    bool TakesPart(const KenoSpotsDrawnModule::Response& result) override;
    void PlayShowEffect() override;
    void PlayOpeningSound() override;
    ClipSounds Sounds() const override;
};

// A ten-of-ten round: shows the whole win, and the big and mega pop-ups stay away.
class KenoGameVeloricWinPopUp : public KenoGameFeatureTextAnimationClass {
  public:
    engine::Ref<engine::Text> txtVeloricWinAmount;
    std::optional<KenoSpotsDrawnModule::Feature> veloricWin;
    void OpenVeloricWinPopup();

  protected:
    const char* Kind() const override { return "veloric"; }
    const char* EventName() const override { return "veloricWin"; }
    bool TakesPart(const KenoSpotsDrawnModule::Response& result) override;
    void PlayOpeningSound() override;
    ClipSounds Sounds() const override;
};

// The extra-ball award: plays in and loops until the player taps Start (auto play too),
// then plays out and lets the sequence go on to the extra-ball game.
class KenoGameExtraBallWinPopup : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphics;
    std::string animationClipIn = "In", animationClipLoop = "Loop", animationClipOut = "Out";
    engine::Ref<engine::SkeletonAnimation> skeletonGraphicsButton;
    std::string buttonAnimationClipIn = "In", buttonAnimationClipLoop = "Loop",
                buttonAnimationClipOut = "Out";
    engine::Ref<engine::Button> btnStart;
    std::optional<KenoSpotsDrawnModule::Feature> feature;

    void KenoResultReceived();
    void OpenExtraBallWinPopup();
    void OnStartButtonTap();
    void OnAnimationStateCompleted(engine::TrackEntry trackEntry);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Play(const std::string& main, const std::string& button, bool loop);

    engine::Event<engine::TrackEntry>::Id completeSubscription_ = 0;
};

// The first feature of the result whose code contains `code`.
std::optional<KenoSpotsDrawnModule::Feature> FindKenoFeature(
    const KenoSpotsDrawnModule::Response& result, const char* code);

}  // namespace client
