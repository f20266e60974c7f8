#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class ScrollRect;
class Text;
}  // namespace engine

namespace client {

// The keno game's help: three pages (the pay table of the currency of play, the rules, and
// the fireball or bonus rules) that the player pages through.
class KenoGameInfoPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> payoutTemplate;
    engine::Ref<engine::GameObject> infoBlackBg;
    engine::Ref<engine::GameObject> payoutParent;
    engine::Ref<engine::CanvasGroup> paytableObj, rulesObj, fireballObj, bonusObj;
    bool isGameHaveFireball = true;
    bool isGameHaveBonus = false;
    engine::Ref<engine::Text> gameRulesDescription, jackpotRulesDescription, fireballDescription;
    int currentPage = 1;
    std::vector<engine::Ref<engine::GameObject>> pageList;
    std::string valued = "keno_info_valued";
    std::string nonValued = "keno_info_non_valued";
    std::vector<engine::Ref<engine::ScrollRect>> allScrollList;

    static constexpr int kPages = 3;

    void OnNextButtonClicked();
    void OnPreviousButtonClicked();
    void OnCloseButtonClicked();
    void ChangeUI(int page);
    void PayoutDetails();
    void ResetScrollRect();
    void SetupInitialUI();
    void RulesUI();
    void FireballUI();
    void BonusUI();

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    void ShowAlone(engine::CanvasGroup* content);
    void ShowPage(int page);
    engine::Routine SettleLayout();
};

}  // namespace client
