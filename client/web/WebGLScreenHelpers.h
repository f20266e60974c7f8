#pragma once

#include <string>
#include <vector>

#include "client/wallet/CoinStreamEffect.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}  // namespace engine

namespace client {

// The coins of a daily bonus claim: confetti, then the wallet's stream to the header; when
// it ends the pop-up closes and the currency hint comes back. The last one made is used.
class WebGLCoinStreamEffect : public engine::Behaviour {
  public:
    static inline engine::Ref<WebGLCoinStreamEffect> instance;
    CoinStream stream;
    static constexpr float kConfettiSeconds = 4;

    void OnDailyBonusCollected(bool showSweepTokenAnimation, bool showGameTokenAniamtion) {
        Generate2StreamCoins(showSweepTokenAnimation, showGameTokenAniamtion);
    }
    void Generate2StreamCoins(bool showSweepTokenAnimation, bool showGameTokenAniamtion);

  protected:
    void Awake() override;
};

// A shine that sweeps its own object's local x from fromX to toX, again and again.
class WebGLShineEffectScript : public engine::Behaviour {
  public:
    float fromX = 0, toX = 0;
    float intervalTime = 1.5f;  // one sweep
    float loopTime = 1;         // the pause before the next
    engine::Ref<engine::Transform> shineObject;

  protected:
    void Start() override;

  private:
    engine::Routine Sweep();
};

enum class GameOrientation { LANDSCAPE = 0, PORTRAIT = 1 };

// Tells the shared code whether the scene's game is a portrait one.
class WebGLGameOrientation : public engine::Behaviour {
  public:
    GameOrientation gameOrientation = GameOrientation::LANDSCAPE;

  protected:
    void Awake() override;
};

enum class TEXT_CODE { WILD = 0, BONUS = 1, SCATTER = 2, CUSTOM = 3 };

// A symbol's help text: the fixed one of its kind, or the authored one for CUSTOM.
class WebGLIconText : public engine::Behaviour {
  public:
    TEXT_CODE textCode = TEXT_CODE::CUSTOM;
    engine::Ref<engine::Text> txtIconDetail;
    std::string wildIconText = "Wild Icon substitutes any other symbol except Scatter and Bonus.";
    std::string bonusIconText =
        "When the Bonus icon hits 3 or more spaces on the Reel, it will trigger the Bonus game.";
    std::string scatterIconText =
        "At least 3 Scatter symbols anywhere on the reel activate free spins.";

  protected:
    void Awake() override;
};

// Layout values of portrait and landscape browser scenes: data only, nothing applies them.
struct SceneScalerData {
    float baseRatio = 1, height_Width = 1, additionalScale = 1;
};
struct CameraViewPortData {
    float viewPortRectX = 0, viewPortRectW = 1;  // fractions of the screen
};
class WebGLPortraitSceneScaler : public engine::Behaviour {
  public:
    SceneScalerData sceneScalerPortrait, sceneScalerLandscape;
};
class WebGLPortraitCameraViewPortChanger : public engine::Behaviour {
  public:
    CameraViewPortData cameraScalerPortrait, cameraScalerLandscape;
};
class WebGLLandscapeBackgroundManager : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> childObjectsList;
};
class WebGLPortraitCameraViewPortRectHandler : public engine::Behaviour {};
class WebGLEditorGlobalData : public engine::Behaviour {};
class WebGLBridge : public engine::Behaviour {
  public:
    static inline engine::Ref<WebGLBridge> instance;
};

// Hides its listed objects when it is created.
class WebGLPortraitGameScreenCurveEffect : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> childObjectsList;

  protected:
    void Awake() override;
};

}  // namespace client
