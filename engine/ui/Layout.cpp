#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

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

// What a frame's pass knows of the changes since the last one: the marked objects (laid out
// whole, since any of their own layout values may have changed), the ways down to them, and
// the children the pass itself gives another size (laid out whole too). Everything else is
// as the last pass left it: laying it out again would change nothing, so the pass leaves it.
struct PassMarks {
    std::unordered_set<const GameObject*> marked, resized, onWay;
    std::unordered_map<const GameObject*, std::vector<GameObject*>> down;
    std::unordered_map<const GameObject*, int> firstChanged;
    const GameObject* root = nullptr;
    int whole = 0;  // above 0 inside a subtree laid out whole

    bool Whole(const GameObject* go) const { return marked.count(go) || resized.count(go); }
    // Adds the way from go up to the top.
    void AddWay(GameObject* go) {
        for (GameObject* c = go; c && onWay.insert(c).second; c = c->parent())
            if (GameObject* p = c->parent()) down[p].push_back(c);
    }
    // A child its parent's group has just given another size.
    void Resized(GameObject* child) {
        if (resized.insert(child).second && !onWay.count(child))
            down[child->parent()].push_back(child);
    }
};

PassMarks* gPass = nullptr;

bool IsGroupThatPlacesByParts(LayoutGroup* g) {
    return detail::ComponentCast<HorizontalOrVerticalLayoutGroup>::From(g) != nullptr;
}

// Whether go is laid out by parts in the running pass: not inside anything laid out whole.
bool ByParts(const GameObject* go) {
    if (!gPass || gPass->whole > 0) return false;
    for (const GameObject* g = go; g; g = g->parent()) {
        if (gPass->Whole(g)) return false;
        if (g == gPass->root) return true;
    }
    return false;
}

// Counts a subtree laid out whole.
struct WholeScope {
    bool on;
    explicit WholeScope(bool whole) : on(whole && gPass) {
        if (on) ++gPass->whole;
    }
    ~WholeScope() {
        if (on) --gPass->whole;
    }
};

// The children a pass goes into, each with whether it is laid out whole: every laid-out
// child when go is; else those on the way to a change and those given another size.
template <class Fn>
void ForChildrenToLayOut(GameObject* go, bool whole, Fn&& fn) {
    if (whole || !gPass) {
        ForLaidOutChildren(go, [&](GameObject* c) { fn(c, true); });
        return;
    }
    const auto it = gPass->down.find(go);
    if (it == gPass->down.end()) return;
    // Copied: laying a child out may add to the list (a child given another size).
    const std::vector<GameObject*> children = it->second;
    for (GameObject* c : children)
        if (c->IsAlive() && c->activeSelf() && !IgnoresLayout(c)) fn(c, gPass->Whole(c));
}

bool WholeAt(GameObject* go, bool whole) {
    if (whole) return true;
    // A grid places all its children at once: it and what it holds are laid out whole.
    LayoutGroup* g = GroupOn(go);
    return g && !IsGroupThatPlacesByParts(g);
}

void FitUp(GameObject* go, int axis, bool whole) {
    whole = WholeAt(go, whole);
    const WholeScope scope(whole);
    ForChildrenToLayOut(go, whole, [&](GameObject* c, bool w) { FitUp(c, axis, w); });
    ForEach<ContentSizeFitter>(go, [axis](ContentSizeFitter* f) {
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
    });
}

void GroupsDown(GameObject* go, int axis, bool whole) {
    whole = WholeAt(go, whole);
    const WholeScope scope(whole);
    if (LayoutGroup* g = GroupOn(go)) g->SetLayout(axis);
    ForChildrenToLayOut(go, whole, [&](GameObject* c, bool w) { GroupsDown(c, axis, w); });
}

void Rebuild(RectTransform* root, bool whole = true) {
    for (int axis = 0; axis < 2; ++axis) {
        FitUp(root->gameObject(), axis, whole);
        GroupsDown(root->gameObject(), axis, whole);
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
// A row's or column's sizes from its children's, along its direction or across it, added up
// child by child.
template <class Sum>
void Add(Sum& total, const LayoutSizes& s, float pad, bool across, float spacing) {
    if (across) {
        total.sizes.min = std::max(total.sizes.min, s.min + pad);
        total.sizes.preferred = std::max(total.sizes.preferred, s.preferred + pad);
        total.sizes.flexible = std::max(total.sizes.flexible, s.flexible);
    } else {
        total.sizes.min += s.min + spacing;
        total.sizes.preferred += s.preferred + spacing;
        total.sizes.flexible += s.flexible;
    }
    ++total.count;
}

template <class Sum>
LayoutSizes Finish(const Sum& sum, bool across, float spacing) {
    LayoutSizes total = sum.sizes;
    if (!across && sum.count > 0) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

bool LaidOutChild(GameObject* child) {
    return child && child->IsAlive() && child->activeSelf() && child->rectTransform() &&
           !IgnoresLayout(child);
}
}  // namespace

int HorizontalOrVerticalLayoutGroup::ReusableFrom(int axis) const {
    if (!ByParts(gameObject())) return 0;
    const GameObject* go = gameObject();
    auto [memo, fresh] = gPass->firstChanged.try_emplace(go, go->childCount());
    if (fresh) {
        // The changed children are found from the end, where new ones stand.
        if (const auto it = gPass->down.find(go); it != gPass->down.end())
            for (const GameObject* c : it->second)
                for (int i = go->childCount() - 1; i >= 0; --i)
                    if (go->GetChild(i) == c) {
                        memo->second = std::min(memo->second, i);
                        break;
                    }
    }
    const Placed& p = placed_[axis];
    if (!p.valid) return 0;
    // The children before it must be those placed last time, in the same order: one moved,
    // added or gone by hand without a mark is placed again with all after it.
    const int upTo = std::min(memo->second, int(p.children.size()));
    int from = 0;
    while (from < upTo && go->GetChild(from)->GetInstanceID() == p.children[size_t(from)].id)
        ++from;
    return from;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) const {
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool across = (axis == 1) != vertical_;
    const Placed& p = placed_[axis];
    const int from = ReusableFrom(axis);
    Sum sum{{pad, pad, 0}, 0};
    if (from > 0) sum = size_t(from) < p.children.size() ? p.children[size_t(from)].before : p.end;
    const GameObject* go = gameObject();
    for (int i = from; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (LaidOutChild(child))
            Add(sum, ChildSizes(child->rectTransform(), axis), pad, across, spacing);
    }
    return Finish(sum, across, spacing);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform::Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = (axis == 1) != vertical_;
    const float align = AlignmentOnAxis(axis);
    const bool byParts = ByParts(gameObject());
    GameObject* go = gameObject();
    Placed& p = placed_[axis];

    // Each child's sizes once, those before `from` as the last placing read them.
    const int from = ReusableFrom(axis);
    Sum sum{{pad, pad, 0}, 0};
    if (from > 0) sum = size_t(from) < p.children.size() ? p.children[size_t(from)].before : p.end;
    p.children.resize(size_t(from));
    for (int i = from; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        Placed::Child c;
        c.id = child->GetInstanceID();
        c.laidOut = LaidOutChild(child);
        c.before = sum;
        if (c.laidOut) {
            c.sizes = ChildSizes(child->rectTransform(), axis);
            Add(sum, c.sizes, pad, across, spacing);
        }
        p.children.push_back(c);
    }
    p.end = sum;

    float start = float(axis == 0 ? padding.left : padding.top);
    float perFlexible = 0, t = 0;
    if (!across) {
        const LayoutSizes total = Finish(sum, false, spacing);
        const float surplus = size - total.preferred;
        if (surplus > 0) {
            if (total.flexible == 0)
                start = GetStartOffset(axis, total.preferred - pad);
            else
                perFlexible = surplus / total.flexible;
        }
        // Between min and preferred sizes, all children shrink by the same fraction.
        t = total.preferred > total.min
                ? Mathf::Clamp01((size - total.min) / (total.preferred - total.min))
                : 0.0f;
    }
    // The children before `from` keep their places when nothing they depend on moved: they
    // hang from the group's start edge, so along the group's direction its size does not
    // matter beyond where the run starts and how slots stretch.
    const bool keep = from > 0 && p.valid && (across ? p.size == size : true) && p.start == start &&
                      p.t == t && p.perFlexible == perFlexible;
    const int first = keep ? from : 0;
    p.valid = true;
    p.size = size, p.start = start, p.t = t, p.perFlexible = perFlexible;

    float pos = first > 0 ? p.children[size_t(first - 1)].next : start;
    for (int i = first; i < go->childCount(); ++i) {
        Placed::Child& c = p.children[size_t(i)];
        if (c.laidOut) {
            GameObject* child = go->GetChild(i);
            RectTransform* rt = child->rectTransform();
            const LayoutSizes& s = c.sizes;
            float slot;
            if (across) {
                const float inner = size - pad;
                const float hi = std::max(s.min, s.flexible > 0 ? size : s.preferred);
                slot = std::clamp(inner, s.min, hi);
            } else {
                slot = Mathf::Lerp(s.min, s.preferred, t) + s.flexible * perFlexible;
            }
            const float at = across ? GetStartOffset(axis, slot) : pos;
            const RectTransform::Rect was = byParts ? rt->rect() : RectTransform::Rect{};
            if (control) {
                SetChildAlongAxis(rt, axis, at, slot);
            } else {
                const float own = Along(rt->sizeDelta, axis);
                SetChildAlongAxis(rt, axis, at + (slot - own) * align, own);
            }
            if (byParts) {
                const RectTransform::Rect now = rt->rect();
                if (now.width != was.width || now.height != was.height) gPass->Resized(child);
            }
            if (!across) pos += slot + spacing;
        }
        c.next = pos;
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
    UiState& s = UiState::Get();
    ui_detail::RefreshCanvases(s, true);
    Rebuild(rt);
    // Its size may have changed under its parent's group, which has not placed it since.
    if (GameObject* p = rt->gameObject()->parent(); p && p->rectTransform() && GroupOn(p))
        if (s.forcedLayouts.empty() || s.forcedLayouts.back().get() != rt)
            s.forcedLayouts.emplace_back(rt);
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
    PassMarks marks;
    for (const auto& ref : dirty)
        if (RectTransform* rt = ref.get()) {
            marks.marked.insert(rt->gameObject());
            marks.AddWay(rt->gameObject());
        }
    std::vector<RectTransform*> forced;
    for (const auto& ref : s.forcedLayouts)
        if (RectTransform* rt = ref.get();
            rt && std::find(forced.begin(), forced.end(), rt) == forced.end()) {
            forced.push_back(rt);
            marks.AddWay(rt->gameObject());
        }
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
    std::vector<const GameObject*> rebuilt;
    gPass = &marks;
    for (RectTransform* root : roots) {
        const bool covered = std::any_of(roots.begin(), roots.end(), [&](RectTransform* other) {
            return other != root && IsInside(root->gameObject(), other->gameObject());
        });
        if (covered) continue;
        marks.root = root->gameObject();
        marks.firstChanged.clear();
        Rebuild(root, marks.marked.count(root->gameObject()) > 0);
        rebuilt.push_back(root->gameObject());
    }
    gPass = nullptr;
    // What was rebuilt by force waits for a pass over its root.
    s.forcedLayouts.clear();
    for (RectTransform* rt : forced) {
        // Kept until a pass has gone through its parent's group (an ignored one holds none).
        bool placed = IgnoresLayout(rt->gameObject());
        for (const GameObject* g = rt->gameObject()->parent(); g && !placed; g = g->parent()) {
            placed = std::find(rebuilt.begin(), rebuilt.end(), g) != rebuilt.end();
            if (IgnoresLayout(g)) break;
        }
        if (!placed) s.forcedLayouts.emplace_back(rt);
    }
}

}  // namespace ui_detail
}  // namespace engine
