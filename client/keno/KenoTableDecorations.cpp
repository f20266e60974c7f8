/*
 * Animates the table's decorations: a light that travels round a ring of markers, and characters
 * that break off their idle loop for a single action. The light uses three routines, where Timer
 * decides when to start, Sweep walks the markers and MoveEffect glides between two of them, with
 * fireIsActive keeping sweeps from overlapping. A character returns to idle through the skeleton's
 * Complete event, to which it subscribes only for the length of an action.
 */
#include "client/keno/KenoTableDecorations.h"

#include <algorithm>

#include "client/core/Classes.h"
#include "client/keno/KenoController.h"
#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace client {

using engine::Vec3;

// ---- light sweep ----

void HighLightPathAnimation::Start() {
    // Overwrites whatever was set on the fields before the start.
    randomeTimeDuration = 12;
    fireIsActive = false;
    StartRoutine(Timer());
}

engine::Routine HighLightPathAnimation::Timer() {
    for (;;) {
        // The wait comes first, so the first sweep begins 12 seconds after Start. A tick that
        // finds a sweep still running is skipped, not queued.
        co_await engine::WaitSeconds(randomeTimeDuration);
        if (fireIsActive) continue;
        fireIsActive = true;
        StartRoutine(Sweep());
    }
}

engine::Routine HighLightPathAnimation::Sweep() {
    // Despite the name, these objects are switched on for the sweep and off again at its end.
    for (auto& o : disableObjects)
        if (o) o->SetActive(true);
    const size_t n = points.size();
    if (effect && n > 0 && points[0]) {
        effect->transform()->SetPosition(points[0]->position());
        effect->SetActive(true);
        if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    // The full time is shared evenly: 3 seconds over 4 markers gives 0.75 seconds each. No markers
    // gives 0 and avoids the division.
    const float segment = n > 0 ? totalSpeed / float(n) : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = points[i];
        // The modulo closes the ring, so with 4 markers the last leg runs from index 3 back to 0.
        const auto& b = points[(i + 1) % n];
        if (a && b) StartRoutine(MoveEffect(a->position(), b->position(), segment));
        // The move runs beside this routine, so this wait sets the pace. A leg with a missing
        // marker is not drawn but still takes its time.
        co_await engine::WaitSeconds(segment);
    }
    fireIsActive = false;
    for (auto& o : disableObjects)
        if (o) o->SetActive(false);
}

engine::Routine HighLightPathAnimation::MoveEffect(Vec3 from, Vec3 to, float segmentTime) {
    for (float t = 0; t < 1;) {
        if (effect)
            effect->transform()->SetPosition(engine::Lerp(from, to, std::clamp(t, 0.f, 1.f)));
        co_await engine::NextFrame();
        // A segment time of zero ends the move after one frame instead of dividing by zero.
        t += segmentTime > 0 ? float(engine::Time::deltaTime()) / segmentTime : 1.0f;
    }
}

// ---- characters ----

void KenoCharacterBase::PlayAnimation(engine::SkeletonAnimation* skeleton, const std::string& name,
                                      bool loop) {
    if (!skeleton) return;
    skeleton->loop = loop;
    skeleton->SetAnimationName(name);
    skeleton->state.SetAnimation(0, name, loop);
}

void KenoCharacterBase::PlayAction() {
    engine::SkeletonAnimation* skeleton = skeletonGraphics.get();
    if (!skeleton) return;
    // Dropping the old subscription first keeps a repeated call from leaving two handlers behind.
    StopListening();
    completeSubscription_ = skeleton->state.Complete.Add(
        this, [this](engine::TrackEntry entry) { OnAnimationStateCompleted(entry); });
    PlayAnimation(skeleton, animationAction, false);
}

void KenoCharacterBase::StopListening() {
    if (engine::SkeletonAnimation* skeleton = skeletonGraphics.get())
        skeleton->state.Complete.Remove(completeSubscription_);
    completeSubscription_ = 0;
}

void KenoCharacterBase::OnAnimationStateCompleted(engine::TrackEntry) {
    engine::SkeletonAnimation* skeleton = skeletonGraphics.get();
    // Completions of another animation, such as the idle loop, are ignored.
    if (!skeleton || skeleton->AnimationName() != animationAction) return;
    StopListening();
    PlayAnimation(skeleton, animationIdle, true);
}

void CuestarKenoCharacterController::Start() {
    PlayAnimation(skeletonGraphics.get(), animationIdle, true);
}

void CuestarKenoCharacterController::OnEnable() {
    KenoController::actionSpotSelectionEnds.Add(this, [this] {
        if (Classes::instance && Classes::instance->kenoSpotsDrawnModuleRes.totalWin > 0)
            PlayAction();
    });
}

void CuestarKenoCharacterController::OnDisable() {
    KenoController::actionSpotSelectionEnds.RemoveOwner(this);
    StopListening();
}

}  // namespace client
