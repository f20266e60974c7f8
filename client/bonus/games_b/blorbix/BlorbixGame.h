#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Scene;
class Text;
}  // namespace engine

namespace client::blorbix {

inline constexpr const char* kBlorbixScene = "BlorbixBonus";

enum class AlienTag { None = 0, Yellow = 1, Blue = 2, Pink = 3, Purpal = 4 };
const char* TagName(AlienTag tag);

// One alien in its dome: it grows a step per pour of its colour and wins at maxStarAmount.
class UFOAlien : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> greenLight;
    std::vector<engine::Ref<engine::GameObject>> alienSize;  // [0]: the start
    engine::Ref<engine::Text> rewardText;
    AlienTag myTag = AlienTag::None;
    int maxStarAmount = 3;
    int selectedNum = 0;
    engine::Ref<engine::GameObject> uFOsprite, brackGlass;

    // One step; true when it completes.
    bool OnAlineSelected();
    void OnReset() { selectedNum = 0; }
};

// A colour jar: three pours a game.
class ColorJar : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> liquid, jar;
    AlienTag jarTag = AlienTag::None;
    int currentJarLavel = 3;
    engine::Color grayColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<engine::Vec3> levelScale{{1, 0.1f, 1}, {1, 0.4f, 1}, {1, 0.7f, 1}};
    float speed = 1;

    void Init(engine::Color colour);
    void SetEnableJar(engine::Color colour);
    void SetGray();
    void StartJarAnimation();

  private:
    engine::Routine Pour();
};

// A pipe: a burst and drops of liquid along its points.
class PathFollower_Blorbix : public engine::Behaviour {
  public:
    AlienTag pipeTag = AlienTag::None;
    std::vector<engine::Vec3> path;  // world points
    engine::Ref<engine::GameObject> liquidObject;
    int numberOfSpawnObject = 3;
    float offset = 0.15f;
    float speed = 600;  // pixels a second
    engine::Color liquidColor{1, 1, 1, 1};

    void Flow();

  private:
    engine::Routine FlowRoutine();
};

class BX_GamePlayManager;

class TapButtonMachine : public engine::Behaviour {
  public:
    std::vector<engine::Ref<PathFollower_Blorbix>> paths;
    float waitTime = 0.3f;
    float colorChangeSpeed = 0.1f;
    engine::Ref<engine::Image> buttonSprite;
    int buttonCount = 0;

    void OnTap();
    void SetWhite();
};

// The colour-mixing game of the Blorbix slot: a sequence of colours fixed at the start lets
// only the drawn winner's alien reach its steps. It calls no server: the amount is the scene's.
class BX_GamePlayManager : public engine::Behaviour {
  public:
    static inline engine::Ref<BX_GamePlayManager> instance;

    int currentTapCount = 0;
    bool isTapActivated = true;
    std::vector<engine::Color> lightColors;  // Yellow, Blue, Pink, Purpal
    std::vector<engine::Ref<UFOAlien>> aliens;
    std::vector<engine::Ref<ColorJar>> jars;
    std::vector<engine::Ref<TapButtonMachine>> buttons;
    std::vector<engine::Ref<PathFollower_Blorbix>> machineToJarPath, alienMachinePaths;
    engine::Ref<PathFollower_Blorbix> machineToMachinePath;
    engine::Ref<engine::Image> lightGlow, machineLight;
    // The token manager's and the player data's own fields.
    int totalAlienCount = 4;
    float tokenAmount = 25;
    std::vector<float> alienTokenData;
    int winIndex = 0;
    AlienTag winTag = AlienTag::None;
    std::vector<AlienTag> tapIndexs;
    AlienTag currentTag = AlienTag::None;
    bool won = false;

    void Init();
    engine::Color GetColorFormTag(AlienTag tag) const;
    AlienTag GetCurretTapTag() const;
    void OnButtonColorAnimationPlay(int selectedButton);
    void OnGameOver(AlienTag tag);
    // The tag sequence: the winner's maxStarAmount copies, the others fewer, shuffled.
    static std::vector<AlienTag> SetTapIndex(const std::vector<std::pair<AlienTag, int>>& aliens,
                                             int winIndex);

  protected:
    void Start() override;

  private:
    engine::Routine PlayWithDelay(AlienTag tag);
    engine::Routine Flicker(AlienTag tag);
    void SetAlienData();
};

void BuildBlorbixScene(engine::Scene& scene);
void RegisterBlorbixScene();

}  // namespace client::blorbix
