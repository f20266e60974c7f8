#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class AudioSource;

enum class AudioEventKind : uint8_t {
    Start,  // Play, PlayOneShot, playOnAwake; also a restart
    Stop,   // Stop, or the object deactivated
    End,    // a clip that does not loop reached its length
    Pause,
    UnPause,
};

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Start;
    std::string clip;
    std::string source;         // the source's object path
    std::string group;          // the mixer group's name; empty when none
    float volume = 0;           // the source's volume times the one-shot scale, at the event
    float effectiveVolume = 0;  // what is heard: times group and listener volume, 0 when muted
    bool loop = false;
    bool oneShot = false;
    double time = 0;  // game time in seconds
};

// What the headless back end played, for tests and the transcript. One per engine. A
// destroyed source leaves no further events and drops out of every query at once.
class AudioRecorder {
  public:
    static AudioRecorder& Get();

    // The history, oldest first. The oldest events go once it grows past kHistory * 2.
    static constexpr size_t kHistory = 4096;
    const std::vector<AudioEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    // A live source plays the clip now, not paused.
    bool IsPlaying(std::string_view clip) const;
    // The loudest voice of the source now (its own volume times group and listener volume,
    // one-shots times their scale); 0 when it plays nothing, is paused or destroyed.
    float EffectiveVolume(const AudioSource* source) const;
    // The loudest voice playing the clip now, over every source.
    float EffectiveVolume(std::string_view clip) const;

    // Runs on every event as it is recorded; the client writes its "sound" lines from here.
    Event<const AudioEvent&> onEvent;

    // Back end only.
    void Record(AudioEvent event);

  private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
