/*
 * Sends pointer input to small UI trees and checks which object is hit, which handlers are called
 * and in what order. Input arrives in two ways: calls on EventSystem act at once, while events
 * queued on Input wait for the next engine step. A hit goes to the topmost graphic that takes
 * raycasts, and a click then goes to the nearest handler at or above it. Small recorder components
 * log what they receive, so whole sequences can be compared. The last test covers how a canvas
 * scales to the screen, since hits are mapped through that scale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

// The tree that each click case may rearrange before the click: the canvas holds the panel and the
// panel holds the button. The pointers own nothing; the objects belong to the engine of that case.
struct Screenful {
    Canvas* canvas;
    GameObject* panel;
    Button* ok;
};

// Every pointer event a component gets, as "<name> <event>".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    // Points to a list owned by the test and shared by several recorders, which keeps events on
    // different objects in one common order. It must be set before the first event arrives,
    // because Add writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

  private:
    void Add(const char* what) { log->push_back(gameObject()->name + " " + what); }
};

class DragRecorder : public Behaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        // The movement since the last event, cut to whole pixels so that it compares cleanly as
        // text.
        log.push_back("drag " + std::to_string(int(e.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Notes the state of button 0 once per frame, so entry n of each list belongs to the n-th frame
// since the component was added.
class MouseWatcher : public Behaviour {
  public:
    std::vector<bool> downs;
    std::vector<bool> held;

  protected:
    void Update() override {
        downs.push_back(Input::GetMouseButtonDown(0));
        held.push_back(Input::GetMouseButton(0));
    }
};

constexpr Vec2 kCentre{960, 540};

TEST(EventSystemTest, ClickReachesOnlyTheTopmostRaycastTarget) {
    DefaultScreen screen;
    struct Case {
        const char* what;
        std::function<void(Screenful&)> arrange;
        bool clicked;
    };
    // At 400 x 400 around the same centre, the cover hides the 200 x 80 button completely, so no
    // part of the button is left to hit beside it.
    auto cover = [](GameObject* parent) { return MakeBox("Cover", parent, {0, 0}, {400, 400}); };
    // Makes a separate root canvas with its own sorting order and a cover in it, for the cases
    // where canvases compete instead of siblings.
    auto overlay = [&](int order) {
        Canvas* c = MakeCanvas("Overlay", order);
        cover(c->gameObject());
        return c;
    };
    const std::vector<Case> cases = {
        {"nothing over it", [](Screenful&) {}, true},
        {"a later sibling covers it", [&](Screenful& s) { cover(s.panel); }, false},
        {"the cover is no raycast target",
         [&](Screenful& s) { cover(s.panel)->raycastTarget = false; }, true},
        {"the cover is inactive",
         [&](Screenful& s) { cover(s.panel)->gameObject()->SetActive(false); }, true},
        {"the cover's image is disabled", [&](Screenful& s) { cover(s.panel)->SetEnabled(false); },
         true},
        {"the cover's group lets raycasts through",
         [&](Screenful& s) {
             cover(s.panel)->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         true},
        {"a group inside the cover ignores its parents and blocks",
         [&](Screenful& s) {
             // The outer box lets raycasts through, which would normally hold for its children
             // too. The inner box ignores the groups above it and so still blocks the button.
             GameObject* c = cover(s.panel)->gameObject();
             c->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             Image* inner = MakeBox("Inner", c, {0, 0}, {300, 300});
             inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         false},
        {"the cover is an earlier sibling, drawn beneath",
         [&](Screenful& s) { cover(s.panel)->gameObject()->SetSiblingIndex(0); }, true},
        {"an earlier canvas with a higher sorting order covers it",
         [&](Screenful&) { overlay(5)->gameObject()->SetSiblingIndex(0); }, false},
        {"a later canvas with a lower sorting order", [&](Screenful&) { overlay(-1); }, true},
        {"the covering canvas is disabled", [&](Screenful&) { overlay(5)->SetEnabled(false); },
         true},
        {"a later nested canvas draws in its parent's order",
         [&](Screenful& s) {
             // Without overrideSorting the order -5 has no effect: the nested canvas is drawn in
             // its place as a later sibling and covers the button. The next case turns overriding
             // on, and the same -5 puts it beneath.
             Canvas* nested = MakeCanvas("Nested", -5, s.panel);
             cover(nested->gameObject());
         },
         false},
        {"a later nested canvas that overrides to a lower order",
         [&](Screenful& s) {
             Canvas* nested = MakeCanvas("Nested", -5, s.panel);
             nested->overrideSorting = true;
             cover(nested->gameObject());
         },
         true},
        {"the button's own label covers its centre",
         [](Screenful& s) {
             // The label is what the ray hits, but it has no click handler, so the click goes up
             // to its parent, the button.
             MakeBox("Label", s.ok->gameObject(), {0, 0}, {150, 40});
         },
         true},
        {"the button is inactive", [](Screenful& s) { s.ok->gameObject()->SetActive(false); },
         false},
        {"the button's canvas is disabled", [](Screenful& s) { s.canvas->SetEnabled(false); },
         false},
        {"the button's group lets raycasts through",
         [](Screenful& s) { s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
        {"the button is scaled to nothing",
         [](Screenful& s) {
             // Scaled to zero, the button has no area left that a ray could hit.
             s.ok->transform()->localScale = {0, 0, 1};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps the canvases and covers of one case from getting in the
        // way of the next.
        Engine e;
        int clicks = 0;
        Screenful s;
        s.canvas = MakeCanvas("Canvas");
        s.panel = GameObject::CreateUI("Panel", s.canvas->gameObject());
        s.panel->rectTransform()->sizeDelta = {800, 600};
        s.ok = MakeButton("OkButton", s.panel, {0, 0}, {200, 80}, &clicks);
        c.arrange(s);
        // The path names the objects from the root down, so it depends on the names given just
        // above. The returned value and the click count must agree: a covered button reports false
        // and its listener is not called.
        EXPECT_EQ(EventSystem::ClickPath("Canvas/Panel/OkButton"), c.clicked);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}

TEST(EventSystemTest, ClickPathMissesWhatIsNotThere) {
    DefaultScreen screen;
    Engine e;
    MakeCanvas("Canvas");
    EXPECT_FALSE(EventSystem::ClickPath("Canvas/Nope"));
    EXPECT_FALSE(EventSystem::ClickObject(nullptr));
}

TEST(EventSystemTest, RaycastMapsScreenPixelsThroughTheCanvas) {
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
    // Anchored to the lower-left corner of the screen, 100 x 50 from (10, 20).
    Image* corner = MakeBox("Corner", canvas->gameObject(), {10, 20}, {100, 50});
    RectTransform* rt = corner->rectTransform();
    // With both anchors in the lower left corner the position counts from there, and with the
    // pivot at (0, 0) the box extends to the right and upwards from it. It therefore covers x from
    // 10 to 110 and y from 20 to 70.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    struct Probe {
        Vec2 at;
        bool hit;
    };
    // The left and bottom edges belong to the box, the right and top ones do not: (10, 20) hits,
    // while x = 110 and y = 70 miss.
    for (Probe p : {Probe{{10, 20}, true}, Probe{{109.5f, 69.5f}, true}, Probe{{110, 40}, false},
                    Probe{{50, 70}, false}, Probe{{9.5f, 40}, false}}) {
        SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
        EXPECT_EQ(EventSystem::Raycast(p.at).gameObject == corner->gameObject(), p.hit);
    }
    auto all = EventSystem::RaycastAll({50, 40});
    // The canvas's own object is not in the result: only graphics can be hit, and the box is the
    // only one here.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].graphic, corner);
}

TEST(EventSystemTest, EnterAndExitFollowTheHierarchyAndClickNeedsDownAndUpOnOneHandler) {
    DefaultScreen screen;
    Engine e;
    std::vector<std::string> log;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakeBox("Panel", canvas->gameObject(), {0, 0}, {600, 400});
    Image* child = MakeBox("Child", panel->gameObject(), {-100, 0}, {100, 100});
    Image* other = MakeBox("Other", canvas->gameObject(), {600, 0}, {100, 100});
    for (Image* i : {panel, child, other}) i->gameObject()->AddComponent<Recorder>()->log = &log;
    // The panel spans x from 660 to 1260 and the child from 810 to 910, so x = 860 is on the child
    // and x = 1060 on the panel alone. The other box, around x = 1560, lies clear of both.
    const Vec2 onChild = kCentre + Vec2{-100, 0}, onPanel = kCentre + Vec2{100, 0},
               onOther = kCentre + Vec2{600, 0};
    // Returns the events logged so far and empties the list, so each check sees only what happened
    // since the one before.
    auto take = [&] { return std::exchange(log, {}); };

    // The pointer counts as inside the ancestors of what it hits, so the panel is entered as well,
    // after the child.
    EventSystem::PointerMove(onChild);
    EXPECT_EQ(take(), (std::vector<std::string>{"Child enter", "Panel enter"}));
    // The panel was already entered and still holds the pointer, so moving from the child onto it
    // yields just the child's exit.
    EventSystem::PointerMove(onPanel);
    EXPECT_EQ(take(), (std::vector<std::string>{"Child exit"}));
    // A click moves the pointer there first, hence the enter before the down. The panel is not
    // entered again because the pointer never left it.
    EventSystem::Click(onChild);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"Child enter", "Child down", "Child up", "Child click"}));
    EventSystem::PointerDown(onChild);
    EventSystem::PointerUp(onOther);  // released elsewhere: up goes to the pressed one, no click
    EXPECT_EQ(take(), (std::vector<std::string>{"Child down", "Child exit", "Panel exit",
                                                "Other enter", "Child up"}));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EventSystem::PointerMove({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"Other exit"}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST(EventSystemTest, DraggingAnotherHandlerCancelsTheClick) {
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
    // The drag handler sits on the list and the click handler on the button inside it, so a press
    // on the button can turn into a drag of its parent.
    Image* list = MakeBox("List", canvas->gameObject(), {0, 0}, {600, 400});
    auto* drags = list->gameObject()->AddComponent<DragRecorder>();
    int clicks = 0;
    MakeButton("Item", list->gameObject(), {0, 0}, {200, 80}, &clicks);

    // Within the threshold it stays a click.
    EventSystem::PointerDown(kCentre);
    EventSystem::PointerMove(kCentre + Vec2{5, 0});
    EventSystem::PointerUp(kCentre + Vec2{5, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(drags->log.empty());

    EventSystem::PointerDown(kCentre);
    // 30 pixels is past the threshold, so the drag begins here. The first drag event carries the
    // whole way from the press, 30, and the next only the 10 since then.
    EventSystem::PointerMove(kCentre + Vec2{30, 0});
    EventSystem::PointerMove(kCentre + Vec2{40, 0});
    EventSystem::PointerUp(kCentre + Vec2{40, 0});
    // The count still stands at 1 from the first press. The pointer was let go over the button,
    // but the list had taken the press over as a drag.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drags->log, (std::vector<std::string>{"begin", "drag 30", "drag 10", "end"}));
}

TEST(EventSystemTest, QueuedInputIsRoutedInTheInputPhase) {
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Ok", canvas->gameObject(), {0, 0}, {200, 80}, &clicks);
    auto* watcher = GameObject::Create("Watcher")->AddComponent<MouseWatcher>();

    // A tap is queued as two events, a down and an up at the same place.
    Input::QueueTap(kCentre);
    EXPECT_EQ(Input::queuedEvents(), 2u);
    EXPECT_EQ(clicks, 0);  // nothing happens before the frame
    e.Step(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::queuedEvents(), 0u);
    EXPECT_EQ(Input::mousePosition(), kCentre);

    // 500 pixels to the right is well off the button, so this press changes the mouse state
    // without leading to a click.
    Input::QueuePointerDown(kCentre + Vec2{500, 0});
    e.Step(1.0 / 60);
    e.Step(1.0 / 60);
    // One entry for each of the three frames. The tap goes down and up within the first, so it is
    // seen as pressed but not as held. The press in the second is seen as both, and in the third
    // it is only held.
    EXPECT_EQ(watcher->downs, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(watcher->held, (std::vector<bool>{false, true, true}));

    // Off, the event system drops input, though Input still reports it.
    Input::QueuePointerUp(kCentre);
    e.Step(1.0 / 60);
    EventSystem::SetEnabled(false);
    Input::QueueTap(kCentre);
    e.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A direct click is refused too while the event system is off, and the count keeps the single
    // click from the first tap.
    EXPECT_FALSE(EventSystem::ClickPath("Canvas/Ok"));
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystemTest, ScalerSetsTheRootCanvasScaleFromTheScreen) {
    DefaultScreen screen;
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // The weight matters only for MatchWidthOrHeight: 0 follows the width, 1 the height, and
    // values between blend the two.
    struct Case {
        Vec2 screen;
        Mode mode;
        Match match;
        float weight;
        float scale;
    };
    const Vec2 ref{1920, 1080};
    // On a 1080 x 1920 screen the width ratio is 1080 / 1920 = 0.5625 and the height ratio 1920 /
    // 1080 = 1.7777778. Expand takes the smaller and Shrink the larger. A weight of 0.5 gives
    // their geometric mean, the square root of 0.5625 * 1.7777778, which is 1; a plain average
    // would give about 1.17.
    for (Case c :
         {Case{{1920, 1080}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 1},
          Case{{3840, 2160}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 2},
          Case{{1080, 1920}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 0.5625f},
          Case{{1080, 1920}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, 1.7777778f},
          Case{{1080, 1920}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 1},
          Case{{1080, 1920}, Mode::ScaleWithScreenSize, Match::Expand, 0, 0.5625f},
          Case{{1080, 1920}, Mode::ScaleWithScreenSize, Match::Shrink, 0, 1.7777778f},
          Case{{1000, 800}, Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, 1.5f}}) {
        SCOPED_TRACE(testing::Message()
                     << c.screen.x << "x" << c.screen.y << " weight " << c.weight);
        Screen::SetResolution(int(c.screen.x), int(c.screen.y));
        Engine e;
        Canvas* canvas = MakeCanvas("Canvas");
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->referenceResolution = ref;
        scaler->matchWidthOrHeight = c.weight;
        // Set in every case but used only with ConstantPixelSize, where it is the scale itself
        // whatever the screen measures.
        scaler->scaleFactor = 1.5f;
        Image* box = MakeBox("Box", canvas->gameObject(), {0, 0}, {100, 100});
        // The scale is checked after one frame, so that the scaler has run with the settings
        // above.
        e.Step(1.0 / 60);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        // Whatever the scale, the root canvas must fill the screen exactly from its lower left
        // corner. The box inside does shrink or grow: 100 units at 0.5625 become 56.25 pixels.
        auto world = RectTransformUtility::GetWorldRect(canvas->gameObject()->rectTransform());
        EXPECT_NEAR(world.x, 0, 1e-3);
        EXPECT_NEAR(world.y, 0, 1e-3);
        EXPECT_NEAR(world.width, c.screen.x, 1e-2);
        EXPECT_NEAR(world.height, c.screen.y, 1e-2);
        auto boxRect = RectTransformUtility::GetWorldRect(box->rectTransform());
        EXPECT_NEAR(boxRect.width, 100 * c.scale, 1e-2);
        // Hit testing has to use the same scale as the layout, so the box must be clickable at
        // each of the resolutions.
        EXPECT_TRUE(EventSystem::ClickObject(box->gameObject()));
    }
}

}  // namespace
