/*
 * Links the end of a spin to the jackpot bars through two events. One event only stores the latest
 * counts; the other, the reel stop, starts a chain of delayed calls: wait, send copies of the
 * visible symbols flying, wait again, fill the bars. The stored counts are read at the last step,
 * so counts that arrive during the flight are still used.
 */
#include "client/slots/JackpotTriggerAnimation.h"

#include "client/core/AudioManager.h"
#include "client/slots/JackpotIconProgressPanel.h"
#include "client/slots/SlotAPIController.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SymbolScript.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {
constexpr const char* kJackpotAddSound = "JACKPOT_ADD";
}  // namespace

void JackpotTriggerAnimation::OnEnable() {
    countsSubscription_ = SlotAPIController::updateJackpotIconProgress.Add(
        this, [this](const std::string& json) { UpdateJackpotIconProgress(json); });
    reelsSubscription_ =
        SlotController::reelAnimationStoped.Add(this, [this] { OnReelAnimationStoped(); });
}

// Both listeners capture this and must go together; calls already delayed by Invoke are not
// cancelled here.
void JackpotTriggerAnimation::OnDisable() {
    SlotAPIController::updateJackpotIconProgress.Remove(countsSubscription_);
    SlotController::reelAnimationStoped.Remove(reelsSubscription_);
    countsSubscription_ = 0;
    reelsSubscription_ = 0;
}

void JackpotTriggerAnimation::UpdateJackpotIconProgress(const std::string& json) {
    jackpotIconCountJson = json;
}

void JackpotTriggerAnimation::OnReelAnimationStoped() {
    Invoke("UpdateJackpotIconProgressWithDelay", delayTime,
           [this] { UpdateJackpotIconProgressWithDelay(); });
}

// With the default times the bars are updated 0.2 + 0.5 = 0.7 s after the copies start. The update
// is scheduled even when there is no icon setter or no cell matches, so the counts don't depend on
// a flight.
void JackpotTriggerAnimation::UpdateJackpotIconProgressWithDelay() {
    if (SlotIconSetter* setter = SlotIconSetter::Instance.get()) {
        for (const ReelData& reel : setter->reelData)
            for (const engine::Ref<SymbolScript>& cell : reel.symbolVisible)
                if (cell) PlayJackpotAnimation(cell->Code, cell->transform()->position());
    }
    Invoke("UpdateJackpotProgress", scaleAniamtionTime + jumpAnimationTime,
           [this] { UpdateJackpotProgress(); });
}

// Runs for every visible cell, so most codes may have no bar and simply return. The first entry
// whose bar counts the code wins; three matching cells give three separate copies.
void JackpotTriggerAnimation::PlayJackpotAnimation(const std::string& code, engine::Vec3 position) {
    engine::Log::Debug("PlayJackpotAnimation: " + code);
    const TriggerAnimationData* data = nullptr;
    for (const TriggerAnimationData& entry : jackpotData) {
        if (entry.jackpotIconProgressPanel && entry.jackpotIconProgressPanel->iconCode == code) {
            data = &entry;
            break;
        }
    }
    if (!data || !data->animPrefab || !data->jackpotIconProgressPanel) return;
    JackpotIconProgressPanel* bar = data->jackpotIconProgressPanel.get();
    // Made a child of the bar, so local position zero is the bar's own origin and the flight can
    // end there whatever the layout.
    engine::GameObject* copy = engine::Instantiate(data->animPrefab.get(), bar->gameObject());
    if (!copy) return;
    // Placed after parenting, so the copy starts over the cell and not over the bar; the zero
    // scale hides it until the sequence makes it grow.
    copy->transform()->SetPosition(position);
    copy->transform()->localScale = {0, 0, 0};
    copy->SetActive(true);
    if (AudioManager::instance) AudioManager::instance->PlaySound(kJackpotAddSound);
    Animate(copy, bar);
}

void JackpotTriggerAnimation::Animate(engine::GameObject* symbolObj,
                                      JackpotIconProgressPanel* panel) {
    if (!symbolObj || !panel) return;
    engine::Transform* t = symbolObj->transform();
    const engine::Ref<engine::Transform> parent = panel->transform()->parent();
    // Noted before the landing punch so there is a scale to return to. The fallback for a bar
    // without a parent is never applied, because the punch is skipped then.
    const engine::Vec3 parentScale = parent ? parent->localScale : engine::Vec3::One();
    const float r = engine::Random::Range(0.1f, 0.2f);
    const float a = engine::Random::Range(-1.0f, 1.0f);
    const float b = engine::Random::Range(-1.0f, 1.0f);
    // The random part spreads the landings: with the default jump of 0.5 s a flight takes 0.6 to
    // 0.7 s, after the 0.2 s pop.
    const float flight = r + jumpAnimationTime;

    // Owned by the copy, so a copy in flight still lands and goes away if this object
    // goes first.
    engine::SequenceHandle seq = engine::Tween::Sequence(symbolObj);
    // The pop shifts the copy by up to 1 unit in local x and z, so copies from neighbouring cells
    // don't move alike; y stays as it is.
    seq.Append(
        engine::Tween::LocalMove(t, t->LocalPosition() + engine::Vec3(a, 0, b), scaleAniamtionTime)
            .SetEase(engine::Ease::OutBack));
    // A template without a canvas group still flies, only without the fade.
    if (engine::CanvasGroup* group = symbolObj->GetComponent<engine::CanvasGroup>())
        seq.Join(engine::Tween::Fade(group, 1, scaleAniamtionTime).SetEase(engine::Ease::Linear));
    seq.Join(engine::Tween::Scale(t, 2.0f, scaleAniamtionTime).SetEase(engine::Ease::OutBack));
    seq.Append(engine::Tween::LocalMove(t, {0, 0, 0}, flight).SetEase(engine::Ease::Linear));
    seq.Join(engine::Tween::Scale(t, 1.1f, flight));
    seq.Join(engine::Tween::Scale(t, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    // The references are tested again on landing, since the bar's parent may have been destroyed
    // during the flight.
    seq.OnComplete([copy = engine::Ref<engine::GameObject>(symbolObj), parent, parentScale] {
        if (engine::Transform* p = parent.get()) {
            engine::Tween::PunchScale(p, {0.01f, 0.01f, 0}, 0.5f, 10, 1)
                .OnComplete([parent, parentScale] {
                    if (parent) engine::Tween::Scale(parent.get(), parentScale, 0.2f);
                });
        }
        // Each flight removes its own copy, so none pile up under the bar from spin to spin.
        if (engine::GameObject* go = copy.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    });
}

// Each bar is handed the same whole object of counts, whether or not a copy flew to it.
void JackpotTriggerAnimation::UpdateJackpotProgress() {
    for (const TriggerAnimationData& data : jackpotData)
        if (data.jackpotIconProgressPanel)
            data.jackpotIconProgressPanel->UpdateJackpotIconProgress(jackpotIconCountJson);
}

}  // namespace client
