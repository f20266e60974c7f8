#pragma once

#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch; a click flips it. graphic (the check mark) is enabled only while on:
// set from OnEnable, Start and every SetIsOn, so a builder may assign it after adding the
// toggle.
// In an active group, turning one on turns the group's others off, and while the group does
// not allow switching off, turning off the only one that is on leaves it on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    // Membership is read when it matters, so the group may be set or changed at any time.
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // onValueChanged runs only when the value changes, after the others of the group have
    // been turned off (with their own onValueChanged).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    // A toggle that comes live on in a group turns the others off quietly, so the last one
    // enabled wins, as in a copied tab bar.
    void OnEnable() override;
    void Start() override { UpdateGraphic(); }

  private:
    friend class ToggleGroup;
    ToggleGroup* ActiveGroup() const;
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
};

// Makes its toggles exclusive. Its toggles are the active, enabled ones in loaded scenes
// whose group is this one, in hierarchy order; a disabled group binds none.
class ToggleGroup : public Behaviour {
  public:
    // Off, one toggle is always on once the group has started.
    bool allowSwitchOff = false;

    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // Turns all off, even without allowSwitchOff (as a reset before one is chosen).
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff: the first toggle on when none is, only the first when several
    // are. Runs at Start.
    void EnsureValidState();

  protected:
    void Start() override { EnsureValidState(); }
};

}  // namespace engine
