/*
 * Plays named clips on a skeleton's tracks as game time passes and raises Complete when they end
 * or loop. Once a frame the per-engine system passes one time stamp to the state of each enabled
 * skeleton, which moves the current entry of each track forward and promotes queued entries whose
 * start has come. Tracks own the entries while handles refer to them weakly, so a replaced entry
 * leaves its handles empty. Complete handlers may change tracks or disable and destroy skeletons
 * during this walk, so the state is checked again after the event.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/PlaybackTime.h"

namespace engine {

namespace anim_detail {

// Advances every enabled skeleton of one engine once a frame, in the same phase as the
// animators. A skeleton joins when enabled and leaves when disabled or destroyed, keeping
// the order in which the skeletons woke; what leaves is a hole closed up on the next tick.
struct SkeletonSystem {
    static constexpr Phase kPhase = Phase::Tweens;
    static SkeletonSystem& Get() { return PerEngine<SkeletonSystem>(); }

    Engine* engine = nullptr;
    std::vector<SkeletonAnimation*> skeletons;
    std::vector<SkeletonAnimation*> joining;  // enabled by a handler during a tick
    bool holes = false;
    bool ticking = false;
    uint64_t woken = 0;

    // Inserts by wake order, so a skeleton enabled again returns to its old place: with wake
    // numbers 1, 2 and 4 listed, 3 goes in at index 2 and what follows is renumbered.
    void Join(SkeletonAnimation* s) {
        if (s->systemIndex_ >= 0) return;
        // Inserting now would shift slots under the loop in Tick, so the skeleton waits in
        // joining, where the search keeps it from being listed twice.
        if (ticking) {
            if (std::find(joining.begin(), joining.end(), s) == joining.end()) joining.push_back(s);
            return;
        }
        // The comparison below reads wokeAt_ through the listed pointers, so no null slot may be
        // left.
        CloseHoles();
        auto at = std::upper_bound(skeletons.begin(), skeletons.end(), s,
                                   [](const SkeletonAnimation* a, const SkeletonAnimation* b) {
                                       return a->wokeAt_ < b->wokeAt_;
                                   });
        const size_t from = size_t(at - skeletons.begin());
        skeletons.insert(at, s);
        for (size_t i = from; i < skeletons.size(); ++i) skeletons[i]->systemIndex_ = int32_t(i);
    }
    // Empties the slot instead of erasing it, which keeps the other indexes right and lets a
    // handler call this while Tick walks the list. A skeleton enabled during the tick has index -1
    // and sits in joining, so that list is cleaned before the early return.
    void Leave(SkeletonAnimation* s) {
        std::erase(joining, s);
        if (s->systemIndex_ < 0) return;
        skeletons[size_t(s->systemIndex_)] = nullptr;
        s->systemIndex_ = -1;
        holes = true;
    }
    void CloseHoles() {
        if (!holes) return;
        std::erase(skeletons, nullptr);
        for (size_t i = 0; i < skeletons.size(); ++i) skeletons[i]->systemIndex_ = int32_t(i);
        holes = false;
    }

    void Tick() {
        const int64_t now = Clock::NowUs();
        CloseHoles();
        // Skeletons woken by a handler join from the next frame.
        ticking = true;
        for (size_t i = 0, n = skeletons.size(); i < n; ++i)
            if (SkeletonAnimation* s = skeletons[i]; s && s->IsAlive() && s->isActiveAndEnabled())
                s->state.Advance(now);
        // Must be false before the joins below, or Join would only put the skeletons back in
        // joining.
        ticking = false;
        for (SkeletonAnimation* s : std::exchange(joining, {})) Join(s);
    }
};

}  // namespace anim_detail

namespace {

constexpr int kMaxTracks = 64;

std::string PathOf(const Component& c) {
    return c.gameObject() ? c.gameObject()->Path() : std::string("?");
}

// Whole loops finished by time t of a looping clip.
int64_t LoopsDone(int64_t t, int64_t lengthUs) {
    return t < 0 ? 0 : t / lengthUs;
}

// Signed seconds as microseconds; NaN is 0.
int64_t SignedUs(float seconds) {
    // SecondsToUs turns negative values into 0, so the sign is taken off and put back: -0.25 gives
    // -250000.
    return seconds < 0 ? -SecondsToUs(-double(seconds)) : SecondsToUs(seconds);
}

}  // namespace

// Held by its track through a shared_ptr. timeUs runs on past the clip's end, so loops and
// completion are worked out from it rather than by wrapping it.
struct TrackEntry::Data {
    const SkeletonAnimation* owner = nullptr;
    int track = 0;
    std::string name;
    bool loop = false;
    float timeScale = 1;
    int64_t timeUs = 0;   // since the clip's start, across loops; below 0 while delayed
    int64_t delayUs = 0;  // a queued entry starts once the entry before it has played this long
    int64_t lastUs = 0;   // game time this entry last advanced to
    bool completed = false;
};

// ---- TrackEntry ----

TrackEntry::Data* TrackEntry::Lock() const {
    // The skeleton owns its entries, so a live entry's owner is still in memory.
    std::shared_ptr<Data> d = data_.lock();
    // The pointer carries no ownership: callers use it at once and do not keep it, since clearing
    // the track may free the entry.
    return d && d->owner->IsAlive() ? d.get() : nullptr;
}

int TrackEntry::trackIndex() const {
    const Data* d = Lock();
    return d ? d->track : -1;
}

std::string TrackEntry::animationName() const {
    const Data* d = Lock();
    return d ? d->name : std::string();
}

bool TrackEntry::loop() const {
    const Data* d = Lock();
    return d && d->loop;
}

TrackEntry TrackEntry::SetLoop(bool loop) const {
    if (Data* d = Lock()) d->loop = loop;
    return *this;
}

float TrackEntry::timeScale() const {
    const Data* d = Lock();
    return d ? d->timeScale : 0;
}

TrackEntry TrackEntry::SetTimeScale(float scale) const {
    if (Data* d = Lock()) d->timeScale = scale;
    return *this;
}

float TrackEntry::trackTime() const {
    const Data* d = Lock();
    return d ? float(double(std::max<int64_t>(d->timeUs, 0)) / 1e6) : 0;
}

float TrackEntry::animationEnd() const {
    const Data* d = Lock();
    return d ? d->owner->ClipLength(d->name) : 0;
}

bool TrackEntry::isComplete() const {
    const Data* d = Lock();
    return d && d->timeUs >= 0 && d->timeUs >= SecondsToUs(d->owner->ClipLength(d->name));
}

// ---- AnimationState ----

AnimationState::Track* AnimationState::TrackAt(int trackIndex, std::string_view call) {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        Log::Warning("SkeletonAnimation {}: {} on track {}", PathOf(owner_), call, trackIndex);
        return nullptr;
    }
    // Grows up to the track asked for, leaving empty tracks in between. Growing may move the
    // tracks, so the pointer returned holds only until the list next changes.
    if (size_t(trackIndex) >= tracks_.size()) tracks_.resize(size_t(trackIndex) + 1);
    return &tracks_[size_t(trackIndex)];
}

std::shared_ptr<TrackEntry::Data> AnimationState::NewEntry(int trackIndex, std::string_view name,
                                                           bool loop) {
    auto entry = std::make_shared<TrackEntry::Data>();
    entry->owner = &owner_;
    entry->track = trackIndex;
    entry->name = std::string(name);
    entry->loop = loop;
    // Stamped with the present, so the first advance counts only time from here on.
    entry->lastUs = Clock::NowUs();
    return entry;
}

TrackEntry AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    Track* track = TrackAt(trackIndex, "SetAnimation");
    if (!track) return {};
    track->queue.clear();
    track->current = NewEntry(trackIndex, animationName, loop);
    return TrackEntry(track->current);
}

TrackEntry AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                        float delay) {
    Track* track = TrackAt(trackIndex, "AddAnimation");
    if (!track) return {};
    auto entry = NewEntry(trackIndex, animationName, loop);
    // With nothing to wait behind, the entry becomes current at once and its delay is negative
    // time: 0.5 s starts it at -500000 and the clip begins when timeUs reaches 0.
    if (!track->current) {
        entry->timeUs = -SecondsToUs(delay);
        track->current = entry;
        return TrackEntry(entry);
    }
    const TrackEntry::Data& last = track->queue.empty() ? *track->current : *track->queue.back();
    int64_t delayUs = SignedUs(delay);
    // Counts from the end of the entry before, so a negative delay overlaps it. Behind a looping 1
    // s clip that has played 2.3 s, two loops are done and the third ends at 3 s, so a delay of
    // -0.25 starts the new entry at 2.75 s. A clip that does not loop and is already past its end
    // gives the time played, so the switch comes on the next advance.
    if (!(delay > 0)) {
        const int64_t lengthUs = SecondsToUs(owner_.ClipLength(last.name));
        // An entry still in the queue has played nothing yet.
        const int64_t playedUs = track->queue.empty() ? std::max<int64_t>(last.timeUs, 0) : 0;
        if (lengthUs <= 0)
            delayUs = playedUs;
        else if (last.loop)
            delayUs += lengthUs * (LoopsDone(playedUs, lengthUs) + 1);
        else
            delayUs += std::max(lengthUs, playedUs);
    }
    entry->delayUs = std::max<int64_t>(delayUs, 0);
    track->queue.push_back(entry);
    return TrackEntry(entry);
}

TrackEntry AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || size_t(trackIndex) >= tracks_.size()) return {};
    const auto& current = tracks_[size_t(trackIndex)].current;
    return current ? TrackEntry(current) : TrackEntry();
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || size_t(trackIndex) >= tracks_.size()) return;
    tracks_[size_t(trackIndex)] = {};
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

double AnimationState::Speed(const TrackEntry::Data& entry) const {
    double speed = 1;
    for (float scale : {owner_.timeScale, timeScale, entry.timeScale})
        speed *= scale > 0 ? double(scale) : 0.0;
    return speed;
}

// Tells whether the step from `from` to `to` finishes the clip or a loop, and marks an entry that
// does not loop so that it reports this once.
bool AnimationState::Completes(TrackEntry::Data& entry, int64_t from, int64_t to) const {
    if (to < 0) return false;  // still delayed
    const int64_t lengthUs = SecondsToUs(owner_.ClipLength(entry.name));
    if (!entry.loop) {
        if (entry.completed || to < lengthUs) return false;
        entry.completed = true;
        return true;
    }
    // A clip without length finishes a loop whenever time moves.
    if (lengthUs <= 0) return to > from;
    // Compares loop counts, so several loops in one step report once: with a 1 s clip, going from
    // 0.9 s to 3.1 s moves the count from 0 to 3 and gives one completion.
    return LoopsDone(to, lengthUs) > LoopsDone(from, lengthUs);
}

void AnimationState::Advance(int64_t nowUs) {
    // A handler may add tracks: index, never hold a reference across one.
    for (size_t t = 0; t < tracks_.size(); ++t)
        if (!AdvanceTrack(t, nowUs)) return;
}

bool AnimationState::AdvanceTrack(size_t t, int64_t nowUs) {
    // A copy, not a reference: it keeps the entry alive when a handler replaces or clears it.
    std::shared_ptr<TrackEntry::Data> entry = tracks_[t].current;
    if (!entry) return true;
    int64_t budgetUs = std::max<int64_t>(nowUs - entry->lastUs, 0);  // game time to play
    entry->lastUs = nowUs;
    // Each pass plays one entry up to its end of frame or to the start of the next queued one.
    for (;;) {
        const double speed = Speed(*entry);
        const int64_t from = entry->timeUs;
        int64_t to = from + anim_detail::Scaled(budgetUs, float(speed));
        std::shared_ptr<TrackEntry::Data> next =
            tracks_[t].queue.empty() ? nullptr : tracks_[t].queue.front();
        const bool moveOn = next && to >= next->delayUs;
        // Stops the entry where the next one starts, but never moves it backwards when that point
        // has already passed. An entry cut off before its end does not complete.
        if (moveOn) to = std::max(from, next->delayUs);
        entry->timeUs = to;
        if (Completes(*entry, from, to)) {
            Complete(TrackEntry(entry));
            // False ends the whole walk in Advance, because no further track of this skeleton may
            // play.
            if (!owner_.IsAlive() || !owner_.isActiveAndEnabled()) return false;
            // The handler cleared or replaced this entry, so what is on the track now waits for
            // the next frame.
            if (t >= tracks_.size() || tracks_[t].current != entry) return true;
        }
        if (!moveOn) return true;
        Track& track = tracks_[t];
        if (track.queue.empty() || track.queue.front() != next) return true;
        // Turns clip time back into game time, so the rest of the frame goes to the next entry. At
        // speed 2 with 100 ms to play, an entry 50 ms short of the switch uses 25 ms and leaves 75
        // ms. At speed 0 nothing is used, which also avoids dividing by 0.
        const int64_t usedUs =
            speed > 0 ? std::llround(double(to - from) / std::min(speed, 1e3)) : 0;
        budgetUs = std::max<int64_t>(budgetUs - usedUs, 0);
        track.queue.pop_front();
        // The remaining budget covers time up to now; without this stamp the next frame would
        // count it again.
        next->lastUs = nowUs;
        track.current = next;
        entry = std::move(next);
    }
}

// Queued entries need no stamp here, as they get one when they become current.
void AnimationState::Restamp(int64_t nowUs) {
    for (Track& track : tracks_)
        if (track.current) track.current->lastUs = nowUs;
}

// ---- Skeleton ----

bool Skeleton::SetSkin(std::string_view name) {
    if (!skins.empty() && std::find(skins.begin(), skins.end(), name) == skins.end()) {
        Log::Warning("Skeleton: no skin {}", name);
        return false;
    }
    skin_ = std::string(name);
    return true;
}

// ---- SkeletonAnimation ----

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Behaviour(o),
      clipLengths(o.clipLengths),
      defaultClipLength(o.defaultClipLength),
      timeScale(o.timeScale),
      loop(o.loop),
      skeleton(o.skeleton),
      state(*this, o.state.timeScale),
      startingAnimation_(o.startingAnimation_) {}

std::string SkeletonAnimation::AnimationName() const {
    if (const TrackEntry current = state.GetCurrent(0)) return current.animationName();
    return awake_ ? std::string() : startingAnimation_;
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    startingAnimation_ = std::string(name);
    if (!awake_) return;
    if (name.empty()) {
        state.ClearTrack(0);
        return;
    }
    const TrackEntry current = state.GetCurrent(0);
    // An entry that has ended stays current, so setting the same name and loop flag again does not
    // replay it.
    if (current && current.animationName() == name && current.loop() == loop) return;
    state.SetAnimation(0, name, loop);
}

float SkeletonAnimation::ClipLength(std::string_view name) const {
    auto it = clipLengths.find(name);
    return it != clipLengths.end() ? it->second : defaultClipLength;
}

SkeletonAnimation::~SkeletonAnimation() {
    // An enabled skeleton with index -1 may still be waiting in joining, so it must leave too.
    // Without an engine there is no system to reach.
    if ((systemIndex_ >= 0 || isActiveAndEnabled()) && Engine::Exists())
        anim_detail::SkeletonSystem::Get().Leave(this);
}

void SkeletonAnimation::Awake() {
    // A rising number, given once per waking, by which Join sorts.
    wokeAt_ = ++anim_detail::SkeletonSystem::Get().woken;
    awake_ = true;
    // An animation put on track 0 before waking is kept instead of the starting one.
    if (!startingAnimation_.empty() && !state.GetCurrent(0))
        state.SetAnimation(0, startingAnimation_, loop);
}

void SkeletonAnimation::OnEnable() {
    // Time spent inactive does not count.
    state.Restamp(Clock::NowUs());
    anim_detail::SkeletonSystem::Get().Join(this);
}

void SkeletonAnimation::OnDisable() {
    anim_detail::SkeletonSystem::Get().Leave(this);
}

}  // namespace engine
