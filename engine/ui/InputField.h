#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. The text always obeys the field's rules: every character passes
// the content type, there are at most characterLimit of them (characters are UTF-8 code
// points), and control characters, newlines included, never get in; invalid UTF-8 is dropped.
// Setting the text by code goes through the same rules as typing.
//
// One field in the engine is focused at a time. A click on the field, Select or
// ActivateInputField focuses it (onSelect), after ending the previous one's editing
// (onEndEdit, then onDeselect). DeactivateInputField and Submit end editing the same way.
// A field that is disabled or deactivated while focused loses focus quietly: no event runs
// from inside a disable, which also happens while the engine goes away.
//
// Headless there is no keyboard: tests and the script driver type with TypeText and
// Backspace, as the player would, at the caret.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType : uint8_t {
        Standard,
        Autocorrected,  // Standard headless
        IntegerNumber,  // digits, an optional leading '-'
        DecimalNumber,  // digits, one '.', an optional leading '-'
        Alphanumeric,   // ASCII letters and digits
        Name,           // letters; a space, '\'' or '-' after a letter
        EmailAddress,   // ASCII letters, digits, !#$%&'*+-/=?^_`{|}~, one '@', no ".."
        Password,       // anything, shown masked
        Pin,            // digits, shown masked
    };

    // Shows the text, or asteriskChar per character for Password and Pin. The field turns
    // its rich text off, so what the player typed reads as typed.
    Ref<Text> textComponent;
    // Enabled only while the text is empty.
    Ref<Graphic> placeholder;
    char asteriskChar = '*';
    // Focusable and selectable, but typing changes nothing.
    bool readOnly = false;

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    UiEvent<std::string> onSubmit;
    UiEvent<std::string> onSelect;
    UiEvent<std::string> onDeselect;

    const std::string& text() const { return text_; }
    // Filters and cuts the value by the rules; onValueChanged runs when the text changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    ContentType contentType() const { return contentType_; }
    // Filters the current text by the new type, without notifying.
    void SetContentType(ContentType type);
    // 0 is no limit.
    int characterLimit() const { return characterLimit_; }
    // Cuts the current text to the new limit, without notifying.
    void SetCharacterLimit(int limit);
    bool isMasked() const;

    // In characters, 0 to the text's length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    void MoveTextStart() { caret_ = 0; }
    void MoveTextEnd();

    bool isFocused() const;
    // The focused field of the engine, or null.
    static InputField* focused();
    // Focus the field and put the caret at the end. Nothing happens unless it is active,
    // enabled and interactable.
    void Select() { ActivateInputField(); }
    void ActivateInputField();
    void DeactivateInputField();

    // Types value at the caret, one character at a time as a keyboard would (one
    // onValueChanged each); characters the content type refuses or past the limit are
    // skipped. An unfocused field is focused first, as a tap on it would. Nothing happens
    // to a field that is not interactable, active and enabled, or is read-only.
    void TypeText(std::string_view value);
    // Removes the character before the caret, under the same conditions.
    void Backspace();
    // The player pressed return: onSubmit with the text, then editing ends.
    void Submit() {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }

    // Shows the text again, after textComponent or placeholder were set or changed by hand.
    // OnEnable, Start and every change of the text do it too.
    void ForceLabelUpdate();

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void Start() override { ForceLabelUpdate(); }
    void OnDisable() override;

  private:
    bool TakesInput() const;
    void Assign(std::string_view value, bool notify);
    // The text with value's characters that pass the rules inserted at character position
    // at; count is how many went in.
    std::string Insert(std::string_view value, int at, int& count) const;

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    int caret_ = 0;
};

}  // namespace engine
