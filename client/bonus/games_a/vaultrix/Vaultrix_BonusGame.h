#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/bonus/frame/LabelCountUp.h"
#include "client/bonus/games_a/vaultrix/LockerAnimation.h"
#include "client/bonus/games_a/vaultrix/Vaultrix_CoinEffect.h"
#include "client/bonus/games_a/vaultrix/Vaultrix_Reward_Enum.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace client {
class BonusKit;
}

namespace client::vaultrix {

// The locker-pick bonus: twelve lockers, as many picks as the server gives chances. The
// kinds and amounts of the picks are drawn before the first one, so which locker is picked
// does not matter; the server's total is split over the picks by the weights of their kinds.
// The last pick closes the bonus on the server at once, greys the lockers left, and the
// collect pop-up opens a while after the server's answer. The round's shared steps (data,
// split, the one close request, the pop-up, the way back) are the bonus kit's.
class Vaultrix_BonusGame : public engine::Behaviour {
  public:
    static constexpr int kLockerCount = 12;
    static constexpr const char* kLockerPrefix = "Content_";
    // The idle wave runs diagonally over this many columns.
    static constexpr int kColumns = 3;
    static constexpr float kIdleStep = 0.5f;
    static constexpr float kCollectPopupDelay = 4;
    static constexpr float kGreyOutDelay = 1;

    std::vector<LockerAnimation> LockerAnimationsData;
    engine::Ref<Vaultrix_CoinEffect> coinEffect;
    engine::Ref<engine::Text> chancesValueText;
    engine::Ref<engine::Text> tokenValueText;
    engine::Ref<engine::GameObject> collectRewardPopupObj;
    // One locker: "Default" and "Idle" (its skeleton) children, and "Reward" holding the
    // reward's skeleton; a Button on the locker itself.
    engine::Ref<engine::GameObject> lockerTemplate;
    engine::Ref<engine::RectTransform> containerRect;
    engine::Ref<engine::RectTransform> bgRect;
    engine::Ref<engine::GameObject> greayOutLocker;  // with a CanvasGroup
    engine::Ref<engine::GameObject> tutorialText;
    engine::Ref<engine::GameObject> rewardTemplate;  // the amount of an opened locker
    engine::Ref<BonusKit> bonusKit;

    int numberOfChances = 3;
    std::vector<Vaultrix_Reward_Enum> rewardSelectionEnumList;
    std::vector<float> rewardValueList;
    int currentChance = 0;
    float sum = 0;
    std::vector<int> itemList;
    // Weights; a weight as a whole number is also the kind it stands for.
    std::array<float, 3> multiplierIndex{3.0f, 2.0f, 1.0f};
    bool gameStarted = true;

    // Bound to every locker's button with the locker itself.
    void SelectedContent(engine::Transform* selectedTrans);
    // The collect pop-up's bindings.
    void OnCollectButtonPressed();
    void CollectGameToken();
    // Closes the bonus on the server, once.
    void FinishGame();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void InitGame();
    void GenerateLocker();
    void ScaleBackground();
    void BindCollectPopup();
    void ShowIdle(engine::GameObject* locker, int id);
    // The last pick: the close, then the grey layer over the lockers left.
    void EndPicking();
    const LockerAnimation* AnimationsOf(Vaultrix_Reward_Enum kind) const;
    engine::Routine OpenLocker(engine::Ref<engine::GameObject> locker, int id,
                               Vaultrix_Reward_Enum kind, float amount);
    void AddToTotal(float amount);

    std::vector<engine::Ref<engine::GameObject>> lockers_;
    LabelCountUp totalCount_;
};

}  // namespace client::vaultrix
