/*
 * Plays clips on audio sources, advances the engine in tenths of a second and compares the events
 * and effective volumes the recorder reports with worked-out values. The fixture supplies the
 * engine, the recorder and one source under a scene object; tests add mixers, more sources or
 * event handlers as they need. Table-driven tests reuse that source, so they clear the recorder
 * before a case and set the source up again before playing. Volumes are read live from the
 * recorder, while an event keeps the values of the moment it was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTween.h"

using namespace engine;

namespace {

constexpr double kStep = 0.1;  // whole tenths keep the expected times exact

// The lengths differ so that a test can tell which clip ends first: the 0.5 s WIN runs out while
// SPIN or MUSIC still plays.
const AudioClip kMusic{"MUSIC", 2.0f};
const AudioClip kSpin{"SPIN", 1.0f};
const AudioClip kWin{"WIN", 0.5f};

class AudioTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse, so the engine must stay first: the
    // recorder lookup and the objects below come after it.
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    AudioRecorder& recorder = AudioRecorder::Get();
    GameObject* speaker = GameObject::Create("Speaker", GameObject::Create("Scene"));
    AudioSource* source = speaker->AddComponent<AudioSource>();

    // Reduces the recorded events to their kinds, in the order they were recorded, so a whole
    // history can be compared at once.
    std::vector<AudioEventKind> Kinds() const {
        std::vector<AudioEventKind> out;
        for (const AudioEvent& e : recorder.Events()) out.push_back(e.kind);
        return out;
    }
};

using K = AudioEventKind;

// Runs a table of volume settings through one looping source, then changes the listener while
// voices are already sounding.
TEST_F(AudioTest, HeardVolumeIsSourceTimesGroupsTimesListener) {
    struct Case {
        float source, group, master, listener;
        bool mute;
        float heard;
    };
    // The heard value is the product of the four factors, as in 0.8 * 0.5 * 0.5 * 0.5 = 0.1. Mute
    // makes it 0 whatever the factors are, and a source volume of 1.5 counts as 1.
    const Case cases[] = {
        {1, 1, 1, 1, false, 1},           {0.5f, 1, 1, 1, false, 0.5f},
        {0.5f, 0.5f, 1, 1, false, 0.25f}, {0.8f, 0.5f, 0.5f, 0.5f, false, 0.1f},
        {1, 1, 1, 0, false, 0},           {1, 1, 1, 1, true, 0},
        {1.5f, 1, 1, 1, false, 1},
    };
    AudioMixer* mixer = AudioMixer::Create("Main");
    AudioMixerGroup* music = mixer->AddGroup("Music");
    source->outputAudioMixerGroup = music;
    source->clip = kMusic;
    source->loop = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.group << " " << c.master << " "
                                        << c.listener << " " << c.mute);
        recorder.Clear();
        source->volume = c.source;
        source->mute = c.mute;
        music->SetVolume(c.group);
        mixer->masterGroup()->SetVolume(c.master);
        AudioListener::SetVolume(c.listener);
        source->Play();
        engine.RunFor(0.5, kStep);
        // Silenced, not stopped: a muted or unheard source still plays.
        EXPECT_TRUE(recorder.IsPlaying("MUSIC"));
        EXPECT_NEAR(recorder.EffectiveVolume(source), c.heard, 1e-6);
        EXPECT_NEAR(recorder.EffectiveVolume("MUSIC"), c.heard, 1e-6);
        // From the second case on the source is still looping when Play is called again; that
        // restart records one Start and no Stop.
        ASSERT_EQ(recorder.Events().size(), 1u);
        const AudioEvent& start = recorder.Events()[0];
        EXPECT_EQ(start.kind, K::Start);
        EXPECT_EQ(start.clip, "MUSIC");
        EXPECT_EQ(start.source, "Scene/Speaker");
        EXPECT_EQ(start.group, "Music");
        EXPECT_TRUE(start.loop);
        EXPECT_FALSE(start.oneShot);
        EXPECT_NEAR(start.effectiveVolume, c.heard, 1e-6);
    }

    // The listener silences what already plays, and a one-shot is heard times its scale.
    source->mute = false;
    source->volume = 0.8f;
    music->SetVolume(1);
    mixer->masterGroup()->SetVolume(1);
    AudioListener::SetVolume(1);
    source->PlayOneShot(kWin, 0.5f);
    const AudioEvent& shot = recorder.Events().back();
    EXPECT_TRUE(shot.oneShot);
    // The event holds source volume times the one-shot's scale: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(shot.volume, 0.4f, 1e-6);
    EXPECT_NEAR(recorder.EffectiveVolume("WIN"), 0.4f, 1e-6);
    // With two voices on one source the louder one is reported, 0.8, not the sum of 1.2.
    EXPECT_NEAR(recorder.EffectiveVolume(source), 0.8f, 1e-6);  // the louder voice
    // No frame runs between these listener changes and the checks, so the volume is worked out
    // when asked for. Going back to 0.5 gives 0.8 * 0.5 = 0.4 without playing anything again.
    AudioListener::SetVolume(0);
    EXPECT_EQ(recorder.EffectiveVolume(source), 0);
    EXPECT_EQ(recorder.EffectiveVolume("WIN"), 0);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(recorder.EffectiveVolume(source), 0.4f, 1e-6);
}

// Runs each finite case to one frame before its end and then steps over it, so that an end that
// comes a frame early or late fails.
TEST_F(AudioTest, ClipThatDoesNotLoopEndsAfterItsLengthInGameTime) {
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        double endsAt;  // < 0: never
    };
    const Case cases[] = {
        {"once", false, 1, 1.0},
        {"double pitch", false, 2, 0.5},
        {"loop", true, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        source->clip = kSpin;
        source->loop = c.loop;
        source->pitch = c.pitch;
        source->Play();
        if (c.endsAt > 0) {
            engine.RunFor(c.endsAt - kStep, kStep);
            EXPECT_TRUE(source->isPlaying());
            // time() counts seconds of the clip, not of the game: at pitch 2, 0.4 s of game time
            // is 0.8 s into the clip.
            EXPECT_NEAR(source->time(), (c.endsAt - kStep) * c.pitch, 1e-5);
            engine.Step(kStep);
            EXPECT_FALSE(source->isPlaying());
            EXPECT_FALSE(recorder.IsPlaying("SPIN"));
            // A clip that has run out puts the position back to 0.
            EXPECT_EQ(source->time(), 0);
            EXPECT_EQ(Kinds(), (std::vector<K>{K::Start, K::End}));
        } else {
            engine.RunFor(3.5, kStep);
            EXPECT_TRUE(source->isPlaying());
            EXPECT_NEAR(source->time(), 0.5, 1e-5);  // wrapped three times
            // Wrapping around records nothing, so a loop shows one Start however often it repeats.
            EXPECT_EQ(Kinds(), (std::vector<K>{K::Start}));
            source->Stop();
            // Stop is recorded for a call that cuts playback off, End for a clip that runs out.
            EXPECT_EQ(Kinds(), (std::vector<K>{K::Start, K::Stop}));
        }
    }
}

TEST_F(AudioTest, OneShotEndsOnItsOwnAndPauseFreezesEverything) {
    source->clip = kMusic;
    source->loop = true;
    source->Play();
    source->PlayOneShot(kWin);
    engine.RunFor(0.3, kStep);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A paused voice keeps its place but is heard at 0.
    EXPECT_EQ(recorder.EffectiveVolume(source), 0);
    // Longer than both clips, so any time that leaked through the pause would end the one-shot or
    // move the position.
    engine.RunFor(5, kStep);
    EXPECT_NEAR(source->time(), 0.3, 1e-5);
    source->UnPause();
    engine.RunFor(0.2, kStep);  // the one-shot reaches its 0.5 s
    EXPECT_FALSE(recorder.IsPlaying("WIN"));
    EXPECT_TRUE(recorder.IsPlaying("MUSIC"));
    EXPECT_NEAR(source->time(), 0.5, 1e-5);
    // The clip and the one-shot are separate voices, so one Pause call records two events and so
    // does UnPause. The only End is the one-shot's, as MUSIC loops.
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Start, K::Start, K::Pause, K::Pause, K::UnPause,
                                       K::UnPause, K::End}));
    EXPECT_EQ(recorder.Events().back().clip, "WIN");
}

TEST_F(AudioTest, TheListenerPauseHoldsEverySourceStillAndSilent) {
    source->clip = kMusic;
    source->Play();
    engine.RunFor(0.3, kStep);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(recorder.EffectiveVolume(source), 0);
    engine.RunFor(5, kStep);  // longer than the clip: it must not end while paused
    EXPECT_NEAR(source->time(), 0.3, 1e-5);
    AudioListener::SetPause(false);
    // Lifting the listener's pause is enough; the source itself needs no UnPause.
    EXPECT_NEAR(recorder.EffectiveVolume(source), 1, 1e-6);
    engine.RunFor(0.5, kStep);
    // The position goes on from where it was held: 0.3 + 0.5 = 0.8.
    EXPECT_NEAR(source->time(), 0.8, 1e-5);
    EXPECT_TRUE(recorder.IsPlaying("MUSIC"));
}

TEST_F(AudioTest, SnapshotTransitionIsLinearAndALaterOneReplacesIt) {
    AudioMixer* mixer = AudioMixer::Create("Main");
    AudioMixerGroup* music = mixer->AddGroup("Music");
    AudioMixerGroup* sfx = mixer->AddGroup("Sfx");
    AudioMixerSnapshot* normal = mixer->AddSnapshot("Normal");
    normal->SetVolume(music, 1);
    normal->SetVolume(sfx, 1);
    AudioMixerSnapshot* quiet = mixer->AddSnapshot("Quiet");
    // Quiet names only the music group, so a transition to it must leave sfx alone.
    quiet->SetVolume(music, 0.2f);
    EXPECT_EQ(mixer->FindSnapshot("Quiet"), quiet);
    // A group can be looked up by its path below the master group.
    EXPECT_EQ(mixer->FindGroup("Master/Music"), music);
    source->clip = kMusic;
    source->loop = true;
    source->outputAudioMixerGroup = mixer->FindMatchingGroups("Music").at(0);
    source->Play();

    quiet->TransitionTo(0.5f);
    for (int i = 1; i <= 5; ++i) {
        engine.Step(kStep);
        // Music falls from 1 to 0.2 over five frames, by 0.16 a frame: 0.84, 0.68, 0.52, 0.36,
        // 0.2.
        const float expected = 1 - 0.8f * float(i) / 5;
        EXPECT_NEAR(music->volume(), expected, 1e-5) << i;
        EXPECT_NEAR(recorder.EffectiveVolume(source), expected, 1e-5) << i;
        EXPECT_EQ(sfx->volume(), 1);  // not in the snapshot
    }
    engine.RunFor(1, kStep);
    EXPECT_NEAR(music->volume(), 0.2f, 1e-6);

    normal->TransitionTo(0.5f);
    engine.RunFor(0.2, kStep);
    // 0.2 s of the 0.5 s way from 0.2 up to 1: 0.2 + 0.8 * 0.4 = 0.52.
    EXPECT_NEAR(music->volume(), 0.52f, 1e-5);
    // Replaces the running one from where it stands; the old one would be at 0.84 in 0.2 s.
    quiet->TransitionTo(1);
    engine.RunFor(0.2, kStep);
    // The new transition has 0.32 to fall in 1 s, and a fifth of it is done: 0.52 - 0.064 = 0.456.
    EXPECT_NEAR(music->volume(), 0.52f - 0.32f * 0.2f, 1e-5);
    engine.RunFor(1, kStep);
    EXPECT_NEAR(music->volume(), 0.2f, 1e-6);

    // A weighted blend; 0 seconds applies at once.
    mixer->TransitionToSnapshots({normal, quiet}, {1, 3}, 0);
    // Weights are divided by their sum: (1 * 1 + 3 * 0.2) / 4 = 0.4.
    EXPECT_NEAR(music->volume(), (1 + 3 * 0.2f) / 4, 1e-6);
    EXPECT_EQ(sfx->volume(), 1);
}

// Turns the source off by its object, its parent or the component, and expects the same behavior
// from the three ways.
TEST_F(AudioTest, PlayWhileInactiveDoesNothingAndDeactivatingStops) {
    enum class Off { Object, Parent, Component };
    for (Off off : {Off::Object, Off::Parent, Off::Component}) {
        SCOPED_TRACE(int(off));
        recorder.Clear();
        source->clip = kSpin;
        auto set = [&](bool on) {
            if (off == Off::Object) speaker->SetActive(on);
            if (off == Off::Parent) speaker->parent()->SetActive(on);
            if (off == Off::Component) source->SetEnabled(on);
        };
        set(false);
        {
            // The capture lives only in this block, around the two calls that are to be refused.
            LogCapture log;
            source->Play();
            source->PlayOneShot(kWin);
            EXPECT_TRUE(log.Contains("Play ignored"));
        }
        engine.RunFor(0.3, kStep);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(recorder.Events().empty());

        set(true);  // playOnAwake
        EXPECT_TRUE(recorder.IsPlaying("SPIN"));
        set(false);
        EXPECT_FALSE(recorder.IsPlaying("SPIN"));
        // Exactly one Start and one Stop: the refused one-shot was not kept back to sound once the
        // source came on.
        EXPECT_EQ(Kinds(), (std::vector<K>{K::Start, K::Stop}));
        set(true);
        // Switching on again started the clip through playOnAwake; stopping it leaves the source
        // silent for the next case.
        source->Stop();
    }
}

TEST_F(AudioTest, DestroyedSourceDropsOutAtOnceAndRecordsNothingMore) {
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<AudioSource>();
    // A looping voice on another object must survive the first destroy, which shows that only the
    // destroyed source's voices are dropped.
    second->clip = kMusic;
    second->loop = true;
    second->Play();
    source->clip = kSpin;
    source->Play();
    source->PlayOneShot(kWin);
    Ref<AudioSource> ref(source);
    // Destroying a source records neither Stop nor End, so the count must stay the same from here
    // on.
    const size_t before = recorder.Events().size();

    Destroy(speaker);
    EXPECT_FALSE(recorder.IsPlaying("SPIN"));
    EXPECT_FALSE(recorder.IsPlaying("WIN"));
    // Asked through the Ref, as the object that source points into has just been destroyed.
    EXPECT_EQ(recorder.EffectiveVolume(ref.get()), 0);
    engine.RunFor(3, kStep);  // past both clips' ends
    EXPECT_EQ(recorder.Events().size(), before);
    EXPECT_TRUE(recorder.IsPlaying("MUSIC"));

    // A source destroyed on its own, object kept, goes the same way.
    Destroy(second);
    EXPECT_FALSE(recorder.IsPlaying("MUSIC"));
    engine.Step(kStep);
    EXPECT_EQ(recorder.Events().size(), before);
}

TEST_F(AudioTest, VolumeTweenFadesWhatIsHeard) {
    AudioMixer* mixer = AudioMixer::Create("Main");
    mixer->masterGroup()->SetVolume(0.5f);
    source->outputAudioMixerGroup = mixer->masterGroup();
    source->clip = kMusic;
    source->loop = true;
    source->Play();
    TweenHandle fade = Tween::Volume(source, 0, 1).SetEase(Ease::Linear);
    engine.RunFor(0.5, kStep);
    EXPECT_NEAR(source->volume, 0.5f, 1e-5);
    // The tween has brought the source from 1 to 0.5, and the master group halves that: 0.25.
    EXPECT_NEAR(recorder.EffectiveVolume(source), 0.25f, 1e-5);
    engine.RunFor(0.5, kStep);
    EXPECT_EQ(recorder.EffectiveVolume(source), 0);
    // A fade to 0 only silences the source; a caller that wants it stopped has to call Stop.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(fade.IsActive());

    // This tween is cut off by the destroy: after one frame its handle is inactive, long before
    // its 1 s is over.
    TweenHandle again = Tween::Volume(source, 1, 1);
    Destroy(speaker);
    engine.Step(kStep);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(AudioTest, StartHookFeedsTranscriptLinesAndCopiesStartSilent) {
    std::vector<std::string> lines;
    // The handler is owned by the scene object, not the speaker, so it lasts until that object is
    // destroyed near the end of the test.
    recorder.onEvent.Add(speaker->parent(), [&](const AudioEvent& e) {
        if (e.kind == K::Start) lines.push_back("sound " + e.clip);
    });
    source->clip = kSpin;
    source->Play();
    source->PlayOneShot(kWin);
    source->Stop();
    // The handler filters on Start, so the Stop adds no line.
    EXPECT_EQ(lines, (std::vector<std::string>{"sound SPIN", "sound WIN"}));

    // The copy has the settings, not the playback; playOnAwake starts it on its own.
    source->loop = true;
    // The source must be playing when it is copied; otherwise a silent copy would prove nothing.
    source->Play();
    // Switched off before the copy is made, or the copy would start by itself as it wakes.
    source->playOnAwake = false;
    auto* copy = Instantiate(source, speaker->parent());
    EXPECT_TRUE(copy->loop);
    EXPECT_EQ(copy->clip, kSpin);
    EXPECT_FALSE(copy->isPlaying());
    copy->playOnAwake = true;
    // Turning the object off and on again is what makes playOnAwake take effect on an object that
    // is already awake.
    copy->gameObject()->SetActive(false);
    copy->gameObject()->SetActive(true);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(recorder.Events().back().source, "Scene/Speaker(Clone)");
    // Two lines from the first part, one from the Play before the copy and one from the copy's own
    // start.
    EXPECT_EQ(lines.size(), 4u);

    Destroy(speaker->parent());
    engine.Step(kStep);
    // Lies outside the destroyed scene and does play, so a handler still attached would add a
    // fifth line.
    GameObject::Create("Late")->AddComponent<AudioSource>()->PlayOneShot(kWin);
    EXPECT_EQ(lines.size(), 4u);  // the handler went with its owner
}

}  // namespace

// A frame advances the sources in the order they woke, whichever of them are sounding; a
// handler that starts a later source has it advanced in the same frame, an earlier one from
// the next.
TEST_F(AudioTest, SourcesAdvanceInWakeOrderAmongManySilentOnes) {
    GameObject* scene = speaker->parent();
    std::vector<AudioSource*> quiet;
    for (int i = 0; i < 150; ++i)
        quiet.push_back(GameObject::Create("Quiet", scene)->AddComponent<AudioSource>());
    // Leaves the sources at 100 to 149 alive. The first 100 pointers stay in the vector but must
    // not be used again, which is why the last loop starts at 100.
    for (int i = 0; i < 100; ++i) Destroy(quiet[size_t(i)]->gameObject());
    engine.Step(kStep);
    // Enough wakes after the deaths to sweep the gone ones from the system's list.
    for (int i = 0; i < 120; ++i) GameObject::Create("Fresh", scene)->AddComponent<AudioSource>();
    // Created last, so it wakes after the fixture's source and has its turn later in a frame.
    AudioSource* late = GameObject::Create("Late", scene)->AddComponent<AudioSource>();
    engine.Step(kStep);
    // With no length, the clip ends the first time its source is advanced, so its End shows in
    // which frame that happened.
    const AudioClip instant{"CLICK", 0};
    struct Case {
        const char* name;
        AudioSource* ending;   // ends its clip and, from the handler, starts instant on...
        AudioSource* started;  // ...this one
        int framesApart;       // frames between the two ends
    };
    // In the first case the handler runs during source's turn and late is still to come, so CLICK
    // ends in the same frame. In the second, source has already had its turn when late's clip
    // ends, so CLICK waits one frame.
    const Case cases[] = {
        {"later source started", source, late, 0},
        {"earlier source started", late, source, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        std::vector<std::pair<std::string, uint64_t>> ends;
        auto hook = recorder.onEvent.Add(speaker, [&](const AudioEvent& e) {
            if (e.kind != K::End) return;
            ends.emplace_back(e.clip, engine.frameCount());
            // CLICK's own End comes through here too; the name check keeps it from starting
            // another one.
            if (e.clip == "WIN") c.started->PlayOneShot(instant);
        });
        c.ending->PlayOneShot(kWin);
        engine.RunFor(1, kStep);
        // The handler refers to the ends list and to the case of this pass, so it must be removed
        // before they go out of scope. Its owner, the speaker, lives on and would keep it
        // attached.
        recorder.onEvent.Remove(hook);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[0].first, "WIN");
        EXPECT_EQ(ends[1].first, "CLICK");
        EXPECT_EQ(ends[1].second - ends[0].second, uint64_t(c.framesApart));
        EXPECT_FALSE(recorder.IsPlaying("WIN"));
    }
    // The swept list still answers for every live source.
    for (int i = 100; i < 150; ++i) quiet[size_t(i)]->PlayOneShot(kMusic);
    EXPECT_TRUE(recorder.IsPlaying("MUSIC"));
    // Fifty voices play this clip at volume 1, and the answer is still 1, not their sum.
    EXPECT_NEAR(recorder.EffectiveVolume("MUSIC"), 1, 1e-6);
    // Past the 2 s of the clip, so the one-shots of all fifty sources must have been advanced to
    // their end.
    engine.RunFor(2.5, kStep);
    EXPECT_FALSE(recorder.IsPlaying("MUSIC"));
}
