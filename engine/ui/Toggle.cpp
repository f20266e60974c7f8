/*
 * Keeps a toggle's flag and graphic in step and makes the toggles of a group exclusive. Changes to
 * the flag go through Toggle::Set; turning on calls the group's NotifyToggleOn, which calls
 * Set(false) on the others, and the chain ends there because turning off notifies no group. The
 * group stores no members but finds them by scanning the loaded scenes on each request.
 */
#include "engine/ui/Toggle.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

// ---- Toggle ----

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* g = group.get();
    return g && g->isActiveAndEnabled() && isActiveAndEnabled() ? g : nullptr;
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = ActiveGroup();
    if (g && !value && !g->allowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        // With no other toggle on, the request becomes on, so a toggle that is already on stops at
        // the equality test below without raising an event.
        if (!othersOn) value = true;
    }
    if (value == isOn_) {
        // Refreshed even without a change, as graphic may have been assigned since the last call.
        UpdateGraphic();
        return;
    }
    // Stored before the group is told: the others may turn off only because ActiveToggles already
    // lists this one as on.
    isOn_ = value;
    UpdateGraphic();
    if (g && isOn_) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
    if (ToggleGroup* g = ActiveGroup(); g && isOn_) g->NotifyToggleOn(this, false);
}

// ---- ToggleGroup ----

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    if (!isActiveAndEnabled()) return out;
    // A scan rather than a registry: nothing to keep right when a toggle's group changes,
    // and a group has a handful of toggles in a scene of a few hundred objects.
    for (Scene* scene : Engine::Get().loadedScenes()) {
        if (!scene) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            for (Toggle* t : root->GetComponentsInChildren<Toggle>())
                if (t->group.get() == this && t->IsAlive() && t->isActiveAndEnabled())
                    out.push_back(t);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // ActiveToggles returns a separate list, so turning toggles off does not disturb the loop.
    for (Toggle* t : ActiveToggles())
        if (t != toggle) t->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise keep the last toggle on. Callbacks run during
    // the loop see it as true.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, sendCallback);
    allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff) return;
    const auto all = Toggles();
    if (all.empty()) return;
    const auto on = ActiveToggles();
    if (on.empty()) {
        all.front()->SetIsOn(true);
        return;
    }
    // Starts at 1 to keep the first one on, which also lets the rest turn off while allowSwitchOff
    // is false.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine
