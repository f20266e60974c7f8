/*
 * Starts and stops the reels and decides which of them stop late for anticipation.
 * StopReelsRoutine first writes the anticipation settings into the reels, then starts their stop
 * routines and polls a shared stop counter and the reels' flags. After that it announces the stop
 * and raises the sequencer. StartReelsRoutine zeroes the counter, so it has to run before the stop
 * routine of each spin.
 */
#include <algorithm>

#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/slots/ReelParentScript.h"
#include "client/slots/ReelScript.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

namespace client {

namespace {
constexpr const char* kShakeTweenId = "anticipation_shakeEffect";
}

// Covers both a bad index and an empty reference, so positions from reelCheckOrder can be passed
// unchecked.
ReelParentScript* SlotController::ReelAt(int index) const {
    if (index < 0 || size_t(index) >= totalReels.size()) return nullptr;
    return totalReels[size_t(index)].get();
}

engine::Routine SlotController::StartReelsRoutine() {
    // Left at the previous spin's total, the count would end the wait in StopReelsRoutine at once.
    ReelScript::stopReelCount = 0;
    if (SlotGameFooterPanel* footer = footerPanel.get()) footer->SetSpinButtonInteractable(false);
    for (const auto& ref : totalReels)
        if (ReelParentScript* reel = ref.get()) reel->StartRoutine(reel->StartReelAnimation());
    co_return;
}

engine::Routine SlotController::StopReelsRoutine() {
    const AnticipationSettings& settings = anticipationSettings;
    // Must precede the stop animations, which start with the flags and delays set here.
    if (settings.isEnableCheckAnticipation) ConfigureAnticipationReels();

    const double startedAt = engine::Time::time();
    float allowance = MAX_STOP_TIME;
    for (const auto& ref : totalReels)
        if (ReelParentScript* reel = ref.get()) reel->StartRoutine(reel->StopReelAnimation());
    // A reel whose stop report never comes holds the others only for the allowance.
    while (ReelScript::stopReelCount < int(totalReels.size()) && allowance > 0) {
        co_await engine::NextFrame();
        allowance -= float(engine::Time::deltaTime());
    }
    // HasAnticipation is refreshed only while the check is enabled, so the switch is tested as
    // well and a stale value does not count. The wait below has no time allowance; it lasts until
    // every reel's flag is off.
    const bool anticipated = settings.isEnableCheckAnticipation && settings.HasAnticipation;
    while (anticipated && !IsAnticipationFinished()) co_await engine::NextFrame();
    // The next spin's allowance is twice the time just measured, anticipation included: 1.5 s now
    // gives 3 s.
    MAX_STOP_TIME = float(2 * (engine::Time::time() - startedAt));

    reelAnimationStoped.Invoke();
    if (anticipated) StopAnticipationCameraEffect();
    if (AudioManager* audio = AudioManager::instance.get())
        audio->StopSound(GlobalAudio::reelSpinSFX);
    co_await engine::WaitSeconds(triggerPopupAfterDelay);
    RaiseSequencer();
}

void SlotController::ConfigureAnticipationReels() {
    AnticipationSettings& settings = anticipationSettings;
    const std::vector<int>& order = settings.reelCheckOrder;
    settings.HasAnticipation = false;
    for (int index : order) {
        ReelParentScript* reel = ReelAt(index);
        if (!reel) continue;
        ReelAnimation& a = reel->reelAnimationSettings;
        a.isAnticipation = false;
        // Reels with autoTimeAndDelay off keep their own times; only their flag is cleared.
        if (a.autoTimeAndDelay) a.aniticipationDelay = a.aniticipationTime = 0;
    }

    const auto& spin = spinResult.spin;
    // The first icon to reach its count decides, and later ones are not examined.
    for (const AnticipationIcon& icon : settings.iconTypes) {
        // The last reel of the order never counts: nothing would be left to anticipate.
        int total = 0;
        size_t reached = order.size();
        // Written as pos + 1 because size() - 1 would wrap around for an empty order.
        for (size_t pos = 0; pos + 1 < order.size(); ++pos) {
            const int column = order[pos];
            if (column >= 0 && size_t(column) < spin.size())
                total += int(
                    std::count_if(spin[size_t(column)].begin(), spin[size_t(column)].end(),
                                  [&](const SlotIconData& s) { return s.code == icon.iconType; }));
            // The count runs across reels. With iconCount 2 and the order 0 to 4, one icon on reel
            // 0 and one on reel 2 give reached = 2, so reels 3 and 4 anticipate, with delays of 0
            // and 2 s at the default time.
            if (total >= icon.iconCount) {
                reached = pos;
                break;
            }
        }
        if (reached == order.size()) continue;

        settings.HasAnticipation = true;
        float delay = 0;
        for (size_t pos = reached + 1; pos < order.size(); ++pos) {
            ReelParentScript* reel = ReelAt(order[pos]);
            if (!reel) continue;
            ReelAnimation& a = reel->reelAnimationSettings;
            a.isAnticipation = true;
            if (a.autoTimeAndDelay) {
                a.aniticipationDelay = delay;
                a.aniticipationTime = settings.AnticipationTime;
            }
            delay += settings.AnticipationTime;
        }
        return;
    }
}

bool SlotController::IsAnticipationFinished() const {
    // Null references and an empty reel list count as finished.
    return std::none_of(totalReels.begin(), totalReels.end(), [](const auto& ref) {
        const ReelParentScript* reel = ref.get();
        return reel && reel->reelAnimationSettings.isAnticipation;
    });
}

void SlotController::StartAnticipationCameraEffect() {
    const AnticipationSettings& settings = anticipationSettings;
    // A second start during the shake would save a displaced position as the one to return to.
    if (!settings.hasShakeEffect || anticipationShakeStarted) return;
    anticipationShakeStarted = true;
    slotPOs = transform()->LocalPosition();
    engine::Ref<SlotController> self(this);
    engine::Tween::ShakePosition(transform(), settings.shakeDuration, settings.shakeVector, 10, 90,
                                 true)
        .SetLoops(-1)
        .SetId(kShakeTweenId)
        .OnComplete([self] {
            if (SlotController* c = self.get()) c->transform()->SetLocalPosition(c->slotPOs);
        });
}

void SlotController::StopAnticipationCameraEffect() {
    if (!anticipationSettings.hasShakeEffect || !anticipationShakeStarted) return;
    anticipationShakeStarted = false;
    engine::Tween::Kill(kShakeTweenId);
    // Killing the tween may leave the frame off its place, so the saved position is put back
    // afterwards.
    transform()->SetLocalPosition(slotPOs);
}

}  // namespace client
