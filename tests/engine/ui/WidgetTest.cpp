/*
 * Tests buttons, their click listeners and sliders through simulated pointer input and direct
 * calls. Listeners come in two kinds: persistent ones belong to the template and travel with
 * Instantiate, while those added at run time stay with the object they were added to. The button
 * tests then separate being hit from being clicked, and the slider tests tie together the value,
 * the change reports and the anchors of the fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

// The middle of the 1920 by 1080 screen the fixture sets, where a box at position zero under the
// canvas lies.
constexpr Vec2 kCentre{960, 540};

// A component rather than a plain variable, so that copying a tree copies it too and a listener
// can be pointed at the copy.
class Counter : public Behaviour {
  public:
    int hits = 0;
};

class WidgetTest : public ::testing::Test {
  protected:
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = canvas->gameObject();
};

TEST_F(WidgetTest, TemplateListenersAreCopiedAndRetargetedRuntimeListenersStayBehind) {
    GameObject* popup = GameObject::CreateUI("Popup", root);
    auto* counter = popup->AddComponent<Counter>();
    Button* ok = MakeButton("Ok", popup, {0, 0}, {200, 80}, nullptr);
    auto* outside = GameObject::Create("Outside")->AddComponent<Counter>();
    // The target is passed to the callback instead of being captured; that lets a copied listener
    // act on another Counter.
    ok->onClick.AddPersistentListener(counter, [](Counter& c) { ++c.hits; });
    ok->onClick.AddPersistentListener(outside, [](Counter& c) { ++c.hits; });
    int runtime = 0;
    ok->onClick.AddListener([&] { ++runtime; });

    GameObject* copy = Instantiate(popup, root);
    copy->rectTransform()->anchoredPosition = {0, 300};
    Button* copyOk = copy->Find("Ok")->GetComponent<Button>();
    auto* copyCounter = copy->GetComponent<Counter>();
    // The run-time listener is not part of this count.
    EXPECT_EQ(copyOk->onClick.GetPersistentEventCount(), 2);

    // The copy's listener acts on the copy's counter; one aimed outside the tree stays aimed.
    EXPECT_TRUE(EventSystem::ClickObject(copyOk->gameObject()));
    EXPECT_EQ(copyCounter->hits, 1);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_EQ(outside->hits, 1);
    EXPECT_EQ(runtime, 0);

    // RemoveAllListeners takes only what code added.
    ok->onClick.RemoveAllListeners();
    EXPECT_TRUE(EventSystem::ClickObject(ok->gameObject()));
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(outside->hits, 2);
    // Still zero: the first click went to the copy, and the listener was removed before the
    // second.
    EXPECT_EQ(runtime, 0);

    // A destroyed target's listener is skipped; the others still run.
    Destroy(outside->gameObject());
    EXPECT_TRUE(EventSystem::ClickObject(ok->gameObject()));
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(WidgetTest, InvokeRunsTemplateListenersFirstAndChangesDuringItApplyNextTime) {
    Button* ok = MakeButton("Ok", root, {0, 0}, {200, 80}, nullptr);
    std::vector<std::string> log;
    GameObject* owner = GameObject::Create("Owner");
    ok->onClick.AddListener([&] {
        log.push_back("code");
        // Adding from inside a running Invoke must not extend that run. Each run of this listener
        // adds one more, which is first heard on the next Invoke.
        ok->onClick.AddListener([&] { log.push_back("added"); });
    });
    auto ownedId = ok->onClick.AddListener(owner, [&] { log.push_back("owned"); });
    // Registered last, yet it runs first, ahead of those added by code.
    ok->onClick.AddPersistentListener([&] { log.push_back("template"); });
    ok->onClick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"template", "code", "owned"}));

    log.clear();
    ok->onClick.RemoveListener(ownedId);
    Destroy(owner);
    ok->onClick.Invoke();
    // One "added" is heard, from the first Invoke; this run has added a second that is not in the
    // log yet.
    EXPECT_EQ(log, (std::vector<std::string>{"template", "code", "added"}));

    log.clear();
    GameObject* owner2 = GameObject::Create("Owner2");
    // Drops "code" and both "added" listeners, so what follows shows the effect of the owner
    // alone.
    ok->onClick.RemoveAllListeners();
    ok->onClick.AddListener(owner2, [&] { log.push_back("owned"); });
    Destroy(owner2);  // a listener ends with its owner
    ok->onClick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"template"}));
}

TEST_F(WidgetTest, ANonInteractableButtonIgnoresClicks) {
    struct Case {
        const char* what;
        std::function<void(GameObject* panel, Button* ok)> arrange;
        bool clicked;
    };
    const std::vector<Case> cases = {
        {"interactable", [](GameObject*, Button*) {}, true},
        {"its flag off", [](GameObject*, Button* ok) { ok->interactable = false; }, false},
        {"a group above is not interactable",
         [](GameObject* p, Button*) { p->AddComponent<CanvasGroup>()->interactable = false; },
         false},
        {"a disabled group has no say",
         [](GameObject* p, Button*) {
             // The group would block the button if it were enabled; disabling it takes away its
             // say.
             auto* g = p->AddComponent<CanvasGroup>();
             g->interactable = false;
             g->SetEnabled(false);
         },
         true},
        {"a nearer group ignores the one above",
         [](GameObject* p, Button* ok) {
             p->AddComponent<CanvasGroup>()->interactable = false;
             // This group sits on the button itself and is interactable, so the blocking panel
             // group above is not consulted.
             ok->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"the Button component is disabled", [](GameObject*, Button* ok) { ok->SetEnabled(false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        GameObject* panel = GameObject::CreateUI("Panel", root);
        Button* ok = MakeButton("Ok", panel, {0, 0}, {200, 80}, &clicks);
        c.arrange(panel, ok);
        EXPECT_TRUE(EventSystem::ClickObject(ok->gameObject()));  // it is hit either way
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        // Checks that the visible state agrees with IsInteractable in every row, whatever made it
        // so.
        EXPECT_EQ(ok->currentSelectionState() == Selectable::SelectionState::Disabled,
                  !ok->IsInteractable());
        // Each row puts its button in the same place, so the old panel is destroyed and a frame
        // run before the next.
        Destroy(panel);
        e.Step(1.0 / 60);
    }
}

TEST_F(WidgetTest, ANonInteractableButtonStillTakesTheClickFromOneBehindIt) {
    int outerClicks = 0, innerClicks = 0;
    Button* outer = MakeButton("Outer", root, {0, 0}, {400, 300}, &outerClicks);
    Button* inner = MakeButton("Inner", outer->gameObject(), {0, 0}, {100, 50}, &innerClicks);
    inner->interactable = false;
    // The inner button covers the centre and absorbs the click; it does not fall through to its
    // parent.
    EXPECT_TRUE(EventSystem::ClickObject(inner->gameObject()));
    EXPECT_EQ(innerClicks + outerClicks, 0);
    // 150 right of centre is outside the inner button, which reaches 50, but inside the outer one,
    // which reaches 200.
    EventSystem::Click(kCentre + Vec2{150, 0});
    EXPECT_EQ(outerClicks, 1);
}

TEST_F(WidgetTest, SelectionStateFollowsThePointer) {
    using State = Selectable::SelectionState;
    Button* ok = MakeButton("Ok", root, {0, 0}, {200, 80}, nullptr);
    EXPECT_EQ(ok->currentSelectionState(), State::Normal);
    EventSystem::PointerMove(kCentre);
    EXPECT_EQ(ok->currentSelectionState(), State::Highlighted);
    EventSystem::PointerDown(kCentre);
    EXPECT_EQ(ok->currentSelectionState(), State::Pressed);
    EventSystem::PointerUp(kCentre);
    // Released while still over the button, so it returns to Highlighted, not Normal.
    EXPECT_EQ(ok->currentSelectionState(), State::Highlighted);
    EventSystem::PointerMove({5, 5});
    EXPECT_EQ(ok->currentSelectionState(), State::Normal);
}

TEST_F(WidgetTest, SliderClampsAndReportsOnlyChanges) {
    auto* slider = GameObject::CreateUI("Slider", root)->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    struct Step {
        float set;
        bool whole;
        float value;
    };
    // Steps run in order on one slider. The second 5 changes nothing, 20 and -3 are clamped to 10
    // and 0, and NaN leaves 0 without a report. With whole numbers on, 3.4 becomes 3, 3.2 is 3
    // again and silent, and 3.6 becomes 4.
    for (Step s :
         {Step{5, false, 5}, Step{5, false, 5}, Step{20, false, 10}, Step{-3, false, 0},
          Step{NAN, false, 0}, Step{3.4f, true, 3}, Step{3.2f, true, 3}, Step{3.6f, true, 4}}) {
        slider->wholeNumbers = s.whole;
        slider->SetValue(s.set);
        EXPECT_FLOAT_EQ(slider->value(), s.value) << "after setting " << s.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{5, 10, 0, 3, 4}));

    slider->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_EQ(changes.size(), 5u);
    slider->maxValue = 5;  // a narrower range reads clamped at once
    EXPECT_FLOAT_EQ(slider->value(), 5);
    // The value of 5 is now the top of the range from 0 to 5.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndDrivesItsFill) {
    Image* track = MakeBox("Slider", root, {0, 0}, {200, 20});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->maxValue = 10;
    RectTransform* fill = MakeRect("Fill", track->gameObject(), {0, 0});
    slider->fillRect = fill;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    // The track is 200 wide and centred, so its left edge is 100 before the centre.
    const float left = kCentre.x - 100;

    // 50 of 200 is a quarter of the range, giving 2.5; 150 gives 7.5, and 400 is past the end and
    // is held at 10.
    EventSystem::PointerDown({left + 50, kCentre.y});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EventSystem::PointerMove({left + 150, kCentre.y});  // no drag threshold for a slider
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EventSystem::PointerMove({left + 400, kCentre.y});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EventSystem::PointerUp({left + 400, kCentre.y});
    // Releasing at the end adds no fourth report.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    slider->SetValue(4);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
    // The fill is sized by its anchors: 4 out of 10 puts the right one at 0.4.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);

    slider->interactable = false;
    // If the slider answered, this press would set 0.5.
    EventSystem::PointerDown({left + 10, kCentre.y});
    EventSystem::PointerUp({left + 10, kCentre.y});
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(WidgetTest, ACopiedSliderDrivesItsOwnFill) {
    auto* slider = GameObject::CreateUI("Slider", root)->AddComponent<Slider>();
    slider->fillRect = MakeRect("Fill", slider->gameObject(), {0, 0});
    slider->SetValue(0.2f);
    GameObject* copy = Instantiate(slider->gameObject(), root);
    auto* copySlider = copy->GetComponent<Slider>();
    // Stops the test here if the link was lost, as the lines below dereference it.
    ASSERT_NE(copySlider->fillRect.get(), nullptr);
    EXPECT_EQ(copySlider->fillRect.get(), copy->Find("Fill")->rectTransform());
    copySlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(copySlider->fillRect->anchorMax.x, 0.5f);
    // The original keeps 0.2, so the copy is not driving the first slider's fill.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.2f);
}

}  // namespace
