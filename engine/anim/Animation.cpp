/*
 * Plays one named clip at a time by keeping a clip index and a position in microseconds. Play sets
 * both, and the system's tick then moves the position by the game time passed since lastUs. The
 * position wraps for a looping clip, while a clip that does not loop stops once it reaches its
 * length.
 */
#include "engine/anim/Animation.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"

namespace engine {

using anim_detail::AnimationSystem;

void Animation::AddClip(std::string name, float length, bool loop) {
    // A clip added again is changed in place, so its index, which playback may hold, stays valid.
    for (Clip& c : clips_)
        if (c.name == name) {
            c.lengthUs = SecondsToUs(length);
            c.loop = loop;
            return;
        }
    clips_.push_back({std::move(name), SecondsToUs(length), loop});
}

const std::string& Animation::clip() const {
    static const std::string none;
    return clips_.empty() ? none : clips_.front().name;
}

bool Animation::Play() {
    return Play(clip());
}

bool Animation::Play(std::string_view name) {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name != name) continue;
        playback_.clip = int(i);
        playback_.timeUs = 0;
        playback_.lastUs = Clock::NowUs();
        return true;
    }
    Log::Warning("Animation {}: no clip {}", gameObject() ? gameObject()->Path() : "?", name);
    return false;
}

void Animation::Stop() {
    playback_.clip = -1;
    playback_.timeUs = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playback_.clip >= 0 && clips_[size_t(playback_.clip)].name == name;
}

void Animation::Awake() {
    AnimationSystem::Get().animations.emplace_back(this);
}

void Animation::OnEnable() {
    // Counting restarts here, which leaves out the time spent inactive.
    playback_.lastUs = Clock::NowUs();
    if (playAutomatically && playback_.clip < 0 && !clips_.empty()) Play();
}

void Animation::Advance(int64_t nowUs) {
    if (playback_.clip < 0) return;
    playback_.timeUs += anim_detail::Scaled(nowUs - playback_.lastUs, 1);
    playback_.lastUs = nowUs;
    const Clip& c = clips_[size_t(playback_.clip)];
    if (c.loop) {
        // A 2 s loop at 1.9 s advanced by 0.3 s lands at 0.2 s; a zero length must skip the
        // division.
        if (c.lengthUs > 0) playback_.timeUs %= c.lengthUs;
    } else if (playback_.timeUs >= c.lengthUs) {
        Stop();
    }
}

namespace anim_detail {

void AnimationSystem::Tick() {
    const int64_t now = Clock::NowUs();
    AdvanceAll(animators, now);
    AdvanceAll(animations, now);
}

}  // namespace anim_detail

}  // namespace engine
