#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {

class BonusKit;

// A bonus game's own win panel with its continue control: as it opens, the panel plays its
// in clip, the control appears, both loop and the texts fade in; the control takes a release
// only after the opening (buttonDelay), once; then the texts and mask fade, both play out and
// onContinue is raised.
class BonusWinPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> panel;
    engine::Ref<engine::SkeletonAnimation> continueAnimation;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Image> blackMask;
    std::vector<engine::Ref<engine::Text>> texts;
    std::string panelIn = "In", panelLoop = "Loop", panelOut = "Out";
    std::string buttonIn = "In", buttonLoop = "Loop", buttonOut = "Out";
    std::string buttonPressed;  // may be empty
    float maskAlpha = 0.8f;
    // From the opening to the control taking a release.
    float buttonDelay = 1.9f;
    // What it reports itself as when it opens, with the amount it shows.
    std::string panelName = "winpopup";
    double amount = 0;
    engine::Event<> onContinue;

    bool continued() const { return continued_; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Continue();
    void FadeTexts(float to, float duration);
    engine::Routine Opening();
    engine::Routine Closing();
    bool continued_ = false;
};

// The clips a win panel's body and its continue control play.
struct WinPanelLook {
    std::string panelIn, panelLoop, panelOut;
    std::string buttonIn, buttonLoop, buttonOut, buttonPressed;
};

// A full-screen win panel under parent, inactive until the game's finish shows it: a clear
// mask, the body (In and Loop 1 s, Out 0.5 s) and the continue control `button` at the
// bottom (a Button on its skeleton). The game adds its texts.
// The win panel on a game's panel object, or null.
BonusWinPanel* WinPanelOf(const engine::Ref<engine::GameObject>& panelObject);
// Ties a game's win panel to its kit: the panel reports the close answer's total as its
// amount, and its continue runs onContinue; both end with owner. Null without a panel.
BonusWinPanel* BindWinPanel(BonusKit* kit, const engine::Behaviour& owner,
                            const engine::Ref<engine::GameObject>& panelObject,
                            std::function<void()> onContinue);

BonusWinPanel* BuildBonusWinPanel(engine::GameObject* parent, const char* name, const char* button,
                                  const char* buttonSprite, const WinPanelLook& look);

}  // namespace client
