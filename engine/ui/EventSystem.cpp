/*
 * Turns pointer positions into handler calls. A raycast over the canvases, then over 2D colliders,
 * finds the top object, and routing sends hover, press, click and drag calls to it or to ancestors
 * that handle them. What must last between calls, such as the hovered, pressed and dragged
 * objects, lives in UiState's pointer. Handlers may destroy objects or route input themselves, so
 * the stored targets are Refs that are read again after calls. Direct calls and the queue drained
 * by ProcessInput share RouteMove, RouteDown and RouteUp.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiState.h"

namespace engine {

using ui_detail::PointerState;
using ui_detail::UiState;

namespace {

// Measured from press to press on the same object; a gap of exactly this length starts a new
// count.
constexpr double kMultiClickSeconds = 0.3;

// ---- roles ----

// What a component is to the event system: the handler interfaces it implements and the UI
// parts the raycast reads. Found by casts once per component and kept on it; a new kind of
// raycast target or handler adds a bit here.
enum Role : uint32_t {
    kEnterRole = 1u << 0,
    kExitRole = 1u << 1,
    kDownRole = 1u << 2,
    kUpRole = 1u << 3,
    kClickRole = 1u << 4,
    kInitializeDragRole = 1u << 5,
    kBeginDragRole = 1u << 6,
    kDragRole = 1u << 7,
    kEndDragRole = 1u << 8,
    // The bits from 16 up tell component types apart; the low ones stand for handler interfaces.
    kBehaviourRole = 1u << 16,
    kCanvasRole = 1u << 17,
    kCanvasGroupRole = 1u << 18,
    kGraphicRole = 1u << 19,
    // Part of every mask that Roles computes, so a component with no role at all still has a
    // nonzero mask and is not cast again.
    kKnownRole = 1u << 31,
};

// Declared without a body: a type used as a role needs its own specialization below, or the build
// fails.
template <class I>
constexpr uint32_t RoleOf();
template <>
constexpr uint32_t RoleOf<IPointerEnterHandler>() {
    return kEnterRole;
}
template <>
constexpr uint32_t RoleOf<IPointerExitHandler>() {
    return kExitRole;
}
template <>
constexpr uint32_t RoleOf<IPointerDownHandler>() {
    return kDownRole;
}
template <>
constexpr uint32_t RoleOf<IPointerUpHandler>() {
    return kUpRole;
}
template <>
constexpr uint32_t RoleOf<IPointerClickHandler>() {
    return kClickRole;
}
template <>
constexpr uint32_t RoleOf<IInitializePotentialDragHandler>() {
    return kInitializeDragRole;
}
template <>
constexpr uint32_t RoleOf<IBeginDragHandler>() {
    return kBeginDragRole;
}
template <>
constexpr uint32_t RoleOf<IDragHandler>() {
    return kDragRole;
}
template <>
constexpr uint32_t RoleOf<IEndDragHandler>() {
    return kEndDragRole;
}
template <>
constexpr uint32_t RoleOf<Canvas>() {
    return kCanvasRole;
}
template <>
constexpr uint32_t RoleOf<CanvasGroup>() {
    return kCanvasGroupRole;
}
template <>
constexpr uint32_t RoleOf<Graphic>() {
    return kGraphicRole;
}

template <class... T>
uint32_t CastRoles(const Component* c) {
    return ((dynamic_cast<const T*>(c) ? RoleOf<T>() : 0u) | ...);
}

// The first call pays for the casts and stores the mask on the component; later calls read it
// back. This holds because an object's dynamic type does not change once it is built.
uint32_t Roles(const Component* c) {
    uint32_t roles = c->eventRoles();
    if (roles & kKnownRole) return roles;
    roles =
        kKnownRole | (dynamic_cast<const Behaviour*>(c) ? kBehaviourRole : 0u) |
        CastRoles<IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                  IPointerClickHandler, IInitializePotentialDragHandler, IBeginDragHandler,
                  IDragHandler, IEndDragHandler, Canvas, CanvasGroup, Graphic>(c);
    c->SetEventRoles(roles);
    return roles;
}

// A Behaviour must also be active and enabled to receive calls; a component of another kind need
// only be alive. The role bit makes the static_cast valid.
bool Live(const Component* c) {
    if (!c->IsAlive()) return false;
    if (Roles(c) & kBehaviourRole) return static_cast<const Behaviour*>(c)->isActiveAndEnabled();
    return true;
}

// The live components of go with the role, in order; a UI part comes back as its own type.
template <class T, class Visit>
void ForEachWithRole(const GameObject* go, Visit visit) {
    // Checks IsAlive but not whether the component is enabled, because Walk must see a disabled
    // canvas in order to skip its subtree. Visitors test enabled themselves, and end the loop by
    // returning false.
    for (auto& c : go->components())
        if ((Roles(c.get()) & RoleOf<T>()) && c->IsAlive())
            if (!visit(static_cast<T*>(c.get()))) return;
}

template <class I>
bool HasHandler(const GameObject* go) {
    for (auto& c : go->components())
        if ((Roles(c.get()) & RoleOf<I>()) && Live(c.get())) return true;
    return false;
}

template <class I>
std::vector<Ref<Component>> HandlersOn(GameObject* go) {
    std::vector<Ref<Component>> out;
    if (!go || !go->IsAlive()) return out;
    for (auto& c : go->components())
        if ((Roles(c.get()) & RoleOf<I>()) && Live(c.get())) out.emplace_back(c.get());
    return out;
}

// The search starts at the object itself and ends at the nearest ancestor with a live handler, so
// a press on a button's label reaches the button.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* g = from; g; g = g->parent())
        if (g->IsAlive() && HasHandler<I>(g)) return g;
    return nullptr;
}

// Calls every live handler of I on go; the list is taken first, as a handler may add or
// destroy components.
template <class I, class Call>
void Execute(GameObject* go, PointerEventData& data, Call call) {
    // Each handler is checked again just before its call, since an earlier one may have disabled
    // or destroyed it. The cast is dynamic because the interface is a separate base of the
    // component, not one derived from Component.
    for (auto& ref : HandlersOn<I>(go))
        if (Component* c = ref.get(); c && Live(c)) call(*dynamic_cast<I*>(c), data);
}

// ---- raycasting ----

std::vector<int> HierarchyKey(GameObject* go) {
    // Sibling indices from the root down, led by the scene's position among the loaded scenes. The
    // second root of the first scene has {0, 1} and its third child {0, 1, 2}; compared element by
    // element, a parent sorts before its children and an earlier sibling's subtree before a later
    // one's.
    std::vector<int> key;
    for (GameObject* g = go; g; g = g->parent()) key.push_back(g->GetSiblingIndex());
    const auto scenes = Engine::Get().loadedScenes();
    const auto at = std::find(scenes.begin(), scenes.end(), go->scene());
    key.push_back(int(at - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

struct Walker {
    Vec2 point;
    std::vector<RaycastResult> hits;
    // Counts visited objects across all roots in one walk, parents before children, so a larger
    // depth means later in hierarchy order.
    int order = 0;

    void Walk(GameObject* go, int sorting, bool blocks, bool top) {
        const int depth = ++order;
        Canvas* canvas = nullptr;
        ForEachWithRole<Canvas>(go, [&](Canvas* c) {
            canvas = c;
            return false;  // the first one
        });
        if (canvas) {
            // Leaving here skips the whole subtree, nested canvases included.
            if (!canvas->enabled()) return;
            // A root uses its own order. A nested canvas keeps the order passed down unless it
            // overrides: under a root of order 5, a nested canvas with sortingOrder 9 still hits
            // at 5 without overrideSorting.
            if (top || canvas->overrideSorting) sorting = canvas->sortingOrder;
        }
        ForEachWithRole<CanvasGroup>(go, [&](CanvasGroup* g) {
            // A group that ignores its parents restarts the combination: below a group that does
            // not block, such a group with blocksRaycasts set makes its subtree hittable again.
            if (g->enabled())
                blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
            return true;
        });
        // The children are walked even when this object does not block, since a group further down
        // may ignore its parents.
        if (blocks) HitGraphic(go, sorting, depth);
        for (int i = 0; i < go->childCount(); ++i) {
            GameObject* child = go->GetChild(i);
            // activeSelf is enough here: the root was checked as active in the hierarchy, and each
            // parent on the way down passed this test.
            if (child->IsAlive() && child->activeSelf()) Walk(child, sorting, blocks, false);
        }
    }

    // A graphic raycast target: the first live one of go whose rectangle holds the point.
    void HitGraphic(GameObject* go, int sorting, int depth) {
        ForEachWithRole<Graphic>(go, [&](Graphic* gr) {
            if (!gr->isActiveAndEnabled() || !gr->raycastTarget || !gr->rectTransform())
                return true;
            if (!RectTransformUtility::RectangleContainsScreenPoint(gr->rectTransform(), point))
                return true;
            // One hit per object: returning false ends the search, so a second graphic on the same
            // object adds nothing.
            hits.push_back({go, gr, sorting, depth, point});
            return false;
        });
    }
};

// Canvases come first, because driving them marks the layouts that the flush then runs. Forced, so
// that a raycast sees current rectangles even when no change was flagged.
void Prepare(UiState& s) {
    ui_detail::RefreshCanvases(s, true);
    ui_detail::FlushLayouts(s);
}

std::vector<RaycastResult> RaycastAllIn(UiState& s, Vec2 point) {
    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (auto& ref : s.canvases) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas())
            roots.emplace_back(HierarchyKey(c->gameObject()), c);
    }
    // The roots are walked in hierarchy order, so that between canvases of equal sorting order the
    // later one gets the larger depths and wins.
    std::sort(roots.begin(), roots.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Walker w{point, {}, 0};
    for (auto& [key, c] : roots) {
        // The walk starts at the canvas, so groups on objects above it are taken into account here
        // as the starting value.
        GameObject* parent = c->gameObject()->parent();
        w.Walk(c->gameObject(), c->sortingOrder, !parent || CanvasGroup::BlocksRaycastsAt(parent),
               true);
    }
    // Depth is unique per object, so the order is total.
    std::sort(w.hits.begin(), w.hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Topmost first: hits with (order, depth) of (0, 3), (0, 7) and (1, 2) come out as (1, 2),
        // (0, 7), (0, 3).
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    // A member of a local object is not moved out implicitly, hence the explicit move.
    return std::move(w.hits);
}

// A world-space 2D collider takes what no canvas target does.
RaycastResult WorldHit(Vec2 point) {
    // With no collider at the point gameObject is null, and routing treats that as a pointer over
    // nothing.
    RaycastResult hit;
    hit.gameObject = Physics2D::ScreenHit(point);
    hit.screenPosition = point;
    return hit;
}

// The screen point of an object's enabled 2D collider, for a click by path.
std::optional<Vec2> ColliderCentre(GameObject* go) {
    auto* collider = go->GetComponent<Collider2D>();
    if (!collider || !collider->isActiveAndEnabled()) return std::nullopt;
    return Physics2D::WorldToScreen(collider->worldCenter());
}

// The topmost target at point, UI first, then the world's colliders; the UI is prepared.
RaycastResult TopHitIn(UiState& s, Vec2 point) {
    auto hits = RaycastAllIn(s, point);
    if (hits.empty()) return WorldHit(point);
    return hits.front();
}

RaycastResult TopHit(UiState& s, Vec2 point) {
    Prepare(s);
    return TopHitIn(s, point);
}

// ---- routing ----

PointerEventData MakeData(const PointerState& p, const RaycastResult& hit, Vec2 delta = {}) {
    // A snapshot for the handlers: what they write into it does not reach the pointer's state,
    // except useDragThreshold, which RouteDown copies back.
    PointerEventData d;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.clickCount = p.clickCount;
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    d.useDragThreshold = p.useDragThreshold;
    d.pointerCurrentRaycast = hit;
    d.pointerEnter = p.enter.get();
    d.pointerPress = p.press.get();
    d.rawPointerPress = p.rawPress.get();
    d.pointerDrag = p.drag.get();
    return d;
}

// The nearest object that is a or b itself or an ancestor of both; null when they share no root or
// either is null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

// Moving from A/B/C to A/D exits C, then B, and enters D; A, the common ancestor, hears nothing.
// Coming from nothing, the target and all its ancestors are entered, the target first.
void UpdateHover(PointerState& p, const RaycastResult& hit) {
    GameObject* target = hit.gameObject;
    GameObject* old = p.enter.get();
    if (!target || !old) {
        PointerEventData d = MakeData(p, hit);
        // The list is needed because the entered object may be destroyed while its ancestors are
        // still hovered: they get their exit here, before a new target is entered from scratch. It
        // is emptied before the handlers run, so a handler that routes input finds nothing
        // hovered.
        for (auto& h : std::exchange(p.hovered, {}))
            if (GameObject* g = h.get())
                Execute<IPointerExitHandler>(g, d, [](auto& x, auto& e) { x.OnPointerExit(e); });
        p.enter = {};
        if (!target) return;
        old = nullptr;
    }
    if (old == target) return;
    GameObject* common = CommonRoot(old, target);
    for (GameObject* g = old; g && g != common; g = g->parent()) {
        PointerEventData d = MakeData(p, hit);
        Execute<IPointerExitHandler>(g, d, [](auto& x, auto& e) { x.OnPointerExit(e); });
        std::erase_if(p.hovered, [&](const Ref<GameObject>& h) { return h.get() == g || !h; });
    }
    p.enter = target;
    for (GameObject* g = target; g && g != common; g = g->parent()) {
        PointerEventData d = MakeData(p, hit);
        Execute<IPointerEnterHandler>(g, d, [](auto& x, auto& e) { x.OnPointerEnter(e); });
        p.hovered.emplace_back(g);
    }
}

void ProcessDrag(UiState& s, const RaycastResult& hit, Vec2 delta) {
    PointerState& p = s.pointer;
    if (!p.drag.get() || (delta.x == 0 && delta.y == 0)) return;
    if (!p.dragging) {
        // Straight distance from the press point, not the path travelled. With a threshold of 10,
        // a move of 6 does nothing; a further 5 the same way makes 11 and starts the drag, and
        // OnDrag follows in the same call.
        const bool far = (p.position - p.pressPosition).Magnitude() >= s.dragThreshold;
        if (p.useDragThreshold && !far) return;
        p.dragging = true;
        PointerEventData d = MakeData(p, hit, delta);
        Execute<IBeginDragHandler>(p.drag.get(), d, [](auto& x, auto& e) { x.OnBeginDrag(e); });
    }
    // Dragging something other than what was pressed lets go of the press: no click.
    if (p.press.get() != p.drag.get()) {
        GameObject* press = p.press.get();
        // Cleared before OnPointerUp runs, so the later release sends no second up. This is the
        // case of a button inside a draggable parent: the button is let go once the parent starts
        // to drag.
        p.press = {};
        p.rawPress = {};
        p.eligibleForClick = false;
        if (press) {
            PointerEventData d = MakeData(p, hit, delta);
            Execute<IPointerUpHandler>(press, d, [](auto& x, auto& e) { x.OnPointerUp(e); });
        }
    }
    // Read again, because the handlers above may have destroyed the dragged object or ended the
    // drag.
    if (GameObject* drag = p.drag.get()) {
        PointerEventData d = MakeData(p, hit, delta);
        Execute<IDragHandler>(drag, d, [](auto& x, auto& e) { x.OnDrag(e); });
    }
}

// known: the top hit at point, when the caller just found it with nothing run since.
RaycastResult RouteMove(UiState& s, Vec2 point, const RaycastResult* known = nullptr) {
    PointerState& p = s.pointer;
    // Taken before the stored position is overwritten; ProcessDrag ignores a zero delta.
    const Vec2 delta = point - p.position;
    p.position = point;
    RaycastResult hit = known ? *known : TopHit(s, point);
    UpdateHover(p, hit);
    if (p.pressed) ProcessDrag(s, hit, delta);
    return hit;
}

void Release(UiState& s, const RaycastResult& hit) {
    PointerState& p = s.pointer;
    // The pointer's state is reset before the handlers run, so one may route input itself.
    PointerEventData d = MakeData(p, hit);
    GameObject* press = p.press.get();
    // Null unless the drag really began, so OnEndDrag is not sent for a press that stayed within
    // the threshold.
    GameObject* drag = p.dragging ? p.drag.get() : nullptr;
    const bool eligible = p.eligibleForClick;
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.press = {};
    p.rawPress = {};
    p.drag = {};
    // The handlers below may destroy either object; the Refs are read again after each step and
    // the raw pointers are not trusted across calls.
    Ref<GameObject> pressRef(press), dragRef(drag);
    if (press) Execute<IPointerUpHandler>(press, d, [](auto& x, auto& e) { x.OnPointerUp(e); });
    press = pressRef.get();
    // A click needs the release to be over the pressed object or a descendant that leads to it, so
    // sliding off a button before letting go sends an up but no click.
    if (press && eligible && press == FindHandler<IPointerClickHandler>(hit.gameObject))
        Execute<IPointerClickHandler>(press, d, [](auto& x, auto& e) { x.OnPointerClick(e); });
    if (GameObject* g = dragRef.get())
        Execute<IEndDragHandler>(g, d, [](auto& x, auto& e) { x.OnEndDrag(e); });
}

void RouteDown(UiState& s, Vec2 point, const RaycastResult* known = nullptr) {
    // The move comes first, so exits and enters for the new position are sent before the press.
    RaycastResult hit = RouteMove(s, point, known);
    PointerState& p = s.pointer;
    if (p.pressed) Release(s, hit);  // a down without an up: the old press ends first
    p.pressed = true;
    p.pressPosition = point;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    GameObject* over = hit.gameObject;
    // A down handler anywhere up the chain is preferred; an object that handles just clicks is
    // pressed when there is none.
    GameObject* pressed = FindHandler<IPointerDownHandler>(over);
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(over);
    const double now = Time::time();
    // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2, 1: the last gap is 0.4. Each
    // press restarts the clock, so a third at 1.4 would count 3. A press on nothing counts 1.
    if (pressed && pressed == p.lastPress.get() && now - p.clickTime < kMultiClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.press = pressed;
    p.rawPress = over;
    p.lastPress = pressed;
    p.drag = FindHandler<IDragHandler>(over);
    // A local copy, since OnPointerDown may route input and change p.drag, or destroy the object.
    Ref<GameObject> drag = p.drag;
    if (pressed) {
        PointerEventData d = MakeData(p, hit);
        Execute<IPointerDownHandler>(pressed, d, [](auto& x, auto& e) { x.OnPointerDown(e); });
    }
    if (GameObject* g = drag.get()) {
        PointerEventData d = MakeData(p, hit);
        Execute<IInitializePotentialDragHandler>(
            g, d, [](auto& x, auto& e) { x.OnInitializePotentialDrag(e); });
        // Lets the handler switch the threshold off for this press, so that the first movement
        // starts the drag.
        p.useDragThreshold = d.useDragThreshold;
    }
}

void RouteUp(UiState& s, Vec2 point) {
    RaycastResult hit = RouteMove(s, point);
    // Tested after the move, whose handlers may have ended the press; an up without a press just
    // moves the pointer.
    if (s.pointer.pressed) Release(s, hit);
}

bool IsInside(GameObject* go, GameObject* ancestor) {
    for (GameObject* g = go; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

}  // namespace

// ---- EventSystem ----

bool EventSystem::enabled() {
    return UiState::Get().eventsEnabled;
}
void EventSystem::SetEnabled(bool value) {
    UiState::Get().eventsEnabled = value;
}
float EventSystem::pixelDragThreshold() {
    return UiState::Get().dragThreshold;
}
void EventSystem::SetPixelDragThreshold(float pixels) {
    // Negative values become 0, and with 0 any movement starts a drag.
    UiState::Get().dragThreshold = std::max(0.0f, pixels);
}

// Answers even while event handling is switched off, which stops routing but not queries.
RaycastResult EventSystem::Raycast(Vec2 screenPoint) {
    return TopHit(UiState::Get(), screenPoint);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    UiState& s = UiState::Get();
    Prepare(s);
    return RaycastAllIn(s, screenPoint);
}

// Casts anew at the last routed position, so objects that have moved since are seen where they are
// now; a 2D collider counts as well as UI.
bool EventSystem::IsPointerOverGameObject() {
    return Raycast(UiState::Get().pointer.position).isValid();
}

void EventSystem::PointerMove(Vec2 screenPoint) {
    UiState& s = UiState::Get();
    if (s.eventsEnabled) RouteMove(s, screenPoint);
}

void EventSystem::PointerDown(Vec2 screenPoint) {
    UiState& s = UiState::Get();
    if (s.eventsEnabled) RouteDown(s, screenPoint);
}

void EventSystem::PointerUp(Vec2 screenPoint) {
    UiState& s = UiState::Get();
    if (s.eventsEnabled) RouteUp(s, screenPoint);
}

void EventSystem::Click(Vec2 screenPoint) {
    PointerDown(screenPoint);
    PointerUp(screenPoint);
}

bool EventSystem::ClickObject(GameObject* go) {
    UiState& s = UiState::Get();
    if (!s.eventsEnabled || !go || !go->IsAlive() || !go->activeInHierarchy()) return false;
    const std::optional<Vec2> worldCentre = ColliderCentre(go);
    if (!go->rectTransform() && !worldCentre) return false;
    Prepare(s);
    // An object with an enabled 2D collider is clicked at the collider's centre, even if it has a
    // RectTransform too.
    const Vec2 centre =
        worldCentre ? *worldCentre : RectTransformUtility::WorldCenter(go->rectTransform());
    const RaycastResult top = TopHitIn(s, centre);
    const bool reached = top.gameObject && IsInside(top.gameObject, go);
    if (!reached)
        Log::Debug("click on {} landed on {}", go->Path(),
                   top.gameObject ? top.gameObject->Path() : std::string("nothing"));
    // The click goes to whatever lies on top at that point, even when that is not go; the result
    // tells which it was. The known hit spares RouteDown a raycast, while RouteUp casts again
    // because the down handlers may have changed the UI.
    RouteDown(s, centre, &top);
    RouteUp(s, centre);
    return reached;
}

bool EventSystem::ClickPath(std::string_view path) {
    GameObject* go = GameObject::FindInScenes(path);
    if (!go) Log::Debug("click: nothing at {}", path);
    return ClickObject(go);
}

// ---- queued input ----

namespace ui_detail {

void ProcessInput(UiState& s) {
    for (int key : std::exchange(s.keyQueue, {})) s.keyDownFrame[key] = int64_t(Time::frameCount());
    if (s.inputQueue.empty()) return;
    // The queue is taken whole, so commands that handlers add during the loop wait for the next
    // call.
    const auto queue = std::exchange(s.inputQueue, {});
    const int64_t frame = int64_t(Time::frameCount());
    for (const PointerCommand& cmd : queue) {
        // Mouse state is recorded even when events are off. A down and an up in one batch leave
        // mouseHeld false but stamp both frames, so the short press is not lost.
        s.mousePosition = cmd.position;
        if (cmd.kind == PointerCommand::Kind::Down) {
            s.mouseHeld = true;
            s.downFrame = frame;
        } else if (cmd.kind == PointerCommand::Kind::Up) {
            s.mouseHeld = false;
            s.upFrame = frame;
        }
        // Tested for each command, since a handler run by an earlier one may have switched events
        // off.
        if (!s.eventsEnabled) continue;
        switch (cmd.kind) {
            case PointerCommand::Kind::Move:
                RouteMove(s, cmd.position);
                break;
            case PointerCommand::Kind::Down:
                RouteDown(s, cmd.position);
                break;
            case PointerCommand::Kind::Up:
                RouteUp(s, cmd.position);
                break;
        }
    }
}

}  // namespace ui_detail
}  // namespace engine
