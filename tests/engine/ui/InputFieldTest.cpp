/*
 * Drives text fields through typing, deletion, selection and submission, and checks the stored
 * text, the label that shows it, the caret, the events and the on-screen keyboard. MakeField
 * builds a field with its label and placeholder as named children, and Label and Hint find them
 * again by those names. Table tests build a fresh field per case, then destroy it and step a frame
 * before the next. Focus and keyboard are reached through static calls, so selecting one field
 * shows up in the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

using ContentType = InputField::ContentType;

// Sits on the form in the copy test as the target of a persistent listener. A copied form brings a
// counter of its own, so the two tallies tell which one an event reached.
class Counter : public Behaviour {
  public:
    int hits = 0;
};

// A field as a scene builder makes one: a box with a label and a placeholder inside.
InputField* MakeField(const std::string& name, GameObject* parent, Vec2 pos) {
    // The box is the graphic a click lands on. The label and the hint must keep their names,
    // because the lookups below go by them.
    Image* box = MakeBox(name, parent, pos, {300, 60});
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->targetGraphic = box;
    auto* label = GameObject::CreateUI("Text", box->gameObject())->AddComponent<Text>();
    auto* hint = GameObject::CreateUI("Placeholder", box->gameObject())->AddComponent<Text>();
    hint->SetText("Enter text...");
    field->textComponent = label;
    field->placeholder = hint;
    return field;
}

Text* Label(InputField* f) {
    return f->gameObject()->Find("Text")->GetComponent<Text>();
}
Graphic* Hint(InputField* f) {
    return f->gameObject()->Find("Placeholder")->GetComponent<Text>();
}

class InputFieldTest : public ::testing::Test {
  protected:
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = canvas->gameObject();
};

TEST_F(InputFieldTest, TypingStopsAtTheLimitInCharactersAndMasksSecrets) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // A limit of 0 means none. Limits and masks count characters, not bytes: the first password
    // has 8 bytes but 6 characters, hence six stars. A refused character takes no room, so the Pin
    // 12a345 still reaches four digits. In the last case the stray bytes FF and C3 are dropped;
    // its literal is split because the hex escape would otherwise swallow the b.
    const std::vector<Case> cases = {
        {ContentType::Standard, 5, "hello world", "hello", "hello"},
        {ContentType::Standard, 0, "<b>bold</b>", "<b>bold</b>", "<b>bold</b>"},
        {ContentType::Password, 0, "s3cr\xE2\x82\xACt", "s3cr\xE2\x82\xACt", "******"},
        {ContentType::Password, 4, "na\xC3\xAFve!", "na\xC3\xAFv", "****"},
        {ContentType::Pin, 4, "12a345", "1234", "****"},
        {ContentType::Standard, 3,
         "a\xFF\xC3"
         "b\xC3\xA9",
         "ab\xC3\xA9", "ab\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputField* field = MakeField("Field", root, {0, 0});
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        std::vector<std::string> changes;
        // Holds a reference to this iteration's vector, so the field has to be gone before the
        // iteration ends; the Destroy and Step below see to that.
        field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
        e.Step(1.0 / 60);
        EXPECT_TRUE(Hint(field)->enabled());

        field->TypeText(c.typed);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(Label(field)->text(), c.shown);
        EXPECT_EQ(Label(field)->plainText(), c.shown);  // typed markup is not markup
        EXPECT_FALSE(Hint(field)->enabled());
        // One change per character that went in, as a keyboard gives them.
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), c.text);
        // The caret counts characters too: "hello" gives five changes and ends at 5, and the six
        // characters past the limit raise no event.
        EXPECT_EQ(int(changes.size()), field->caretPosition());

        // Code gets no further than typing does.
        field->SetText(std::string(c.typed) + c.typed);
        EXPECT_EQ(field->text(), c.limit > 0 ? c.text : std::string(c.text) + c.text);
        Destroy(field->gameObject());
        e.Step(1.0 / 60);
    }
}

TEST_F(InputFieldTest, BackspaceAndTypingWorkAtTheCaretByCharacter) {
    InputField* field = MakeField("Field", root, {0, 0});
    field->SetCharacterLimit(6);
    field->SetText("na\xC3\xAFve");
    field->Select();
    EXPECT_EQ(field->caretPosition(), 5);
    field->SetCaretPosition(3);
    field->Backspace();  // the whole two-byte character goes
    EXPECT_EQ(field->text(), "nave");
    EXPECT_EQ(field->caretPosition(), 2);
    // Four characters stand and the limit is 6, so X and Y go in at caret 2 and Z is refused.
    field->TypeText("XYZ");  // room for two more
    EXPECT_EQ(field->text(), "naXYve");
    EXPECT_EQ(field->caretPosition(), 4);
    field->MoveTextStart();
    field->Backspace();
    EXPECT_EQ(field->text(), "naXYve");
    field->SetCaretPosition(99);
    EXPECT_EQ(field->caretPosition(), 6);
    field->SetText("");
    EXPECT_EQ(field->caretPosition(), 0);
    EXPECT_TRUE(Hint(field)->enabled());
}

TEST_F(InputFieldTest, ContentTypesLetOnlyTheirCharactersIn) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* text;
    };
    // Some rules go by the kind of character, others by its neighbours or by what is already
    // there. Integers keep a minus at the front alone; decimals keep one point, so -1.5.2x gives
    // -1.52. Names lose a leading space and the second of two spaces or hyphens, but keep the
    // accented letter that Alphanumeric drops. Email addresses keep one @ and no doubled dot.
    const std::vector<Case> cases = {
        {ContentType::Standard, "tab\tnew\nline\x7F!", "tabnewline!"},
        {ContentType::IntegerNumber, "-12-3.4a", "-1234"},
        {ContentType::DecimalNumber, "-1.5.2x", "-1.52"},
        {ContentType::Pin, "4-2.0 7", "4207"},
        {ContentType::Alphanumeric, "ab c_9\xC3\xA9!", "abc9"},
        {ContentType::Name, " Anne-Marie  O'Neil--", "Anne-Marie O'Neil-"},
        {ContentType::Name, "Jos\xC3\xA9", "Jos\xC3\xA9"},
        {ContentType::EmailAddress, "jo hn..doe@@mail.com", "john.doe@mail.com"},
        {ContentType::EmailAddress, "a+b_c@x-y.io", "a+b_c@x-y.io"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputField* field = MakeField("Field", root, {0, 0});
        field->SetContentType(c.type);
        field->TypeText(c.typed);
        EXPECT_EQ(field->text(), c.text);
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.text);
        Destroy(field->gameObject());
        e.Step(1.0 / 60);
    }

    // The rules look at where the character goes: nothing before a sign.
    InputField* number = MakeField("Number", root, {0, 0});
    number->SetContentType(ContentType::IntegerNumber);
    number->TypeText("-5");
    number->MoveTextStart();
    // Both are refused at caret 0: the 3 would stand before the minus, and the second minus would
    // come before the first.
    number->TypeText("3-");
    EXPECT_EQ(number->text(), "-5");
    // Changing the type filters what is there.
    InputField* mixed = MakeField("Mixed", root, {0, 200});
    mixed->SetText("a1b2");
    mixed->SetContentType(ContentType::Pin);
    EXPECT_EQ(mixed->text(), "12");
    EXPECT_EQ(Label(mixed)->text(), "**");
}

TEST_F(InputFieldTest, FocusingAnotherFieldEndsEditingOnTheFirst) {
    InputField* email = MakeField("Email", root, {0, 100});
    InputField* password = MakeField("Password", root, {0, -100});
    std::vector<std::string> log;
    for (InputField* f : {email, password}) {
        const std::string n = f->gameObject()->name;
        // The name is captured by value because it ends with the loop pass, while the log outlives
        // the listeners' use of it.
        f->onSelect.AddListener([&log, n](std::string s) { log.push_back(n + " select " + s); });
        f->onEndEdit.AddListener([&log, n](std::string s) { log.push_back(n + " end " + s); });
        f->onDeselect.AddListener(
            [&log, n](std::string s) { log.push_back(n + " deselect " + s); });
    }
    EXPECT_FALSE(Keyboard::visible());

    EXPECT_TRUE(EventSystem::ClickObject(email->gameObject()));
    EXPECT_TRUE(email->isFocused());
    EXPECT_EQ(InputField::focused(), email);
    EXPECT_TRUE(Keyboard::visible());
    email->TypeText("a@b.io");
    EXPECT_TRUE(EventSystem::ClickObject(password->gameObject()));
    EXPECT_FALSE(email->isFocused());
    EXPECT_TRUE(password->isFocused());
    // Typing into an unfocused field focuses it first, as the script driver's type step does.
    email->TypeText("m");
    password->TypeText("pw");
    password->Submit();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Email select ", "Email end a@b.io", "Email deselect a@b.io",
                       "Password select ", "Password end ", "Password deselect ",
                       "Email select a@b.io", "Email end a@b.iom", "Email deselect a@b.iom",
                       "Password select ", "Password end pw", "Password deselect pw"}));
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_FALSE(Keyboard::visible());

    // A field that goes away while focused lets go without events.
    log.clear();
    email->ActivateInputField();
    // Deactivating or destroying the object clears the focus at once, with no frame in between.
    // Reactivating does not bring it back, or selecting the password would log an end for the
    // email field.
    email->gameObject()->SetActive(false);
    EXPECT_EQ(InputField::focused(), nullptr);
    email->gameObject()->SetActive(true);
    password->Select();
    Destroy(password->gameObject());
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Email select a@b.iom", "Password select pw"}));
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableTakesNoInput) {
    struct Case {
        const char* what;
        std::function<void(GameObject* panel, InputField* f)> arrange;
        // Whether a click may select the field, and below it whether its text may change.
        // Read-only is the case that splits the two.
        bool focusable;
        bool typable;
    };
    const std::vector<Case> cases = {
        {"interactable", [](GameObject*, InputField*) {}, true, true},
        {"its flag off", [](GameObject*, InputField* f) { f->interactable = false; }, false, false},
        {"a group above is not interactable",
         [](GameObject* p, InputField*) { p->AddComponent<CanvasGroup>()->interactable = false; },
         false, false},
        {"the component is disabled", [](GameObject*, InputField* f) { f->SetEnabled(false); },
         false, false},
        {"read-only", [](GameObject*, InputField* f) { f->readOnly = true; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* panel = GameObject::CreateUI("Panel", root);
        InputField* field = MakeField("Field", panel, {0, 0});
        // Set before the listeners are added, so this change is not counted.
        field->SetText("ab");
        int events = 0;
        field->onValueChanged.AddListener([&](std::string) { ++events; });
        field->onSelect.AddListener([&](std::string) { ++events; });
        c.arrange(panel, field);

        EXPECT_TRUE(EventSystem::ClickObject(field->gameObject()));  // it is hit either way
        EXPECT_EQ(field->isFocused(), c.focusable);
        field->TypeText("cd");
        field->Backspace();
        EXPECT_EQ(field->text(), c.typable ? "abc" : "ab");
        // A typable field counts one select and three changes: c, d and the backspace that turns
        // abcd into abc. A read-only one counts the select alone.
        EXPECT_EQ(events, (c.focusable ? 1 : 0) + (c.typable ? 3 : 0));
        field->DeactivateInputField();
        Destroy(panel);
        e.Step(1.0 / 60);
    }

    // Turned off while focused: the focus stays, the typing stops.
    InputField* field = MakeField("Late", root, {0, 0});
    field->TypeText("x");
    field->interactable = false;
    field->TypeText("y");
    EXPECT_EQ(field->text(), "x");
}

TEST_F(InputFieldTest, KeyboardCoversItsShareOfTheScreenOnlyWhileShown) {
    InputField* field = MakeField("Field", root, {0, 0});
    EXPECT_EQ(Keyboard::visibleHeightRatio(), 0);
    // The ratio is stored while the keyboard is hidden, but reads as 0 until something shows it.
    Keyboard::SetVisibleHeightRatio(0.25f);
    EXPECT_EQ(Keyboard::visibleHeightRatio(), 0);
    field->Select();
    EXPECT_FLOAT_EQ(Keyboard::visibleHeightRatio(), 0.25f);
    EXPECT_FLOAT_EQ(Keyboard::visibleHeight(), 270);
    field->Submit();
    EXPECT_EQ(Keyboard::visibleHeight(), 0);
    Keyboard::SetVisible(true);  // held by the test with no field focused
    EXPECT_TRUE(Keyboard::visible());
    // Values are held to 0..1 and NaN becomes 0. NaN fails ordinary comparisons, so a plain clamp
    // could let it through; the last step shows that a good value still takes effect afterwards.
    const std::pair<float, float> steps[] = {
        {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.5f, 0.5f}};
    for (auto [set, read] : steps) {
        Keyboard::SetVisibleHeightRatio(set);
        EXPECT_FLOAT_EQ(Keyboard::visibleHeightRatio(), read) << "after setting " << set;
    }
}

// Runs without the fixture because it needs two engines in turn: the inner block ends the first
// before the second starts. A hidden keyboard reads 0, so it has to be shown before the default
// ratio can be compared.
TEST(KeyboardTest, ATestsSettingsEndWithItsEngine) {
    {
        Engine e;
        Keyboard::SetVisible(true);
        Keyboard::SetVisibleHeightRatio(0.1f);
        EXPECT_FLOAT_EQ(Keyboard::visibleHeightRatio(), 0.1f);
    }
    Engine e;
    EXPECT_FALSE(Keyboard::visible());
    Keyboard::SetVisible(true);
    EXPECT_FLOAT_EQ(Keyboard::visibleHeightRatio(), Keyboard::kDefaultHeightRatio);
}

TEST_F(InputFieldTest, ACopyKeepsTheValuesAndDrivesItsOwnLabel) {
    GameObject* form = GameObject::CreateUI("Form", root);
    auto* counter = form->AddComponent<Counter>();
    InputField* field = MakeField("Pin", form, {0, 0});
    field->SetContentType(ContentType::Pin);
    field->SetCharacterLimit(4);
    field->SetText("12");
    field->onEndEdit.AddPersistentListener(counter, [](Counter& c, std::string) { ++c.hits; });
    field->Select();

    GameObject* copy = Instantiate(form, root);
    copy->rectTransform()->anchoredPosition = {0, 300};
    auto* copyField = copy->Find("Pin")->GetComponent<InputField>();
    EXPECT_EQ(copyField->text(), "12");
    EXPECT_EQ(copyField->contentType(), ContentType::Pin);
    EXPECT_EQ(copyField->characterLimit(), 4);
    EXPECT_EQ(copyField->textComponent.get(), Label(copyField));
    EXPECT_EQ(copyField->placeholder.get(), Hint(copyField));
    EXPECT_FALSE(copyField->isFocused());  // the focus is the original's

    EXPECT_TRUE(EventSystem::ClickObject(copyField->gameObject()));
    EXPECT_TRUE(copyField->isFocused());
    EXPECT_EQ(counter->hits, 1);  // the original ended editing
    copyField->TypeText("3456");
    copyField->Submit();
    // 12 plus 3456 is cut at the copied limit of 4. Submitting counts on the copied form's
    // counter, and the original's stays at the 1 it got from losing its focus.
    EXPECT_EQ(copyField->text(), "1234");
    EXPECT_EQ(Label(copyField)->text(), "****");
    EXPECT_EQ(Label(field)->text(), "**");
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter->hits, 1);
}

}  // namespace
