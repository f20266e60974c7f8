/*
 * Hands Float a callback that enters the state again at each value given; a null animator yields
 * an empty handle.
 */
#include "engine/anim/AnimatorTweens.h"

namespace engine::Tween {

TweenHandle PlayStateAt(Animator* animator, std::string state, float from, float to,
                        float duration) {
    if (!animator) return {};
    return Float(animator, from, to, duration,
                 [animator, state = std::move(state)](float t) { animator->Play(state, t); });
}

}  // namespace engine::Tween
