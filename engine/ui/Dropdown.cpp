/*
 * Keeps a chosen index over an editable option list and mirrors the choice on a caption text and
 * image. SetValue, SetValueWithoutNotify and Choose end in Set, which clamps, refreshes the
 * caption and then notifies if asked. The open list is just a flag that clicks toggle.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

int Dropdown::Clamp(int index) const {
    return options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
}

int Dropdown::value() const {
    return Clamp(value_);
}

void Dropdown::Set(int index, bool notify) {
    // Compares with the clamped old value, the one callers could see. If 5 was stored and three
    // options remain, value() is 2, so setting 2 does not notify.
    const int before = value();
    value_ = Clamp(index);
    RefreshShownValue();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData shown = options.empty() ? OptionData{} : options[size_t(value())];
    if (Text* caption = captionText.get()) caption->SetText(shown.text);
    if (Image* image = captionImage.get()) {
        image->sprite = shown.image;
        image->SetEnabled(!shown.image.empty());
    }
}

void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable() && !options.empty()) expanded_ = true;
}

bool Dropdown::Choose(int index) {
    if (!isActiveAndEnabled() || !IsInteractable() || index < 0 || index >= int(options.size()))
        return false;
    // Closed before the value is set, so onValueChanged listeners already find the list closed.
    // Picking the current entry returns true without notifying.
    Hide();
    SetValue(index);
    return true;
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    Hide();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace engine
