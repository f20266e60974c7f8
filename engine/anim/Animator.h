#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
    };
    struct State {
        std::string name;
        int64_t lengthUs;
        bool loop;
        std::string next;
        std::vector<KeyEvent> events;  // by time
    };
    // Where playback is; a copy made by Instantiate starts over at the entry state.
    struct Playback {
        int state = -1;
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
