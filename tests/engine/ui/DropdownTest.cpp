/*
 * Drives a dropdown through its own methods and through simulated clicks, and checks its value,
 * its caption, whether its list is open and which changes listeners hear of. MakeDropdown builds a
 * clickable box with a label and a flag image as children and hooks them up as the caption, so
 * each shown choice can be read back from those two. The tests hold the value inside the options
 * and let only an actual change through SetValue or Choose reach the listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

Dropdown* MakeDropdown(const std::string& name, GameObject* parent, Vec2 pos) {
    Image* box = MakeBox(name, parent, pos, {300, 60});
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    dropdown->targetGraphic = box;
    auto* label = GameObject::CreateUI("Label", box->gameObject())->AddComponent<Text>();
    label->SetText("Choose a state");
    dropdown->captionText = label;
    dropdown->captionImage = MakeBox("Flag", box->gameObject(), {-120, 0}, {40, 40});
    return dropdown;
}

class DropdownTest : public ::testing::Test {
  protected:
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = canvas->gameObject();
};

TEST_F(DropdownTest, TheValueStaysWithinTheOptionsAndTheCaptionShowsIt) {
    Dropdown* dropdown = MakeDropdown("State", root, {0, 0});
    Text* caption = dropdown->captionText.get();
    Image* flag = dropdown->captionImage.get();
    std::vector<int> changes;
    // The listener keeps a reference to this vector, so the vector has to live as long as the
    // dropdown can still report changes.
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    EXPECT_EQ(caption->text(), "Choose a state");  // the builder's words stay until a choice

    // Adding the first options makes entry 0 show on the caption without a notification; the list
    // of changes checked further down starts with 1.
    dropdown->AddOptions(std::vector<Dropdown::OptionData>{{"Nevada", "flag_nv"}, {"Ohio", ""}});
    dropdown->AddOptions(std::vector<std::string>{"Texas"});
    EXPECT_EQ(caption->text(), "Nevada");
    struct Step {
        int set;
        int value;
        const char* caption;
        const char* sprite;
    };
    // With three options the value is held to 0 to 2, so 7 becomes 2 and -4 becomes 0. Setting 1
    // twice reports it once, which is why four calls leave only three changes. An option without a
    // sprite name turns the flag image off.
    for (Step s : {Step{1, 1, "Ohio", ""}, Step{1, 1, "Ohio", ""}, Step{7, 2, "Texas", ""},
                   Step{-4, 0, "Nevada", "flag_nv"}}) {
        dropdown->SetValue(s.set);
        EXPECT_EQ(dropdown->value(), s.value) << "after setting " << s.set;
        EXPECT_EQ(caption->text(), s.caption);
        EXPECT_EQ(flag->sprite, s.sprite);
        EXPECT_EQ(flag->enabled(), *s.sprite != '\0');
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));

    dropdown->SetValueWithoutNotify(2);
    // The stored choice 2 now points past the two options left, so reading it gives 1, while the
    // caption changes only with the refresh.
    dropdown->options.pop_back();  // by hand: reads clamped at once, shows on refresh
    EXPECT_EQ(dropdown->value(), 1);
    dropdown->RefreshShownValue();
    EXPECT_EQ(caption->text(), "Ohio");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    EXPECT_FALSE(flag->enabled());
    // Still the three changes from the loop: the silent set, the refresh and the clearing notify
    // no one.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(DropdownTest, AClickOpensTheListAndChoosingClosesIt) {
    Dropdown* dropdown = MakeDropdown("State", root, {0, 0});
    dropdown->AddOptions(std::vector<std::string>{"Nevada", "Ohio", "Texas"});
    std::vector<int> changes;
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });

    EXPECT_TRUE(EventSystem::ClickObject(dropdown->gameObject()));
    EXPECT_TRUE(dropdown->IsExpanded());
    // Valid choices are 0 to 2. A refused choice returns false and leaves the list open.
    EXPECT_FALSE(dropdown->Choose(3));
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(dropdown->Choose(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->captionText->text(), "Texas");
    EXPECT_TRUE(EventSystem::ClickObject(dropdown->gameObject()));
    EXPECT_TRUE(EventSystem::ClickObject(dropdown->gameObject()));  // closes it again
    EXPECT_FALSE(dropdown->IsExpanded());

    dropdown->interactable = false;
    // The click still lands on the object and is reported as such; being not interactable only
    // keeps the list from opening. Choose is refused as well, so the value stays at 2.
    EXPECT_TRUE(EventSystem::ClickObject(dropdown->gameObject()));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(dropdown->Choose(0));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(DropdownTest, ACopyKeepsItsOptionsAndShowsOnItsOwnCaption) {
    Dropdown* dropdown = MakeDropdown("State", root, {0, 0});
    dropdown->AddOptions(std::vector<std::string>{"Nevada", "Ohio"});
    dropdown->SetValue(1);
    // The list is open when the copy is made, so the check below shows that the open state is not
    // copied along with the value and the options.
    dropdown->Show();

    auto* copy = Instantiate(dropdown, root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value(), 1);
    EXPECT_EQ(copy->options.size(), 2u);
    EXPECT_FALSE(copy->IsExpanded());
    // The copy's caption fields must point to its own children. If they still pointed to the
    // original's, setting the copy to 0 would change the caption on the original.
    EXPECT_EQ(copy->captionText.get(), copy->gameObject()->Find("Label")->GetComponent<Text>());
    EXPECT_EQ(copy->captionImage.get(), copy->gameObject()->Find("Flag")->GetComponent<Image>());
    copy->SetValue(0);
    EXPECT_EQ(copy->captionText->text(), "Nevada");
    EXPECT_EQ(dropdown->captionText->text(), "Ohio");
}

}  // namespace
