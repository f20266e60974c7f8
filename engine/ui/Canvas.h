#pragma once

#include <cstdint>

#include "engine/GameObject.h"

namespace engine {

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in a screen-space mode covers the screen: its
// RectTransform is driven to the screen size divided by the scale factor and scaled by it,
// so its world rectangle is the screen in pixels, (0, 0) at the lower left. There is no
// camera headless: world coordinates are screen pixels in every mode, and a world-space
// canvas keeps the transform it is given. A disabled canvas hides its subtree from raycasts.
class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A nested canvas draws in its parent canvas's order unless it overrides it.
    bool overrideSorting = false;
    Ref<Object> worldCamera;  // kept for the code that sets it; nothing projects headless
    // Distance from the camera in camera space; kept for the code that sets it.
    float planeDistance = 100;

    // No Canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order raycasts compare: its own when root or overriding, else its parent's.
    int EffectiveSortingOrder() const;
    // The root canvas's CanvasScaler factor for the current screen; 1 without one.
    float scaleFactor() const;

    // Drives the root canvases to the screen now and runs pending layouts. The engine does
    // this each frame when the screen, a canvas or a scaler changed; call it after changing
    // a scaler's values at run time.
    static void ForceUpdateCanvases();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Scales a root canvas with the screen.
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height, in between a geometric blend of the two.
    float matchWidthOrHeight = 0;

    float ScaleFactorFor(Vec2 screen) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Alpha, interactability and raycast blocking for a subtree. Enabled groups combine from an
// object up to the root, or up to the first group that ignores its parents.
class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace engine
