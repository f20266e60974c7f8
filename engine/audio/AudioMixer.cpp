/*
 * Keeps volumes for a tree of mixer groups and blends them towards snapshots over game time.
 * Nothing runs per frame: a transition stores the start, the target and the time span, and
 * CurrentVolume works out the value when it is read. A group's volume_ already holds the target
 * while a fade runs, so an ended fade needs no clean-up.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

using audio_detail::Unit;

// ---- groups ----

std::string AudioMixerGroup::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

float AudioMixerGroup::volume() const {
    return mixer_->CurrentVolume(*this);
}

void AudioMixerGroup::SetVolume(float volume) {
    // The fade must go first, or reads would follow it instead of the new value until it ended.
    mixer_->DropFade(this);
    volume_ = Unit(volume);
}

// Walks up to the master group, so a group at 0.5 under a master at 0.8 gives 0.4.
float AudioMixerGroup::EffectiveVolume() const {
    float v = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) v *= g->volume();
    return v;
}

// ---- snapshots ----

void AudioMixerSnapshot::SetVolume(const AudioMixerGroup* group, float volume) {
    if (!group || group->audioMixer() != mixer_) return;
    // Overwrites an existing value, which keeps one entry per group; GetVolume returns the first
    // it finds.
    for (auto& [g, v] : volumes_)
        if (g == group) {
            v = Unit(volume);
            return;
        }
    volumes_.emplace_back(group, Unit(volume));
}

std::optional<float> AudioMixerSnapshot::GetVolume(const AudioMixerGroup* group) const {
    for (auto& [g, v] : volumes_)
        if (g == group) return v;
    return std::nullopt;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    mixer_->TransitionToSnapshots({this}, {1}, seconds);
}

// ---- mixer ----

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Must stay the first group, since masterGroup() returns the front of the list.
    groups_.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, nullptr, "Master")));
}

AudioMixer* AudioMixer::Create(std::string name) {
    auto& mixers = audio_detail::AudioSystem::Get().mixers;
    mixers.push_back(std::unique_ptr<AudioMixer>(new AudioMixer(std::move(name))));
    return mixers.back().get();
}

AudioMixer* AudioMixer::Find(std::string_view name) {
    for (auto& m : audio_detail::AudioSystem::Get().mixers)
        if (m->name_ == name) return m.get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // The parent is always a group this mixer already has, so parent chains end at the master
    // group.
    if (!parent || parent->mixer_ != this) parent = masterGroup();
    // Held by pointer, so groups handed out earlier stay valid when the list grows.
    groups_.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, parent, std::move(name))));
    return groups_.back().get();
}

// Names win over paths, and among equal names the group added first wins.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    for (auto& g : groups_)
        if (g->name_ == nameOrPath) return g.get();
    for (auto& g : groups_)
        if (g->Path() == nameOrPath) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : groups_)
        if (g->Path().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name) {
    snapshots_.push_back(
        std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(this, std::move(name))));
    return snapshots_.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (auto& s : snapshots_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

float AudioMixer::CurrentVolume(const AudioMixerGroup& group) const {
    const int64_t now = Clock::NowUs();
    if (now < fadeEndUs_) {
        for (const Fade& f : fades_) {
            if (f.group != &group) continue;
            const double t = double(now - fadeStartUs_) / double(fadeEndUs_ - fadeStartUs_);
            // Linear in game time: a fade from 1 to 0 over 2 s, read after 0.5 s, has t = 0.25 and
            // gives 0.75.
            return f.from + (f.to - f.from) * float(t);
        }
    }
    return group.volume_;
}

void AudioMixer::DropFade(const AudioMixerGroup* group) {
    std::erase_if(fades_, [&](const Fade& f) { return f.group == group; });
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
    // Every group freezes where it is now, so the transition this one replaces stops mid-way.
    std::vector<float> now(groups_.size());
    for (size_t i = 0; i < groups_.size(); ++i) now[i] = CurrentVolume(*groups_[i]);
    std::vector<Fade> fades;
    for (size_t i = 0; i < groups_.size(); ++i) {
        AudioMixerGroup& g = *groups_[i];
        // Settles the group at its present volume, which stands if no snapshot below names it.
        g.volume_ = now[i];
        double sum = 0, weight = 0;
        for (size_t k = 0; k < snapshots.size(); ++k) {
            const AudioMixerSnapshot* s = snapshots[k];
            const float w = k < weights.size() ? std::max(weights[k], 0.0f) : 0.0f;
            if (!s || s->mixer_ != this || w <= 0) continue;
            // Only snapshots that name the group count towards its mean: 0.2 with weight 1 and 0.8
            // with weight 3 give 2.6 / 4 = 0.65.
            if (auto v = s->GetVolume(&g)) {
                sum += double(*v) * w;
                weight += w;
            }
        }
        if (weight <= 0) continue;
        g.volume_ = float(sum / weight);
        fades.push_back({&g, now[i], g.volume_});
    }
    const int64_t durationUs = SecondsToUs(seconds);
    // Without a duration no fades are kept and the end equals the start, so CurrentVolume returns
    // the new volume_ at once.
    fades_ = durationUs > 0 ? std::move(fades) : std::vector<Fade>{};
    fadeStartUs_ = Clock::NowUs();
    fadeEndUs_ = fadeStartUs_ + durationUs;
}

}  // namespace engine
