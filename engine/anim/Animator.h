#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {

namespace anim_detail {
struct AnimationSystem;
}

struct AnimatorStateInfo {
    std::string name;
    // The clip a blend tree chose; the state's own name otherwise.
    std::string clip;
    float length = 0;  // seconds
    bool loop = false;
    // Loops played so far plus the fraction of the current one; not capped at 1, so a state
    // that does not loop reads >= 1 once it has finished.
    float normalizedTime = 0;
    bool IsName(std::string_view state) const { return name == state; }
};

// A state machine stand-in: named states with lengths as content, played by name or by
// trigger. Time is game time times speed; it advances once a frame after the updates and
// routines, and stands still while the object is inactive or the animator disabled.
class Animator final : public Behaviour {
  public:
    float speed = 1;  // below 0 counts as 0

    // A state that does not loop has finished. Runs after the state's events at its end.
    Event<const std::string&> onStateComplete;
    // A named animation event was reached (AddEvent with a name); behaviours on the object
    // subscribe and dispatch on the name.
    Event<const std::string&> onAnimationEvent;
    // A named event with an int argument (AddClipEvent), such as the stop index of a clip.
    Event<const std::string&, int> onAnimationIntEvent;

    // One clip of a blend tree, played when the tree's parameter is nearest its threshold.
    struct BlendMotion {
        std::string clip;
        float threshold = 0;
        float length = 0;  // seconds
    };

    // Content. The first state added is the entry state: the animator is in it from the
    // start. A finished state with a next state moves on to it.
    void AddState(std::string name, float length, bool loop = false, std::string next = {});
    // SetTrigger(trigger) plays state instead of the state named like the trigger.
    void AddTrigger(std::string trigger, std::string state);
    // Runs when playback reaches `time` seconds into the state (each loop, for a looping
    // state), at most once a frame. Capture handles, not raw pointers: copies made by
    // Instantiate share the callback.
    void AddEvent(std::string_view state, float time, std::function<void()> fn);
    // The same, announced through onAnimationEvent(eventName).
    void AddEvent(std::string_view state, float time, std::string eventName);
    // Leaves state `from` for `to` once the bool parameter holds `value`: checked when the
    // parameter is set and as playback advances (a state entered later moves on at once).
    void AddTransition(std::string from, std::string to, std::string parameter, bool value);
    bool HasState(std::string_view name) const { return Find(name) >= 0; }
    // Content: a one-dimensional blend tree. The float parameter picks one of the motions as
    // the state is entered (the nearest threshold, the lower on a tie); that clip's length
    // and events are the state's for that play. Events added with AddEvent run in every clip.
    void AddBlendTree(std::string name, std::string parameter, std::vector<BlendMotion> motions,
                      bool loop = false, std::string next = {});
    // An event of one clip of a blend tree, raised through onAnimationIntEvent.
    void AddClipEvent(std::string_view state, std::string_view clip, float time,
                      std::string eventName, int intParameter);

    // Enters the state from normalizedTime (0 = its start); restarts it when it is the current
    // one. An unknown state logs a warning and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    // Plays the state the trigger maps to, or the state of the same name.
    void SetTrigger(std::string_view trigger);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value) { floats_.Set(name, value); }
    void SetInteger(std::string_view name, int value) { ints_.Set(name, value); }
    // An unset parameter reads false or 0.
    bool GetBool(std::string_view name) const { return bools_.Get(name); }
    float GetFloat(std::string_view name) const { return floats_.Get(name); }
    int GetInteger(std::string_view name) const { return ints_.Get(name); }

    // Empty before any state is added.
    const std::string& currentState() const;
    // The clip a blend tree chose for this play; the state's name for a plain state.
    const std::string& currentClip() const;
    float normalizedTime() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    friend struct anim_detail::AnimationSystem;

    struct KeyEvent {
        int64_t atUs;
        std::function<void()> fn;
        std::string name;
        std::optional<int> intParameter;
    };
    struct Motion {
        std::string clip;
        float threshold;
        int64_t lengthUs;
        std::vector<KeyEvent> events;  // by time
    };
    struct State {
        std::string name;
        int64_t lengthUs;
        bool loop;
        std::string next;
        std::vector<KeyEvent> events;  // by time
        // A blend tree: its parameter and clips.
        std::string parameter;
        std::vector<Motion> motions;
    };
    // Where playback is; a copy made by Instantiate starts over at the entry state.
    struct Playback {
        int state = -1;
        int motion = -1;     // the blend tree's clip, or -1
        int64_t timeUs = 0;  // since the state's start, across loops
        int64_t lastUs = 0;  // game time playback last advanced to
        bool fresh = true;   // an event right at timeUs has not had its chance yet
        bool completed = false;
        uint64_t entries = 0;  // counts Play calls, so a callback that plays is noticed
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };

    void Advance(int64_t nowUs);
    int Find(std::string_view name) const;
    void Enter(int state, int64_t startUs);
    void AddKeyEvent(std::string_view state, float time, KeyEvent event);
    static void InsertByTime(std::vector<KeyEvent>& events, KeyEvent event);
    int ChooseMotion(const State& s) const;
    int64_t LengthUs(int state, int motion) const;
    // Fires the state's events passed in (from, to], or [from, to] on its first advance;
    // false when a callback played, disabled or destroyed the animator.
    bool FireEvents(size_t state, int64_t from, int64_t to, uint64_t entry);
    bool StillPlaying(uint64_t entry) const;

    // Plays the first transition out of the current state whose condition holds.
    void FollowTransitions();

    struct Transition {
        std::string from, to, parameter;
        bool value;
    };

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, std::string, std::less<>> triggers_;
    // Parameters of one type: a handful, read every frame by the same few names, so a flat
    // list that tries the last one read first.
    template <class V>
    class Parameters {
      public:
        void Set(std::string_view name, V value) {
            if (const int i = Index(name); i >= 0)
                entries_[size_t(i)].second = value;
            else
                entries_.emplace_back(std::string(name), value);
        }
        V Get(std::string_view name) const {
            const int i = Index(name);
            return i >= 0 ? entries_[size_t(i)].second : V{};
        }

      private:
        int Index(std::string_view name) const {
            if (last_ < entries_.size() && entries_[last_].first == name) return int(last_);
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == name) return int(last_ = i);
            return -1;
        }
        std::vector<std::pair<std::string, V>> entries_;
        mutable size_t last_ = 0;
    };
    Parameters<bool> bools_;
    Parameters<float> floats_;
    Parameters<int> ints_;
    Playback playback_;
};

}  // namespace engine
