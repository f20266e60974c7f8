#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class AudioMixer;

// A bus that sources play into. Volumes are 0..1; a group is as loud as its own volume times
// its parents' volumes.
class AudioMixerGroup final : public Object {
  public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    // Names from the master group down, e.g. "Master/Music".
    std::string Path() const;
    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }

    // Now, part way through a running snapshot transition.
    float volume() const;
    // Takes the group out of a running transition: the value set wins.
    void SetVolume(float volume);
    // Own volume times every parent's.
    float EffectiveVolume() const;

  private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name)
        : name_(std::move(name)), mixer_(mixer), parent_(parent) {}

    std::string name_;
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    float volume_ = 1;  // where a running transition ends
};

// A named set of group volumes. Groups it does not name keep their volume when it is
// transitioned to.
class AudioMixerSnapshot final : public Object {
  public:
    AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;

    const std::string& name() const { return name_; }
    AudioMixer* audioMixer() const { return mixer_; }

    // Content. A group of another mixer is ignored.
    void SetVolume(const AudioMixerGroup* group, float volume);
    std::optional<float> GetVolume(const AudioMixerGroup* group) const;

    // Moves the groups it names linearly to its volumes over seconds of game time, from
    // wherever they are now; replaces any transition the mixer is running. 0 applies at once.
    void TransitionTo(float seconds);

  private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer* mixer, std::string name)
        : name_(std::move(name)), mixer_(mixer) {}

    std::string name_;
    AudioMixer* mixer_;
    std::vector<std::pair<const AudioMixerGroup*, float>> volumes_;
};

// Groups and snapshots, content built by the client. A mixer belongs to the engine's audio
// back end and ends with the engine; its groups and snapshots end with it.
class AudioMixer final : public Object {
  public:
    AudioMixer(const AudioMixer&) = delete;

    // A new mixer with a group named "Master".
    static AudioMixer* Create(std::string name);
    // The first mixer made with this name, or null.
    static AudioMixer* Find(std::string_view name);

    const std::string& name() const { return name_; }
    AudioMixerGroup* masterGroup() const { return groups_.front().get(); }

    // A group under parent (the master group when null or of another mixer).
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // By name or by path from the master group ("Master/Music").
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    // Every group whose path contains subPath, in the order they were added.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    AudioMixerSnapshot* AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Like TransitionTo to a blend: each group moves to the weighted mean of the volumes the
    // snapshots give it (weights beyond the list count 0); a group none of them names stays.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float seconds);

  private:
    friend class AudioMixerGroup;
    explicit AudioMixer(std::string name);
    float CurrentVolume(const AudioMixerGroup& group) const;
    void DropFade(const AudioMixerGroup* group);

    struct Fade {
        AudioMixerGroup* group;
        float from;
        float to;
    };

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Fade> fades_;  // the running transition, between fadeStartUs_ and fadeEndUs_
    int64_t fadeStartUs_ = 0;
    int64_t fadeEndUs_ = 0;
};

}  // namespace engine
