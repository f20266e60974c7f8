/*
 * Keeps a field's text as UTF-8 but edits it as code points: Decode, change, Encode. Setting text,
 * type or limit goes through Assign, which rebuilds the text with Insert; typing calls Insert for
 * one character at a time, and Insert asks Accepts about each. caret_ counts code points, not
 * bytes, so it must be moved along with the text. Focus is one handle shared by all fields, and
 * listeners run from inside these calls, so state is settled before an event and checked again
 * after it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Valid code points only: overlong forms, surrogates and stray bytes are skipped.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = uint8_t(s[i]);
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        // A stray continuation byte or a sequence cut off by the end costs one byte, and reading
        // resumes at the next.
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // The mask strips the length bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, then 3 <<
        // 6 | 0x29 gives 0xE9.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len && ok; ++k) {
            const auto t = uint8_t(s[i + k]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        // Smallest code point for each length, indexed by len. C0 80 decodes to 0, below 0x80, so
        // it is refused as overlong.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // Skips the lead byte alone, so good characters right after a broken sequence survive:
            // E2 41 42 yields "AB".
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

// Does no range checks: its callers pass code points that came out of Decode.
std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters beyond ASCII are taken as letters, so names like "José" or "Łucja" go in.
bool IsNameLetter(char32_t c) {
    return IsAsciiLetter(c) || c >= 0xC0;
}

// Whether c may go in at position at of chars.
bool Accepts(InputField::ContentType type, std::u32string_view chars, size_t at, char32_t c) {
    using T = InputField::ContentType;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    // 0 stands for no neighbour. It is not a name letter, so a Name cannot start with a space,
    // quote or hyphen.
    const char32_t before = at > 0 ? chars[at - 1] : 0;
    const char32_t after = at < chars.size() ? chars[at] : 0;
    switch (type) {
        case T::Standard:
        case T::Autocorrected:
        case T::Password:
            return true;
        case T::Pin:
            return IsDigit(c);
        case T::IntegerNumber:
        case T::DecimalNumber:
            // Also stops a second '-' at the front of "-5", which the at == 0 test below would let
            // in.
            if (after == '-' && at == 0) return false;  // nothing goes before the sign
            if (IsDigit(c)) return true;
            if (c == '-') return at == 0;
            return type == T::DecimalNumber && c == '.' && chars.find(U'.') == chars.npos;
        case T::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c);
        case T::Name:
            if (IsNameLetter(c)) return true;
            return (c == ' ' || c == '\'' || c == '-') && IsNameLetter(before);
        case T::EmailAddress:
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == '@') return chars.find(U'@') == chars.npos;
            // Both sides are checked because the caret may be inside the text: in "a.b" a dot is
            // refused at position 1 and at 2.
            if (c == '.') return before != '.' && after != '.';
            return c < 0x80 &&
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
    }
    return false;
}

Ref<InputField>& FocusedField() {
    // A handle, so a field from an engine that has gone reads empty.
    static Ref<InputField> focused;
    return focused;
}

}  // namespace

bool InputField::isMasked() const {
    return contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
}

// Works on a copy and leaves text_ alone; the caller stores the result.
std::string InputField::Insert(std::string_view value, int at, int& count) const {
    std::u32string chars = Decode(text_);
    size_t pos = size_t(std::clamp(at, 0, int(chars.size())));
    count = 0;
    for (char32_t c : Decode(value)) {
        // With limit 3, inserting "cde" at the end of "ab" gives "abc" and count 1.
        if (characterLimit_ > 0 && chars.size() >= size_t(characterLimit_)) break;
        if (!Accepts(contentType_, chars, pos, c)) continue;
        chars.insert(chars.begin() + pos, c);
        ++pos;
        ++count;
    }
    return Encode(chars);
}

void InputField::Assign(std::string_view value, bool notify) {
    // Built up from empty through the typing rules, so code can't set what a player can't type.
    const std::string input(value);  // value may view text_
    // Emptying text_ first makes Insert judge the value alone, from position 0 and with the whole
    // limit free. "1-2" in an IntegerNumber field becomes "12".
    const std::string before = std::exchange(text_, std::string());
    int count = 0;
    text_ = Insert(input, 0, count);
    // Pulls the caret back when the text got shorter; a longer text leaves it where it was.
    caret_ = std::min(caret_, int(Decode(text_).size()));
    ForceLabelUpdate();
    // Compares the filtered result, so setting "12a" over "12" in a Pin field raises no event.
    if (notify && text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view value) {
    Assign(value, true);
}
void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(value, false);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // The new type must be stored first, as Insert reads it: "a1b2" turned into a Pin becomes
    // "12".
    Assign(text_, false);
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means no limit.
    characterLimit_ = std::max(0, limit);
    Assign(text_, false);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, int(Decode(text_).size()));
}

void InputField::MoveTextEnd() {
    caret_ = int(Decode(text_).size());
}

bool InputField::isFocused() const {
    return FocusedField().get() == this;
}

InputField* InputField::focused() {
    return FocusedField().get();
}

void InputField::ActivateInputField() {
    // A field that already has focus returns here, so another click neither moves the caret nor
    // repeats onSelect.
    if (!isActiveAndEnabled() || !IsInteractable() || isFocused()) return;
    if (InputField* previous = focused()) previous->DeactivateInputField();
    // A listener of the old field may have focused another one on purpose; that stands.
    if (focused() || !isActiveAndEnabled() || !IsInteractable()) return;
    FocusedField() = this;
    MoveTextEnd();
    onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared before the events, so a listener can focus another field, and a nested call returns
    // at the check above.
    FocusedField() = nullptr;
    onEndEdit.Invoke(text_);
    onDeselect.Invoke(text_);
}

bool InputField::TakesInput() const {
    return isActiveAndEnabled() && IsInteractable() && !readOnly;
}

void InputField::TypeText(std::string_view value) {
    if (!TakesInput()) return;
    ActivateInputField();
    const Ref<InputField> self(this);
    for (char32_t c : Decode(value)) {
        // A listener may have moved focus, disabled or destroyed the field meanwhile.
        if (!self || !isFocused() || !TakesInput()) return;
        int count = 0;
        std::string next = Insert(Encode(std::u32string_view(&c, 1)), caret_, count);
        // A refused character raises no event and typing goes on: "1a2" in a Pin field gives two
        // onValueChanged calls.
        if (count == 0) continue;
        text_ = std::move(next);
        ++caret_;
        ForceLabelUpdate();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Backspace() {
    if (!TakesInput()) return;
    ActivateInputField();
    // Checked after activation, which puts the caret at the end: an unfocused field loses its last
    // character.
    if (!isFocused() || caret_ == 0) return;
    std::u32string chars = Decode(text_);
    // Removes a whole code point, so a two-byte "é" goes in one step.
    chars.erase(size_t(caret_ - 1), 1);
    --caret_;
    text_ = Encode(chars);
    ForceLabelUpdate();
    onValueChanged.Invoke(text_);
}

void InputField::ForceLabelUpdate() {
    if (Text* label = textComponent.get()) {
        label->SetSupportRichText(false);
        // Counts code points, so a masked "é1" shows two marks, not three.
        label->SetText(isMasked() ? std::string(Decode(text_).size(), asteriskChar) : text_);
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    // readOnly is not tested, so a read-only field still takes focus.
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ForceLabelUpdate();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Clears the handle directly, since DeactivateInputField would call listeners.
    if (isFocused()) FocusedField() = nullptr;
}

}  // namespace engine
