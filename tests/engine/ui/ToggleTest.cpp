/*
 * Exercises single toggles, toggles bound by a group, and a copied group, by clicking through the
 * event system and by setting values in code. A change shows in three places that the tests
 * compare: the toggle's value, its check mark and the listener calls. Frames are stepped by hand
 * because a group picks its first toggle, and a late check mark is brought into line, when a frame
 * runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

// A toggle as a builder makes one: a box with a check mark inside.
Toggle* MakeToggle(const std::string& name, GameObject* parent, Vec2 pos, ToggleGroup* group) {
    Image* box = MakeBox(name, parent, pos, {80, 80});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    // The fields are filled in after the component is added, so a toggle first exists without
    // check mark or group.
    toggle->targetGraphic = box;
    toggle->graphic = MakeBox("Checkmark", box->gameObject(), {0, 0}, {40, 40});
    toggle->group = group;
    return toggle;
}

// Members are built in this order and destroyed in reverse, so the canvas is made at the default
// screen size and the size is reset last.
class ToggleTest : public ::testing::Test {
  protected:
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = canvas->gameObject();
};

TEST_F(ToggleTest, AClickFlipsItUnlessItIsNotInteractable) {
    Toggle* toggle = MakeToggle("Sound", root, {0, 0}, nullptr);
    Graphic* check = toggle->graphic.get();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    e.Step(1.0 / 60);  // the check mark was set after the toggle came live
    EXPECT_FALSE(check->enabled());

    EXPECT_TRUE(EventSystem::ClickObject(toggle->gameObject()));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(EventSystem::ClickObject(toggle->gameObject()));
    EXPECT_FALSE(toggle->isOn());
    // It is already off, so this reports nothing. The quiet setter below moves the check mark but
    // reports nothing either, which leaves two entries in changes.
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    toggle->interactable = false;
    // True means the object was hit, not that the toggle acted on it.
    EXPECT_TRUE(EventSystem::ClickObject(toggle->gameObject()));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOnUnlessItAllowsSwitchingOff) {
    GameObject* bar = GameObject::CreateUI("Tabs", root);
    auto* group = bar->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        const std::string name(1, char('a' + i));
        tabs.push_back(MakeToggle(name, bar, {-200.0f + 200 * i, 0}, group));
        tabs.back()->onValueChanged.AddListener(
            [&log, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
    }
    auto states = [&] {
        std::string s;
        for (Toggle* t : tabs) s += t->isOn() ? '1' : '0';
        return s;
    };
    // Before the first frame the group has not yet enforced its rule.
    EXPECT_EQ(states(), "000");
    e.Step(1.0 / 60);  // the group starts and puts its first toggle on
    EXPECT_EQ(states(), "100");

    // Rows build on one another: each starts from the state the last one left, and its log lists
    // just the calls made since then. The first row does nothing because its call came from the
    // frame stepped above.
    struct Step {
        const char* action;
        std::function<void()> act;
        const char* states;
        std::vector<std::string> log;
    };
    // The index is captured by value because the returned function runs after this call has ended.
    auto click = [&](int i) { return [&, i] { EventSystem::ClickObject(tabs[i]->gameObject()); }; };
    const std::vector<Step> steps = {
        {"first on at start", [] {}, "100", {"a+"}},
        {"click b", click(1), "010", {"a-", "b+"}},
        {"click b again: the only one on stays on", click(1), "010", {}},
        {"code can't turn it off either", [&] { tabs[1]->SetIsOn(false); }, "010", {}},
        {"code turns c on", [&] { tabs[2]->SetIsOn(true); }, "001", {"b-", "c+"}},
        {"quietly", [&] { tabs[0]->SetIsOnWithoutNotify(true); }, "100", {}},
        {"switching off allowed", [&] { group->allowSwitchOff = true; }, "100", {}},
        {"click a off", click(0), "000", {"a-"}},
        {"a toggle outside no longer counts",
         [&] {
             // With all three off, forbidding it again turns nothing on by itself. Clearing b's
             // group field is enough to free it, although it is still a child of the bar, so b
             // goes on without putting a off.
             group->allowSwitchOff = false;
             tabs[0]->SetIsOn(true);
             tabs[1]->group = nullptr;
             tabs[1]->SetIsOn(true);
         },
         "110",
         {"a+", "b+"}},
        {"all off by the group", [&] { group->SetAllTogglesOff(); }, "010", {"a-"}},
        {"a disabled group binds none",
         [&] {
             // While the group is disabled, a and c can be on together; b was left on by the
             // earlier steps.
             group->SetEnabled(false);
             tabs[0]->SetIsOn(true);
             tabs[2]->SetIsOn(true);
         },
         "111",
         {"a+", "c+"}},
        {"enabled again it settles on the first",
         [&] {
             group->SetEnabled(true);
             // Of its two members that are on, the group keeps a and turns c off, telling c's
             // listener. b is no longer a member, so it stays on and the result is 110.
             group->EnsureValidState();
         },
         "110",
         {"c-"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        s.act();
        EXPECT_EQ(states(), s.states);
        EXPECT_EQ(log, s.log);
        log.clear();
    }
    EXPECT_TRUE(tabs[0]->graphic->enabled());
    EXPECT_FALSE(tabs[2]->graphic->enabled());
}

TEST_F(ToggleTest, ACopiedTabBarIsAGroupOfItsOwn) {
    GameObject* bar = GameObject::CreateUI("Tabs", root);
    auto* group = bar->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", bar, {-100, 0}, group);
    Toggle* b = MakeToggle("B", bar, {100, 0}, group);
    b->SetIsOn(true);
    // b is already on when the group starts, so the group does not fall back to its first toggle.
    e.Step(1.0 / 60);

    GameObject* copy = Instantiate(bar, root);
    // Moved up so that the two bars do not overlap when clicked.
    copy->rectTransform()->anchoredPosition = {0, 300};
    auto* copyA = copy->Find("A")->GetComponent<Toggle>();
    auto* copyB = copy->Find("B")->GetComponent<Toggle>();
    // References that pointed inside the copied tree must point at the copy's own objects;
    // otherwise the click below would change the original bar.
    EXPECT_EQ(copyA->group.get(), copy->GetComponent<ToggleGroup>());
    EXPECT_EQ(copyA->graphic.get(), copy->Find("A/Checkmark")->GetComponent<Image>());
    EXPECT_TRUE(copyB->isOn());
    EXPECT_TRUE(copyB->graphic->enabled());

    EXPECT_TRUE(EventSystem::ClickObject(copyA->gameObject()));
    EXPECT_TRUE(copyA->isOn());
    EXPECT_FALSE(copyB->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
}

}  // namespace
