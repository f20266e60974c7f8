#pragma once

#include <string>

#include "engine/Tween.h"
#include "engine/anim/Animator.h"

namespace engine::Tween {

// Plays the animator's state at a normalised time moving from `from` to `to` over duration,
// as a pose held by a blend: the state is entered again at every step. Ends with the
// animator.
TweenHandle PlayStateAt(Animator* animator, std::string state, float from, float to,
                        float duration);

}  // namespace engine::Tween
