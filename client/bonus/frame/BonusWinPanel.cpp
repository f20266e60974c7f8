#include "client/bonus/frame/BonusWinPanel.h"

#include "client/bonus/frame/BonusFinishPopups.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

void BonusWinPanel::OnRemap(const engine::RefRemap& remap) {
    remap.Apply(panel);
    remap.Apply(continueAnimation);
    remap.Apply(continueButton);
    remap.Apply(blackMask);
    for (auto& t : texts) remap.Apply(t);
}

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
    if (engine::SkeletonAnimation* p = panel.get()) p->state.AddAnimation(0, panelLoop, true, 0);
    if (engine::SkeletonAnimation* b = continueAnimation.get())
        b->state.AddAnimation(0, buttonLoop, true, 0);
    co_await engine::WaitSeconds(std::max(buttonDelay - 1.2f, 0.0f));
    if (engine::Button* b = continueButton.get(); b && !continued_) b->interactable = true;
}

void BonusWinPanel::Continue() {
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
    co_await engine::WaitSeconds(0.5);
    if (engine::SkeletonAnimation* p = panel.get()) p->state.SetAnimation(0, panelOut, false);
    if (engine::SkeletonAnimation* b = continueAnimation.get()) b->state.SetAnimation(0, buttonOut, false);
    co_await engine::WaitSeconds(0.5);
    onContinue.Invoke();
}

}  // namespace client
