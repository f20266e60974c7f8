#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiState.h"

namespace engine {

using ui_detail::UiState;

namespace {

// Each live component of go that is a T, in order, with no list made: the layout pass asks
// this of every object it visits.
template <class T, class Fn>
void ForEach(const GameObject* go, Fn&& fn) {
    for (const auto& c : go->components())
        if (T* t = detail::ComponentCast<T>::From(c.get()); t && c->IsAlive()) fn(t);
}

LayoutGroup* GroupOn(const GameObject* go) {
    LayoutGroup* found = nullptr;
    ForEach<LayoutGroup>(go, [&](LayoutGroup* g) {
        if (!found && g->isActiveAndEnabled()) found = g;
    });
    return found;
}

float Along(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float Extent(int count, float cell, float spacing) {
    return count > 0 ? float(count) * cell + float(count - 1) * spacing : 0.0f;
}

// Anchors the child to the parent's left (axis 0) or top (axis 1) edge at pos.
void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    RectTransformUtility::SetInsetAndSizeFromParentEdge(
        child, axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

template <class Fn>
void ForActiveChildren(GameObject* go, Fn&& fn) {
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (child->IsAlive() && child->activeSelf()) fn(child);
    }
}

bool IgnoresLayout(const GameObject* go) {
    bool ignored = false;
    ForEach<LayoutElement>(go, [&](LayoutElement* e) {
        ignored = ignored || (e->isActiveAndEnabled() && e->ignoreLayout);
    });
    return ignored;
}

// A child the parent's layout ignores is a layout root of its own: nothing in it changes the
// parent's layout, so a pass over the parent leaves it alone.
template <class Fn>
void ForLaidOutChildren(GameObject* go, Fn&& fn) {
    ForActiveChildren(go, [&](GameObject* child) {
        if (!IgnoresLayout(child)) fn(child);
    });
}

void FitUp(GameObject* go, int axis) {
    ForLaidOutChildren(go, [axis](GameObject* c) { FitUp(c, axis); });
    ForEach<ContentSizeFitter>(go, [axis](ContentSizeFitter* f) {
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
    });
}

void GroupsDown(GameObject* go, int axis) {
    if (LayoutGroup* g = GroupOn(go)) g->SetLayout(axis);
    ForLaidOutChildren(go, [axis](GameObject* c) { GroupsDown(c, axis); });
}

void Rebuild(RectTransform* root) {
    for (int axis = 0; axis < 2; ++axis) {
        FitUp(root->gameObject(), axis);
        GroupsDown(root->gameObject(), axis);
    }
}

// Climbs through parents with a group, up to an object its parent's layout ignores.
RectTransform* LayoutRoot(RectTransform* rt) {
    RectTransform* root = rt;
    for (GameObject* p = rt->gameObject()->parent();
         p && p->rectTransform() && GroupOn(p) && !IgnoresLayout(root->gameObject());
         p = p->parent())
        root = p->rectTransform();
    return root;
}

// Whether a pass over ancestor also lays go out.
bool IsInside(const GameObject* go, const GameObject* ancestor) {
    for (const GameObject* g = go; g; g = g->parent()) {
        if (g == ancestor) return true;
        if (IgnoresLayout(g)) return false;
    }
    return false;
}

}  // namespace

// ---- LayoutGroup ----

void LayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) ui_detail::MarkLayoutFor(this, true);
}

void LayoutGroup::OnDisable() {
    ui_detail::MarkLayoutFor(this, false);
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    out.reserve(size_t(gameObject()->childCount()));
    ForActiveChildren(gameObject(), [&](GameObject* child) {
        RectTransform* rt = child->rectTransform();
        if (rt && !IgnoresLayout(child)) out.push_back(rt);
    });
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform::Rect r = rectTransform()->rect();
    const float available = axis == 0 ? r.width : r.height;
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = available - (requiredSpaceWithoutPadding + pad);
    return float(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// ---- HorizontalOrVerticalLayoutGroup ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = LayoutUtility::GetLayoutSizes(child, axis);
    } else {
        const float own = Along(child->sizeDelta, axis);
        s = {own, own, 0};
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

namespace {
// A row's or column's sizes from its children's, along its direction or across it.
LayoutSizes Total(const std::vector<LayoutSizes>& sizes, float pad, bool across, float spacing) {
    LayoutSizes total{pad, pad, 0};
    for (const LayoutSizes& s : sizes) {
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    if (!across && !sizes.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}
}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) const {
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool across = (axis == 1) != vertical_;
    std::vector<LayoutSizes> sizes;
    for (RectTransform* child : rectChildren()) sizes.push_back(ChildSizes(child, axis));
    return Total(sizes, pad, across, spacing);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform::Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = (axis == 1) != vertical_;
    const float align = AlignmentOnAxis(axis);
    auto place = [&](RectTransform* child, float pos, float slot) {
        if (control) {
            SetChildAlongAxis(child, axis, pos, slot);
        } else {
            const float own = Along(child->sizeDelta, axis);
            SetChildAlongAxis(child, axis, pos + (slot - own) * align, own);
        }
    };
    const auto children = rectChildren();
    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(child, axis);
            const float hi = std::max(s.min, s.flexible > 0 ? size : s.preferred);
            const float slot = std::clamp(inner, s.min, hi);
            place(child, GetStartOffset(axis, slot), slot);
        }
        return;
    }
    // Each child's sizes once: the total and the placing read the same values.
    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    for (RectTransform* child : children) sizes.push_back(ChildSizes(child, axis));
    const LayoutSizes total = Total(sizes, pad, false, spacing);
    float pos = float(axis == 0 ? padding.left : padding.top);
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = GetStartOffset(axis, total.preferred - pad);
        else
            perFlexible = surplus / total.flexible;
    }
    // Between min and preferred sizes, all children shrink by the same fraction.
    const float t = total.preferred > total.min
                        ? Mathf::Clamp01((size - total.min) / (total.preferred - total.min))
                        : 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const LayoutSizes& s = sizes[i];
        const float slot = Mathf::Lerp(s.min, s.preferred, t) + s.flexible * perFlexible;
        place(child, pos, slot);
        pos += slot + spacing;
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    auto fit = [](float space, float cell, float gap) {
        if (cell + gap <= 0) return 1;
        return std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    auto ceilDiv = [](int a, int b) { return std::max(1, (a + b - 1) / b); };
    const RectTransform::Rect r = rectTransform()->rect();
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            rows = ceilDiv(count, columns);
            return;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            columns = ceilDiv(count, rows);
            return;
        case Constraint::Flexible:
            break;
    }
    if (startAxis == Axis::Horizontal) {
        columns = fit(r.width - float(padding.horizontal()), cellSize.x, spacing.x);
        rows = ceilDiv(count, columns);
    } else {
        rows = fit(r.height - float(padding.vertical()), cellSize.y, spacing.y);
        columns = ceilDiv(count, rows);
    }
}

namespace {
// The columns and rows that hold cells.
void UsedCounts(int count, int columns, int rows, bool horizontal, int& usedColumns,
                int& usedRows) {
    if (count == 0) {
        usedColumns = usedRows = 0;
    } else if (horizontal) {
        usedColumns = std::min(columns, count);
        usedRows = (count + columns - 1) / columns;
    } else {
        usedRows = std::min(rows, count);
        usedColumns = (count + rows - 1) / rows;
    }
}
}  // namespace

LayoutSizes GridLayoutGroup::CalculateLayout(int axis) const {
    const int count = int(rectChildren().size());
    int columns = 1, rows = 1, usedColumns = 0, usedRows = 0;
    CellCounts(count, columns, rows);
    UsedCounts(count, columns, rows, startAxis == Axis::Horizontal, usedColumns, usedRows);
    const float size =
        axis == 0 ? float(padding.horizontal()) + Extent(usedColumns, cellSize.x, spacing.x)
                  : float(padding.vertical()) + Extent(usedRows, cellSize.y, spacing.y);
    return {size, size, 0};
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto children = rectChildren();
    const int count = int(children.size());
    int columns = 1, rows = 1, usedColumns = 0, usedRows = 0;
    CellCounts(count, columns, rows);
    const bool horizontal = startAxis == Axis::Horizontal;
    UsedCounts(count, columns, rows, horizontal, usedColumns, usedRows);
    const float cell = Along(cellSize, axis), gap = Along(spacing, axis);
    const float start = GetStartOffset(axis, Extent(axis == 0 ? usedColumns : usedRows, cell, gap));
    const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int column = horizontal ? i % columns : i / rows;
        int row = horizontal ? i / columns : i % rows;
        if (flipX) column = usedColumns - 1 - column;
        if (flipY) row = usedRows - 1 - row;
        SetChildAlongAxis(children[size_t(i)], axis,
                          start + (cell + gap) * float(axis == 0 ? column : row), cell);
    }
}

// ---- ContentSizeFitter, LayoutElement ----

void ContentSizeFitter::SetDirty() {
    if (isActiveAndEnabled()) ui_detail::MarkLayoutFor(this, true);
}

void ContentSizeFitter::OnDisable() {
    ui_detail::MarkLayoutFor(this, false);
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = gameObject()->rectTransform();
    if (fit == FitMode::Unconstrained || !rt) return;
    const LayoutSizes s = LayoutUtility::GetLayoutSizes(rt, axis);
    RectTransformUtility::SetSizeWithCurrentAnchors(
        rt, axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical,
        fit == FitMode::MinSize ? s.min : s.preferred);
}

void LayoutElement::SetDirty() {
    if (isActiveAndEnabled()) ui_detail::MarkLayoutFor(this, true);
}

void LayoutElement::OnDisable() {
    ui_detail::MarkLayoutFor(this, false);
}

// ---- utility, rebuilder ----

LayoutSizes LayoutUtility::GetLayoutSizes(const RectTransform* rt, int axis) {
    LayoutSizes s;
    const GameObject* go = rt->gameObject();
    if (LayoutGroup* g = GroupOn(go)) s = g->CalculateLayout(axis);
    ForEach<Text>(go, [&](Text* t) {
        if (t->isActiveAndEnabled())
            s.preferred =
                std::max(s.preferred, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    });
    ForEach<LayoutElement>(go, [&](LayoutElement* e) {
        if (!e->isActiveAndEnabled()) return;
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    });
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt || !rt->IsAlive()) return;
    ui_detail::RefreshCanvases(UiState::Get(), true);
    Rebuild(rt);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    if (rt && rt->IsAlive()) ui_detail::MarkLayout(UiState::Get(), rt);
}

namespace ui_detail {

void MarkLayout(UiState& s, RectTransform* rt) {
    if (!rt) return;
    if (s.dirtyIds.insert(uint64_t(rt->GetInstanceID())).second) s.dirtyLayouts.emplace_back(rt);
}

void MarkLayoutFor(const Component* c, bool create) {
    UiState* s = create ? &UiState::Get() : UiState::Peek();
    GameObject* go = c->gameObject();
    if (!s || !go) return;
    if (go->IsAlive()) {
        MarkLayout(*s, go->rectTransform());
    } else if (GameObject* parent = go->parent(); parent && parent->IsAlive()) {
        MarkLayout(*s, parent->rectTransform());
    }
}

void FlushLayouts(UiState& s) {
    if (s.dirtyLayouts.empty()) return;
    const auto dirty = std::exchange(s.dirtyLayouts, {});
    s.dirtyIds.clear();
    std::vector<RectTransform*> roots;
    for (const auto& ref : dirty) {
        RectTransform* rt = ref.get();
        if (!rt) continue;
        auto add = [&](RectTransform* root) {
            if (!root->gameObject()->activeInHierarchy()) return;
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        };
        add(LayoutRoot(rt));
        // An ignored object that changed may have just left its parent's layout.
        if (IgnoresLayout(rt->gameObject()))
            if (GameObject* p = rt->gameObject()->parent(); p && p->rectTransform() && GroupOn(p))
                add(LayoutRoot(p->rectTransform()));
    }
    for (RectTransform* root : roots) {
        const bool covered = std::any_of(roots.begin(), roots.end(), [&](RectTransform* other) {
            return other != root && IsInside(root->gameObject(), other->gameObject());
        });
        if (!covered) Rebuild(root);
    }
}

}  // namespace ui_detail
}  // namespace engine
