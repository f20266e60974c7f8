#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlaybackTime.h"

namespace engine::anim_detail {

// Advances every awake animator and clip player of one engine once a frame, after the
// updates, routines and tweens and before LateUpdate, so LateUpdate sees this frame's state.
struct AnimationSystem {
    static constexpr Phase kPhase = Phase::Tweens;
    static AnimationSystem& Get() { return PerEngine<AnimationSystem>(); }

    Engine* engine = nullptr;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animation>> animations;

    void Tick();

  private:
    template <class T>
    static void AdvanceAll(std::vector<Ref<T>>& list, int64_t nowUs) {
        ForEachLive(list, [nowUs](T& p) {
            if (p.isActiveAndEnabled()) p.Advance(nowUs);
        });
    }
};

// Game time elapsed times a speed; a negative or NaN speed stands still.
inline int64_t Scaled(int64_t elapsedUs, float speed) {
    if (!(speed > 0) || elapsedUs <= 0) return 0;
    return RoundToUs(double(elapsedUs) * std::min(double(speed), 1e3));
}

}  // namespace engine::anim_detail
