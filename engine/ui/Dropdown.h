#pragma once

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A choice among options. The caption shows the chosen option. Headless the list is a flag:
// a click opens or closes it, and Choose picks an entry as the player would from the list.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name; empty for none
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    // Shows the chosen option's image; enabled only when it has one.
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;

    // The chosen index, always within the options (0 when there are none), whatever they
    // were when it was set.
    int value() const;
    // Clamps, then shows the option; onValueChanged runs only when the value changes.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }

    // Both show the chosen option afterwards; the value stays unless it falls outside.
    void AddOptions(const std::vector<OptionData>& more);
    void AddOptions(const std::vector<std::string>& texts);
    // Back to value 0, without notifying.
    void ClearOptions();
    // Shows the chosen option on the caption, after options were changed by hand.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // The player picks entry index from the list: sets the value and closes the list. False,
    // and nothing changes, when the dropdown is not interactable, active and enabled, or
    // there is no such entry.
    bool Choose(int index);

    // Opens the list, or closes it when open.
    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    // A copy of an open dropdown, like one enabled again, starts closed.
    void OnEnable() override;
    void OnDisable() override;

  private:
    int Clamp(int index) const;
    void Set(int index, bool notify);

    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
