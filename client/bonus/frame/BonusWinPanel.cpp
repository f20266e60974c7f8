/*
 * Runs a win panel from its opening to its continue tap, and builds and wires such panels for the
 * games. OnEnable starts Opening, which unlocks the control at its end; a click goes through
 * Continue to Closing, which raises onContinue last. BindWinPanel has to run before the kit
 * reports the bonus closed, and that answer has to arrive before the panel is shown, because
 * OnEnable reports amount at once.
 */
#include "client/bonus/frame/BonusWinPanel.h"

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/core/SceneBuilding.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

void BonusWinPanel::Awake() {
    if (engine::Button* b = continueButton.get())
        b->onClick.AddListener(this, [this] { Continue(); });
}

void BonusWinPanel::FadeTexts(float to, float duration) {
    for (auto& t : texts)
        if (engine::Text* text = t.get()) engine::Tween::Fade(text, to, duration);
}

void BonusWinPanel::OnEnable() {
    ReportBonusFinish(amount, panelName);
    if (engine::Button* b = continueButton.get()) b->interactable = false;
    // A near-instant fade hides the texts, so that Opening can fade them in with the control.
    FadeTexts(0, 0.01f);
    if (engine::Image* mask = blackMask.get()) engine::Tween::Fade(mask, maskAlpha, 0.5f);
    StartRoutine(Opening());
}

engine::Routine BonusWinPanel::Opening() {
    if (engine::SkeletonAnimation* p = panel.get()) p->state.SetAnimation(0, panelIn, false);
    co_await engine::WaitSeconds(1);
    if (engine::SkeletonAnimation* b = continueAnimation.get()) b->gameObject()->SetActive(true);
    co_await engine::WaitSeconds(0.2);
    if (engine::SkeletonAnimation* b = continueAnimation.get()) b->state.SetAnimation(0, buttonIn, false);
    FadeTexts(1, 0.5f);
    // Queued behind the In clip instead of replacing it, so the loop begins once In has played.
    if (engine::SkeletonAnimation* p = panel.get()) p->state.AddAnimation(0, panelLoop, true, 0);
    if (engine::SkeletonAnimation* b = continueAnimation.get())
        b->state.AddAnimation(0, buttonLoop, true, 0);
    // 1.2 s have passed in the two waits above, so the default buttonDelay of 1.9 leaves 0.7 s. A
    // delay under 1.2 s unlocks the control right here, not earlier.
    co_await engine::WaitSeconds(std::max(buttonDelay - 1.2f, 0.0f));
    if (engine::Button* b = continueButton.get(); b && !continued_) b->interactable = true;
}

void BonusWinPanel::Continue() {
    // continued_ is never reset, so a panel instance closes only once and Opening will not unlock
    // its control again.
    if (continued_) return;
    continued_ = true;
    if (engine::Button* b = continueButton.get()) b->interactable = false;
    if (engine::SkeletonAnimation* b = continueAnimation.get(); b && !buttonPressed.empty())
        b->state.SetAnimation(0, buttonPressed, false);
    StartRoutine(Closing());
}

engine::Routine BonusWinPanel::Closing() {
    FadeTexts(0, 0.5f);
    if (engine::Image* mask = blackMask.get()) engine::Tween::Fade(mask, 0.0f, 0.8f);
    // Leaves time for the pressed clip, 0.3 s on a built panel, before buttonOut replaces it on
    // the same track.
    co_await engine::WaitSeconds(0.5);
    if (engine::SkeletonAnimation* p = panel.get()) p->state.SetAnimation(0, panelOut, false);
    if (engine::SkeletonAnimation* b = continueAnimation.get()) b->state.SetAnimation(0, buttonOut, false);
    // Matches the 0.5 s Out clips of a built panel, so onContinue comes about 1 s after the tap,
    // when the panel has played out.
    co_await engine::WaitSeconds(0.5);
    onContinue.Invoke();
}

BonusWinPanel* BuildBonusWinPanel(engine::GameObject* parent, const char* name, const char* button,
                                  const char* buttonSprite, const WinPanelLook& look) {
    auto* go = scene::Stretch(engine::GameObject::CreateUI(name, parent));
    // Made inactive before the component is added, so that the report and the opening in OnEnable
    // wait until the game shows the panel.
    go->SetActive(false);
    auto* panel = go->AddComponent<BonusWinPanel>();
    auto* mask = go->AddComponent<engine::Image>();
    // Starts fully clear; OnEnable fades it up to maskAlpha.
    mask->color = {0, 0, 0, 0};
    panel->blackMask = mask;
    auto* body = scene::UI("Body", go, {900, 600})->AddComponent<engine::SkeletonAnimation>();
    body->clipLengths = {{look.panelIn, 1.0f}, {look.panelLoop, 1.0f}, {look.panelOut, 0.5f}};
    panel->panel = body;
    panel->panelIn = look.panelIn;
    panel->panelLoop = look.panelLoop;
    panel->panelOut = look.panelOut;
    engine::Button* control = scene::Press(button, go, buttonSprite, {320, 110}, {0, -200});
    auto* animation = control->gameObject()->AddComponent<engine::SkeletonAnimation>();
    animation->clipLengths = {
        {look.buttonIn, 0.5f}, {look.buttonLoop, 1.0f}, {look.buttonOut, 0.5f}};
    // An empty pressed clip gets no length here, and Continue skips playing it.
    if (!look.buttonPressed.empty()) animation->clipLengths[look.buttonPressed] = 0.3f;
    panel->continueAnimation = animation;
    panel->continueButton = control;
    panel->buttonIn = look.buttonIn;
    panel->buttonLoop = look.buttonLoop;
    panel->buttonOut = look.buttonOut;
    panel->buttonPressed = look.buttonPressed;
    return panel;
}

BonusWinPanel* WinPanelOf(const engine::Ref<engine::GameObject>& panelObject) {
    engine::GameObject* go = panelObject.get();
    return go ? go->GetComponent<BonusWinPanel>() : nullptr;
}

// Both listeners are registered under owner. Each call adds another pair, so binding the same
// panel twice would run onContinue twice. Without a kit the continue still works, but amount keeps
// the value it has.
BonusWinPanel* BindWinPanel(BonusKit* kit, const engine::Behaviour& owner,
                            const engine::Ref<engine::GameObject>& panelObject,
                            std::function<void()> onContinue) {
    BonusWinPanel* panel = WinPanelOf(panelObject);
    if (!panel) return nullptr;
    if (kit)
        kit->onBonusClosed.Add(
            &owner, [shown = engine::Ref<BonusWinPanel>(panel)](const CloseBonusGame::Response& r) {
                if (BonusWinPanel* p = shown.get()) p->amount = r.totalWin;
            });
    panel->onContinue.Add(&owner, std::move(onContinue));
    return panel;
}

}  // namespace client
