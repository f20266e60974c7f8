#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Image;
class Text;
}  // namespace engine

namespace client {

// Pops its object in: from scale 0 to 1 whenever it is enabled.
class TweenSizeDelta : public engine::Behaviour {
  public:
    float speed = 0.3f;

  protected:
    void OnEnable() override;
};

// The coming-soon screen: its panel pops in through the scale effect of its children.
class ViewComingSoonCanvas : public engine::Behaviour {
  public:
    engine::Ref<engine::Canvas> canvasReff;

    void On_CommingSoonPopUpDestroy();

  protected:
    void Start() override;
};

// Fits a slot scene's canvas to portrait and landscape screens and hands the slot frame's
// scaler its values once, shortly after the scene starts.
class CanvasScalerHandler : public engine::Behaviour {
  public:
    engine::Ref<engine::CanvasScaler> scaler;
    float aspectRatio = 1.33f;
    float refRatio = 1.7778f;
    engine::Ref<engine::GameObject> slotFrame;
    engine::Ref<engine::GameObject> refRect;
    float finalOffset = 0;
    // The slot frame's scene scaler entry (base ratio, height-width weight, extra scale).
    std::function<void(float, float, float)> updateSceneScalerValues;

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    void Fit();
};

// Puts its object on a reference object, with an offset, a little after the scene starts.
class SetObjectPosition : public engine::Behaviour {
  public:
    float delay = 0.5f;
    engine::Ref<engine::GameObject> centerPlacedRefObj;
    engine::Vec3 offset;

  protected:
    void Start() override;
};

// A download progress ring that fills over waitTime seconds once the download starts.
class AssetLoader : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::GameObject> edgeRectParent;
    engine::Ref<engine::Text> percentageTxt;
    float waitTime = 10;
    float edgeAngle = 0;

    void OnAssetDownloading();

  protected:
    void Update() override;

  private:
    bool downloading_ = false;
};

// A spinner: 100 degrees a second about the vertical axis.
class Rotate : public engine::Behaviour {
  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Vec3 rotation_;
};

// Keeps the first panel's object across scene loads; a later copy removes its own.
class DontDestroyOnLoadPanel : public engine::Behaviour {
  public:
    static inline engine::Ref<DontDestroyOnLoadPanel> instance;

  protected:
    void Awake() override;
};

// Keeps its object, the scene's frame-rate display, across scene loads.
class DoNotDestroyFPSCounter : public engine::Behaviour {
  protected:
    void Awake() override;
};

}  // namespace client
