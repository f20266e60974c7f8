#pragma once

#include <cstdint>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A bar whose handle shows which part of a longer content is in view: value 0..1 is where
// (0 left or bottom for the first two directions), size 0..1 how much. Dragging the handle
// moves the value; the pointer measures against the handle's parent rectangle (the sliding
// area), else the bar's own.
class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    // Driven from value and size: its anchors span size along the bar, at value.
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps to [0, 1] (NaN is 0); onValueChanged runs only when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return size_; }
    void SetSize(float size);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;

  private:
    bool Horizontal() const;
    bool Reversed() const;
    void Set(float value, bool notify);
    void UpdateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
};

// A viewport onto a larger content rectangle that the pointer drags. Movement is clamped:
// content larger than the viewport always covers it, and smaller content rests inside it
// where its pivot puts it (a top pivot: at the top). Positions are normalized per axis, 0
// when the content's left (bottom) edge is at the viewport's and 1 at its right (top) edge;
// an axis with nothing hidden reads 0.
//
// Drags reach it through the event system from the viewport's raycast targets (an image on
// the scroll rect or its viewport, the content's items); the content follows the pointer
// from where it was pressed. The content is expected to be a
// child of the viewport, moved through its anchoredPosition. Scrollbars follow the content
// (value and size) after every move and once a frame in LateUpdate, which also clamps what
// code or a layout pass changed and runs onValueChanged when the position changed.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    // Clamped holds the content within its limits. Elastic lets a drag pull it past them,
    // harder the further it goes, and springs it back once let go (over about elasticity
    // seconds); meanwhile the positions read beyond 0..1 (a pull past the top reads above 1).
    enum class MovementType : uint8_t { Clamped, Elastic };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll rect's own rectangle
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool horizontal = true;
    bool vertical = true;
    UiEvent<Vec2> onValueChanged;

    // Setting a bar makes its value move the content, and the content move it.
    Scrollbar* horizontalScrollbar() const { return bars_.horizontal.get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return bars_.vertical.get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    // Pending layouts are brought up to date first. Values are clamped to [0, 1] (read
    // beyond while an elastic content is out of its limits); setting an axis with nothing
    // hidden changes nothing.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Bounds {
        Vec2 min, max;
    };
    // The bars and their listeners; a copy's listeners are its own, made when it wakes.
    struct Bars {
        Ref<Scrollbar> horizontal, vertical;
        UiEvent<float>::Id horizontalId = 0, verticalId = 0;
        bool subscribed = false;
        Bars() = default;
        Bars(const Bars& o) : horizontal(o.horizontal), vertical(o.vertical) {}
        Bars& operator=(const Bars&) = delete;
    };

    RectTransform* View() const;
    // In the viewport's space; content smaller than the viewport is grown to it about its
    // pivot, so that clamping holds it where the pivot says.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    float Normalized(int axis, const Bounds& view, const Bounds& content) const;
    void SetAxis(int axis, float value);
    // Moves the content by a distance in the viewport's space.
    void MoveContent(Vec2 viewDelta);
    // The move that brings the content back within its limits.
    Vec2 ClampOffset() const;
    bool Elastic() const { return movementType == MovementType::Elastic; }
    void UpdateScrollbars();
    void Subscribe();
    void Unsubscribe();

    Bars bars_;
    bool dragging_ = false;
    Vec2 pointerStart_;  // in the viewport's space
    Vec2 contentStart_;  // the content's anchoredPosition when the drag began
    bool haveLast_ = false;
    Vec2 lastPosition_;  // as last announced
};

}  // namespace engine
