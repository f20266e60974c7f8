#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BonusWinPanel;
}  // namespace client

namespace client::lanternis {

inline constexpr const char* kLanternisTemplate = "BonusGames/Lanternis";

class EnvelopeScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> animation;
    int envId = 0;

    void OnButtonClick(int envelopeId);

  private:
    void GeneratePlusEffect(float amount);
};

// The envelope pick bonus: a pick per chance, each adding its piece of the server's total to
// the cash counter in split order; the win pop-up shows the server's win.
class LanternisBonusManager : public engine::Behaviour {
  public:
    static inline engine::Ref<LanternisBonusManager> instance;

    std::vector<engine::Ref<engine::GameObject>> chancesList;
    std::vector<engine::Ref<EnvelopeScript>> envlopeList;
    engine::Ref<engine::Text> cashText, winText;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> plusTemplate;
    engine::Ref<engine::Text> taptext;
    engine::Ref<engine::Image> tapTextBg;
    engine::Ref<BonusKit> bonusKit;
    float cashTokens = 0;
    int chances = 0;
    int counter = 0;
    std::vector<float> gameTokenRewardsList;
    bool gameStarted = true;

    void UpdateGameTokens(int envelopeId, float amount);
    void FinishGame();
    void FadeOutTapText();

  protected:
    void Awake() override;
    void Start() override;
};

engine::GameObject* BuildLanternisBonus();

}  // namespace client::lanternis
