#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // position in draw order: higher draws later, on top
    Vec2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

// What a handler is told. Object pointers are valid during the call (a destroyed object's
// memory lasts until the end of the frame); keep a Ref beyond it.
struct PointerEventData {
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    int button = 0;  // 0 left; the only one the pointer stand-in has
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler may clear it to drag from the first move (sliders do).
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool used = false;
    void Use() { used = true; }
};

// Handlers are components that implement these. An event goes to the first object, from the
// one hit upwards, with an enabled component implementing its interface; enter and exit go
// to every object between the old and the new hit and their common ancestor.
class IPointerEnterHandler {
  public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

  protected:
    ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
  public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

  protected:
    ~IPointerExitHandler() = default;
};
class IPointerDownHandler {
  public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

  protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
  public:
    // Goes to the object that got the down, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

  protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
  public:
    // Down and up on the same handler, with no drag by another object in between.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

  protected:
    ~IPointerClickHandler() = default;
};
class IInitializePotentialDragHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

  protected:
    ~IInitializePotentialDragHandler() = default;
};
class IBeginDragHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

  protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
  public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

  protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
  public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

  protected:
    ~IEndDragHandler() = default;
};

// Routes the pointer to the topmost raycast target: an active, enabled Graphic with
// raycastTarget on, in an enabled Canvas of a loaded scene, whose world rectangle holds the
// point (lower and left edges inside, upper and right outside), with no canvas group above
// that stops blocking raycasts. Topmost: the higher canvas sorting order, then the later in
// hierarchy order (a later sibling draws on top).
//
// Where no canvas target lies, an enabled 2D collider in world space takes the pointer
// (Physics2D), with the same handlers.
//
// Queued Input is routed in the engine's input phase. The Pointer and Click functions route
// at once, through the same path, after bringing canvases and pending layouts up to date.
// One EventSystem per engine; there is no component to add.
class EventSystem {
  public:
    // Off, input is dropped and clicks do nothing (a screen in transition).
    static bool enabled();
    static void SetEnabled(bool value);
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    static RaycastResult Raycast(Vec2 screenPoint);
    // Every target under the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // The last pointer position is over a raycast target.
    static bool IsPointerOverGameObject();

    static void PointerMove(Vec2 screenPoint);
    static void PointerDown(Vec2 screenPoint);
    static void PointerUp(Vec2 screenPoint);
    // Down and up at the point.
    static void Click(Vec2 screenPoint);

    // A click at the centre of the object's world rectangle (or of its enabled 2D
    // collider): whatever is on top there gets it. True when the object, or something inside it,
    // was the one hit; false (and no click) when it is missing, inactive or has neither a
    // RectTransform nor a collider.
    static bool ClickObject(GameObject* go);
    // The same for an object found by GameObject::FindInScenes, e.g. "Canvas/Panel/Ok".
    static bool ClickPath(std::string_view path);
};

}  // namespace engine
