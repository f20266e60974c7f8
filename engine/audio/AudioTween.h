#pragma once

#include "engine/Tween.h"
#include "engine/audio/AudioSource.h"

namespace engine::Tween {

// Fades a source's volume; ends quietly with the source.
inline TweenHandle Volume(AudioSource* source, float to, float duration) {
    return Field<&AudioSource::volume>(source, to, duration);
}

}  // namespace engine::Tween
