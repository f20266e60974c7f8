#pragma once

#include <string>
#include <vector>

#include "client/core/GlobalAudio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace client {

// One named sound of the catalogue.
struct AudioAssets {
    engine::AudioClip clip;
    std::string clipName;
    engine::Ref<engine::AudioMixerGroup> mixerGroup;
    bool isLooped = false;
    SoundType soundType = SoundType::SFX;
    bool canControllThroughSoundButtons = true;
    engine::Ref<engine::AudioSource> source;

    // Binds the entry to a source: the clip, loop flag and group, silent, not playing on its own.
    void SetSource(engine::AudioSource* audioSource);
};

// The sound catalogue: content of the app and of each game.
struct AudioObjectSO {
    std::vector<AudioAssets> audioAssets;

    // The first entry of that exact name, or null.
    AudioAssets* GetAudioAssetsByName(const std::string& audioName);
};

// The app's mixer (groups "Music" and "SFX" under the master) and its snapshots.
engine::AudioMixer* AppMixer();
// The app's catalogue: every sound the app and its slot framework play by name.
AudioObjectSO DefaultAudioCatalogue();

}  // namespace client
