#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Material.h"

namespace engine {

class Canvas;

// Something a canvas draws. Raycasts hit graphics, never bare rectangles; alpha does not
// matter to them (an invisible image still blocks).
class Graphic : public Behaviour {
  public:
    Color color;
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // shared with copies, as a template's is

    RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
    // The nearest canvas above, or null.
    Canvas* canvas() const;
    // color.a times the alpha of the canvas groups above: what the player would see.
    float EffectiveAlpha() const;
    // Asks for a layout pass over this graphic's rectangle and the group it sits in.
    void SetLayoutDirty();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Image : public Graphic {
  public:
    enum class Type : uint8_t { Simple, Sliced, Tiled, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // by name; the picture back end resolves it
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float value) { fillAmount_ = value >= 0 ? std::min(value, 1.0f) : 0.0f; }

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
