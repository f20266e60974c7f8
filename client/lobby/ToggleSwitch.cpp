/*
 * Slides the knob of a two-way switch to the mirrored position, restyles both sides and asks the
 * profile manager to show the matching figures. The chosen side comes from where the knob stood
 * when clicked, and a click during a slide is dropped.
 */
#include "client/lobby/ToggleSwitch.h"

#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/lobby/PlayerProfileManager.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

void Tint(const engine::Ref<engine::Image>& button, const engine::Ref<engine::Text>& text,
          engine::Color color) {
    if (engine::Image* image = button.get()) image->color = color;
    if (engine::Text* label = text.get()) label->color = color;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace

void ToggleSwitch::OnSwitchToggle() {
    engine::GameObject* knob = switchBtn.get();
    if (isTransformActive || !knob) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(GlobalAudio::uiClick);
    isTransformActive = true;
    // The starting x decides the outcome while the slide is still running. A knob at 120 moves to
    // -120 and gives state 1; one at -120 moves to 120 and gives -1; at exactly 0 neither side is
    // marked.
    const float x = knob->transform()->LocalPosition().x;
    engine::Tween::LocalMoveX(knob->transform(), -x, switchSpeed).SetOwner(this).OnComplete([this] {
        isTransformActive = false;
    });
    switchState = x > 0 ? 1 : x < 0 ? -1 : 0;
    // Resets both sides first, so each branch below only has to mark its own.
    OnResetToggleScreen();
    PlayerProfileManager* profile = PlayerProfileManager::instance.get();
    if (switchState == -1) {
        Show(GameTokenBG, true);
        Tint(SweepTokenBtn, sweepTokens, darkClr);
        if (profile) profile->GameTokenDataShow();
    } else if (switchState == 1) {
        Show(SweepTokenBG, true);
        Tint(GameTokenBtn, gameTokens, darkClr);
        if (profile) profile->SweepsTokenDataShow();
    }
}

void ToggleSwitch::OnResetToggleScreen() {
    Tint(GameTokenBtn, gameTokens, lightClr);
    Tint(SweepTokenBtn, sweepTokens, lightClr);
    Show(GameTokenBG, false);
    Show(SweepTokenBG, false);
}

}  // namespace client
