#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace client {

class SlotCamera;

enum class Anchor : int32_t {
    None = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
    MiddleLeft = 7,
    MiddleCenter = 8,
    MiddleRight = 9,
};

// Pins a world-space object to a corner, an edge or the centre of the screen, once, when it
// is created: the camera's world point of the anchor plus an offset, its own z kept. It
// then disables itself; another SetUI places it again (after a change of screen size).
class SetAnchorScript : public engine::Behaviour {
  public:
    Anchor anchore = Anchor::None;
    engine::Ref<SlotCamera> cam;  // the main camera when not set
    engine::Vec2 offset;
    int screenHeight = 0;
    int screenWidth = 0;
    float farFromCamera = 0;

    void SetUI(Anchor anch);

    // The world point of an anchor on the current screen; the origin for None and for any
    // value outside the enumeration. Fills the screen size it read.
    static engine::Vec3 AnchorPoint(Anchor anch, const SlotCamera* camera, float depth, int& width,
                                    int& height);

  protected:
    void Awake() override;
    // Where the object goes for the anchor's world point.
    virtual engine::Vec2 Placed(engine::Vec3 world) const;
};

// The same, placed when it starts, with an offset that grows and shrinks with the object's
// own scale relative to refScale.
class ManageAnchorScaleTransform : public SetAnchorScript {
  public:
    float refScale = 1;

    void UpdateOffsetScale(float scale);

  protected:
    void Awake() override {}
    void Start() override;
    engine::Vec2 Placed(engine::Vec3 world) const override;
};

// Swaps the finger that shows where to tap for an arrow hint; bound in the scene.
class EnableArrowIconForWebGL : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> fingureSprite;
    engine::Ref<engine::Image> fingureImage;
    engine::Ref<engine::GameObject> arrowIcon;
    bool useSprite = false;
    std::string arrowSprite;
    bool useScale = false;
    engine::Vec3 sclVector = engine::Vec3::One();
    bool useColor = false;
    engine::Color Clr;

    void UpdateArrowSettings();

  protected:
    void Start() override;
};

// Fits the slot frame to the screen's aspect ratio: checked every frame, applied when the
// screen size or a value changes.
class SceneScaler : public engine::Behaviour {
  public:
    float baseRatio = 0.75f;
    float Height_Width = 1;
    float additionalScale = 1;
    bool useLerpScale = false;
    bool debug = false;

    float baseRatioOld = 0;
    float Height_WidthOld = 0;
    float additionalScaleOld = 0;
    int width = 0;
    int height = 0;
    float currRatio = 0;
    float sc = 1;

    void UpdateSceneScalerValues(float baseRatio, float Height_Width, float additionalScale);

  protected:
    void Start() override { Step(); }
    void Update() override { Step(); }

  private:
    void Step();
};

}  // namespace client
