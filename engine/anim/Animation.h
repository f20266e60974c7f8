#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

namespace anim_detail {
struct AnimationSystem;
}

// The legacy clip player: clips by name with lengths as content, one playing at a time. Time
// is game time; it stands still while the object is inactive.
class Animation final : public Behaviour {
  public:
    // Plays the default clip when the player becomes active with nothing playing.
    bool playAutomatically = true;

    // The first clip added is the default clip.
    void AddClip(std::string name, float length, bool loop = false);
    // The default clip's name; empty when there are no clips.
    const std::string& clip() const;

    // Plays the default clip from its start.
    bool Play();
    // Plays the clip from its start; false, with a warning, for an unknown clip.
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playback_.clip >= 0; }
    bool IsPlaying(std::string_view name) const;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    friend struct anim_detail::AnimationSystem;

    struct Clip {
        std::string name;
        int64_t lengthUs;
        bool loop;
    };
    // A copy made by Instantiate starts stopped.
    struct Playback {
        int clip = -1;
        int64_t timeUs = 0;
        int64_t lastUs = 0;
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };

    void Advance(int64_t nowUs);

    std::vector<Clip> clips_;
    Playback playback_;
};

}  // namespace engine
