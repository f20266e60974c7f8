#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

// The layout pass. Groups place their active children, in sibling order, skipping those
// whose LayoutElement ignores layout; fitters size their own rectangle. A pass runs over a
// layout root (the highest rectangle reached through parents that hold an enabled layout
// group) and does the horizontal axis, then the vertical: on each, fitters from the leaves
// up, then groups from the root down. It is deterministic and idempotent.
//
// When: once per frame in the engine's tween phase (after tweens, before LateUpdate) for
// the roots marked dirty, and before every raycast. That pass goes down only towards what was
// marked (or rebuilt by force) and into what it gives another size; a row or column keeps
// the children before the first changed one where they are. Enabling or disabling a layout
// component, graphic or text, and changing a text or its size, marks its layout dirty; so
// does a child under a group going active or inactive when it carries any of those. Values
// changed on layout components after that (padding, spacing, preferred sizes), children
// without UI components and a placed child's rectangle set by hand need
// LayoutRebuilder::MarkLayoutForRebuild or SetDirty (on the child, or on the group to have all
// of its children placed again). A pass over a marked group places again every child from
// the first one added, moved or gone since its last pass.

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// What an element asks of its parent group along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;  // a share of the space left over; 0 takes none
};

class LayoutGroup : public Behaviour {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
    void SetDirty();

    // axis 0 is horizontal, 1 vertical.
    virtual LayoutSizes CalculateLayout(int axis) const = 0;
    virtual void SetLayout(int axis) = 0;

  protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    // The children the group places.
    std::vector<RectTransform*> rectChildren() const;
    // Where a block of the given size (padding not included) starts along axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
};

// A row or a column. With childControl on an axis, a child gets its layout size there
// (min, preferred, flexible from its LayoutElement, text or own group); off, it keeps its
// sizeDelta. childForceExpand gives every child a share of the leftover space along the
// group's direction and the full inner size across it; a child that keeps its size is
// aligned by childAlignment within its share.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes CalculateLayout(int axis) const override;
    void SetLayout(int axis) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    // A running total of children's sizes, as far as some child.
    struct Sum {
        LayoutSizes sizes;
        int count = 0;
    };
    // What the last placing along one axis saw of each child (in sibling order), so that a
    // frame's pass that changed only the last children places those alone. A copied group
    // starts with none: it has other children.
    struct Placed {
        struct Child {
            int64_t id = 0;
            bool laidOut = false;
            LayoutSizes sizes;
            Sum before;
            float next = 0;  // where the following child starts
        };
        std::vector<Child> children;
        Sum end;
        float size = 0, start = 0, t = 0, perFlexible = 0;
        bool valid = false;

        Placed() = default;
        Placed(const Placed&) {}
        Placed& operator=(const Placed&) {
            children.clear();
            valid = false;
            return *this;
        }
    };

    LayoutSizes ChildSizes(RectTransform* child, int axis) const;
    // The first child whose sizes or place may differ from the last placing along axis.
    int ReusableFrom(int axis) const;
    bool vertical_;
    Placed placed_[2];
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of cellSize, filled along startAxis from startCorner. Flexible fits as many columns
// (rows) as the width (height) holds.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : uint8_t { Horizontal, Vertical };
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes CalculateLayout(int axis) const override;
    void SetLayout(int axis) override;

  private:
    void CellCounts(int count, int& columns, int& rows) const;
};

// Sizes its own rectangle to its layout size: that of its group, text or LayoutElement.
class ContentSizeFitter : public Behaviour {
  public:
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetDirty();
    void SetLayout(int axis);

  protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
};

// Overrides an object's layout sizes: a value of 0 or more replaces the computed one, -1
// leaves it.
class LayoutElement : public Behaviour {
  public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    void SetDirty();

  protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
};

namespace LayoutUtility {
// The layout sizes of an object along axis: the larger of those its enabled layout group
// and text give (0 for anything else, images included), then its LayoutElement's
// overrides; preferred is never below min.
LayoutSizes GetLayoutSizes(const RectTransform* rt, int axis);
inline float GetPreferredWidth(const RectTransform* rt) {
    return GetLayoutSizes(rt, 0).preferred;
}
inline float GetPreferredHeight(const RectTransform* rt) {
    return GetLayoutSizes(rt, 1).preferred;
}
inline float GetMinWidth(const RectTransform* rt) {
    return GetLayoutSizes(rt, 0).min;
}
inline float GetMinHeight(const RectTransform* rt) {
    return GetLayoutSizes(rt, 1).min;
}
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Lays out rt's subtree now, whether or not it is marked.
void ForceRebuildLayoutImmediate(RectTransform* rt);
// Marks the layout root above rt for the next pass.
void MarkLayoutForRebuild(RectTransform* rt);
}  // namespace LayoutRebuilder

}  // namespace engine
