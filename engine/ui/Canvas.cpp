/*
 * Sizes and scales root canvases to the screen, answers questions of canvas order and scale by
 * walking up the parents, and combines canvas groups along the same path. Canvases register in the
 * shared UiState when enabled and leave it when disabled; both canvases and scalers raise its
 * canvasesChanged flag. RefreshCanvases consumes that flag, drives the root rectangles and marks
 * the changed ones, so layouts are flushed after it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/ui/UiState.h"

namespace engine {

using ui_detail::UiState;

// ---- Canvas ----

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// The walk does not stop at the first canvas: the last one found, the highest, wins. Without a
// canvas above, the result is this one.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) return c->EffectiveSortingOrder();
    return sortingOrder;
}

// Only a scaler on the root counts; one on a nested canvas is not consulted. The result is
// positive and finite, which RefreshCanvases needs as it divides the screen size by it.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float s = scaler->ScaleFactorFor({float(Screen::width()), float(Screen::height())});
    return s > 0 && std::isfinite(s) ? s : 1;
}

void Canvas::ForceUpdateCanvases() {
    UiState& s = UiState::Get();
    ui_detail::RefreshCanvases(s, true);
    ui_detail::FlushLayouts(s);
}

void Canvas::OnEnable() {
    UiState& s = UiState::Get();
    s.canvases.emplace_back(this);
    s.canvasesChanged = true;
}

void Canvas::OnDisable() {
    if (UiState* s = UiState::Peek()) {
        std::erase_if(s->canvases, [&](const Ref<Canvas>& c) { return c.get() == this || !c; });
        s->canvasesChanged = true;
    }
}

// ---- CanvasScaler ----

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    const Vec2 ref = referenceResolution;
    // Written as a negated test so that NaN fails it too; the ratios and logarithms below need
    // positive sizes.
    if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
    const float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // With sx = 2, sy = 0.5 and t = 0.5 the logarithms 1 and -1 blend to 0, a factor of 1; a plain
    // average would give 1.25.
    return std::exp2(Mathf::Lerp(std::log2(sx), std::log2(sy), t));
}

void CanvasScaler::OnEnable() {
    UiState::Get().canvasesChanged = true;
}

void CanvasScaler::OnDisable() {
    if (UiState* s = UiState::Peek()) s->canvasesChanged = true;
}

// ---- CanvasGroup ----

namespace {
// Visits the enabled groups from go upwards until one ignores its parents.
template <class Fn>
void ForGroups(const GameObject* go, Fn&& fn) {
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            fn(*group);
            // The stop takes effect after the object's last group, so the other enabled groups on
            // the same object still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1;
    ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool on = true;
    ForGroups(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool on = true;
    ForGroups(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

// ---- driving root canvases ----

namespace ui_detail {

void RefreshCanvases(UiState& s, bool force) {
    if (!force && !s.canvasesChanged && s.screenVersion == Screen::version()) return;
    // Cleared before the work, so a change raised during the loop is left for the next call.
    s.canvasesChanged = false;
    s.screenVersion = Screen::version();
    const Vec2 screen{float(Screen::width()), float(Screen::height())};
    // Walks a copy of the list, so a canvas that registers or leaves meanwhile does not disturb
    // the loop.
    std::vector<Ref<Canvas>> list = s.canvases;
    for (auto& ref : list) {
        Canvas* c = ref.get();
        if (!c || c->renderMode == RenderMode::WorldSpace || !c->isRootCanvas()) continue;
        RectTransform* rt = c->gameObject()->rectTransform();
        if (!rt) continue;
        const float k = c->scaleFactor();
        const Vec2 size = screen / k;
        const bool changed =
            !(rt->sizeDelta == size) || rt->localScale.x != k || rt->localScale.y != k;
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = size;
        rt->localScale = {k, k, 1};
        // Placing the pivot at its share of the screen puts the lower left corner at (0, 0). A
        // 1600 × 1200 screen with k = 2 gives size 800 × 600, and a centred pivot lands at (800,
        // 600).
        rt->SetPosition({screen.x * rt->pivot.x, screen.y * rt->pivot.y, rt->position().z});
        if (changed) MarkLayout(s, rt);
    }
}

}  // namespace ui_detail
}  // namespace engine
