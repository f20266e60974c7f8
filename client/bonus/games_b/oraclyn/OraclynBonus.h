#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::oraclyn {

inline constexpr const char* kOraclynTemplate = "BonusGames/Oraclyn";

class CardScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> cardSkeletonObj;
    std::string cardMoveAnimName = "Card_Move", cardFlipAnimName = "Card_Flip";

    void OnCardClickEvent();

  protected:
    void Start() override { ScheduleVibrate(); }

  private:
    void ScheduleVibrate();
    engine::Routine OpenCard();
};

// The card pick bonus: a pick per chance, one reveal at a time, amounts in split order; the
// win panel shows the server's win and its collect goes back through the loader.
class OraclynBonusManager : public engine::Behaviour {
  public:
    static inline engine::Ref<OraclynBonusManager> instance;

    int chances = 0;
    int counter = 0;
    std::vector<float> gameTokenRewardsList;
    float mainGameTokens = 0;
    bool isCurrentCardOpen = false;
    bool gameStarted = true;
    std::vector<engine::Ref<CardScript>> cardScriptList;
    engine::Ref<engine::SkeletonAnimation> flipCardObject, charecterSkeleton;
    engine::Ref<engine::Text> cardTokensText, mainGameTokensText, chancesLeftText;
    engine::Ref<engine::GameObject> particleEffect;
    engine::Ref<engine::CanvasGroup> touchPad;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::Text> winPanelGameTokensText;
    engine::Ref<BonusKit> bonusKit;

    void DisableAllCards();
    void FinishGame();
    void UpdateMainGameTokens();
    void LoadBaseGame();

  protected:
    void Awake() override;
    void Start() override;
};

engine::GameObject* BuildOraclynBonus();

}  // namespace client::oraclyn
