#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class AnimationState;
class SkeletonAnimation;

namespace anim_detail {
struct SkeletonSystem;
}

// One animation played on a track. A handle: it reads empty, and its setters do nothing,
// once the entry has been replaced or cleared or its skeleton destroyed.
class TrackEntry {
  public:
    TrackEntry() = default;

    explicit operator bool() const { return Lock() != nullptr; }
    // Same entry; two empty handles are equal.
    bool operator==(const TrackEntry& o) const { return Lock() == o.Lock(); }

    int trackIndex() const;  // -1 when empty
    std::string animationName() const;
    bool loop() const;
    TrackEntry SetLoop(bool loop) const;
    // Multiplies the skeleton's and the state's time scale for this entry; below 0 counts as 0.
    float timeScale() const;
    TrackEntry SetTimeScale(float scale) const;
    // Seconds played, across loops; 0 while the entry still waits for its delay.
    float trackTime() const;
    // The clip's length in seconds, from the skeleton's content.
    float animationEnd() const;
    // Played at least once through.
    bool isComplete() const;

  private:
    friend class AnimationState;
    struct Data;
    explicit TrackEntry(const std::shared_ptr<Data>& data) : data_(data) {}
    Data* Lock() const;

    std::weak_ptr<Data> data_;
};

// The tracks of a skeleton: one entry playing on each, more queued behind it. Time is game
// time times the skeleton's, the state's and the entry's time scales; it advances once a
// frame after the updates, routines and tweens, and stands still while the object is
// inactive or the component disabled.
class AnimationState {
  public:
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float timeScale = 1;  // below 0 counts as 0

    // An entry that does not loop reached its end, or a looping one finished a loop; at most
    // once a frame for each entry. A handler may set, add or clear animations.
    Event<TrackEntry> Complete;

    // Plays the clip on the track from its start, replacing what played and was queued
    // there: the old entries complete no more. A track below 0 logs a warning and plays
    // nothing; a clip without a length in the content plays for the default length.
    TrackEntry SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Queues the clip to start `delay` seconds into the entry before it. A delay of 0 or
    // less counts from that entry's end (a looping one: the end of its loop then playing).
    // On an empty track it starts after `delay` seconds.
    TrackEntry AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                            float delay = 0);
    // The entry playing on the track, or an empty handle.
    TrackEntry GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

  private:
    friend class SkeletonAnimation;
    friend struct anim_detail::SkeletonSystem;

    struct Track {
        std::shared_ptr<TrackEntry::Data> current;
        std::deque<std::shared_ptr<TrackEntry::Data>> queue;
    };

    AnimationState(SkeletonAnimation& owner, float scale) : timeScale(scale), owner_(owner) {}
    Track* TrackAt(int trackIndex, std::string_view call);
    std::shared_ptr<TrackEntry::Data> NewEntry(int trackIndex, std::string_view name, bool loop);
    double Speed(const TrackEntry::Data& entry) const;
    bool Completes(TrackEntry::Data& entry, int64_t from, int64_t to) const;
    void Advance(int64_t nowUs);
    // False when a handler disabled or destroyed the skeleton.
    bool AdvanceTrack(size_t track, int64_t nowUs);
    void Restamp(int64_t nowUs);

    SkeletonAnimation& owner_;
    std::vector<Track> tracks_;
};

// The skeleton's pose side: colour and skin.
class Skeleton {
  public:
    Color color;  // tint of the whole skeleton; alpha fades it
    // Content: the skins by name. Empty: any name is taken.
    std::vector<std::string> skins;

    const std::string& skinName() const { return skin_; }
    // False, with a warning, for a name the content lacks; the skin stays.
    bool SetSkin(std::string_view name);
    // The headless skeleton keeps no bone or slot pose of its own: nothing to reset.
    void SetToSetupPose() {}

  private:
    std::string skin_ = "default";
};

// A skeletal animation stand-in: clips by name with lengths as content, played on tracks,
// announcing their completion. A copy made by Instantiate keeps the content (lengths,
// skins, colour, time scales, starting animation) and starts over with the starting
// animation, as a new skeleton does.
class SkeletonAnimation final : public Behaviour {
  public:
    SkeletonAnimation() : state(*this, 1) {}
    SkeletonAnimation(const SkeletonAnimation& o);
    ~SkeletonAnimation() override;

    // Content: clip lengths in seconds by name; other clips play for defaultClipLength.
    std::map<std::string, float, std::less<>> clipLengths;
    float defaultClipLength = 1;
    float timeScale = 1;  // below 0 counts as 0
    bool loop = false;    // of the starting animation
    Skeleton skeleton;
    AnimationState state;

    // The clip playing on track 0; before the skeleton wakes and with nothing there, the
    // starting animation.
    std::string AnimationName() const;
    // Sets the starting animation, played on track 0 when the skeleton wakes; once awake,
    // plays it there at once (unless it plays already with the same loop flag), and an
    // empty name clears track 0.
    void SetAnimationName(std::string_view name);
    float ClipLength(std::string_view name) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct anim_detail::SkeletonSystem;
    std::string startingAnimation_;
    bool awake_ = false;
    uint64_t wokeAt_ = 0;       // keeps the system's order
    int32_t systemIndex_ = -1;  // place in the system's list, -1 when not on it
};

}  // namespace engine
