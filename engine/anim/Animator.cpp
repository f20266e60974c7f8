/*
 * Runs a machine of named states on game time, firing timed events and moving between states.
 * Play, triggers, transitions and a finished state's successor all go through Enter, which picks
 * the blend motion, resets the clock and counts the entry. Once a frame Advance follows a
 * transition, moves the time, fires the events passed and then handles completion. Callbacks may
 * change the animator while this runs, so the entry count is compared after each one, and state
 * data is copied before it is handed out.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"

namespace engine {

using anim_detail::AnimationSystem;

namespace {
std::string PathOf(const Component& c) {
    return c.gameObject() ? c.gameObject()->Path() : std::string("?");
}
}  // namespace

void Animator::AddState(std::string name, float length, bool loop, std::string next) {
    // A state added again keeps its index, events and motions, so playback positioned in it stays
    // valid.
    const int existing = Find(name);
    if (existing >= 0) {
        State& s = states_[size_t(existing)];
        s.lengthUs = SecondsToUs(length);
        s.loop = loop;
        s.next = std::move(next);
    } else {
        states_.push_back({std::move(name), SecondsToUs(length), loop, std::move(next), {}});
    }
    // A negative index means no state has been entered yet, so the one just added is at index 0.
    if (playback_.state < 0) Enter(0, 0);
}

void Animator::AddBlendTree(std::string name, std::string parameter,
                            std::vector<BlendMotion> motions, bool loop, std::string next) {
    // The state's own length is 0 because LengthUs takes the chosen motion's length instead.
    // Motions start without events, so clip events are added after this call.
    AddState(name, 0, loop, std::move(next));
    State& s = states_[size_t(Find(name))];
    s.parameter = std::move(parameter);
    s.motions.clear();
    for (BlendMotion& m : motions)
        s.motions.push_back({std::move(m.clip), m.threshold, SecondsToUs(m.length), {}});
    // The motion index was chosen from the earlier list, or is -1 if AddState has just entered the
    // state, so it has to be chosen again.
    if (playback_.state == Find(name)) Enter(playback_.state, 0);
}

void Animator::AddClipEvent(std::string_view state, std::string_view clip, float time,
                            std::string eventName, int intParameter) {
    const int index = Find(state);
    if (index >= 0)
        for (Motion& m : states_[size_t(index)].motions)
            if (m.clip == clip) {
                // Clamping to the clip's length keeps a late event reachable: 3 s in a 2 s clip
                // fires at 2 s.
                KeyEvent event{std::min(SecondsToUs(time), m.lengthUs), nullptr,
                               std::move(eventName), intParameter};
                InsertByTime(m.events, std::move(event));
                return;
            }
    Log::Warning("Animator {}: no clip {} in {} for an event", PathOf(*this), clip, state);
}

void Animator::AddTrigger(std::string trigger, std::string state) {
    triggers_[std::move(trigger)] = std::move(state);
}

void Animator::AddEvent(std::string_view state, float time, std::function<void()> fn) {
    // An empty function is dropped here, since FireEvents would take it for a named event. The
    // time 0 is filled in by AddKeyEvent.
    if (fn) AddKeyEvent(state, time, {0, std::move(fn), {}});
}

void Animator::AddEvent(std::string_view state, float time, std::string eventName) {
    AddKeyEvent(state, time, {0, nullptr, std::move(eventName)});
}

void Animator::AddTransition(std::string from, std::string to, std::string parameter, bool value) {
    transitions_.push_back({std::move(from), std::move(to), std::move(parameter), value});
    FollowTransitions();
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_.Set(name, value);
    FollowTransitions();
}

void Animator::FollowTransitions() {
    if (playback_.state < 0) return;
    const std::string& current = states_[size_t(playback_.state)].name;
    for (const Transition& t : transitions_) {
        // A transition to the current state is skipped, as it would restart that state every frame
        // while its condition holds.
        if (t.from != current || GetBool(t.parameter) != t.value || t.to == current) continue;
        Play(t.to);
        // One call takes at most one transition, the earliest added that applies; a chain
        // continues on the next call.
        return;
    }
}

void Animator::AddKeyEvent(std::string_view state, float time, KeyEvent event) {
    const int index = Find(state);
    if (index < 0) {
        Log::Warning("Animator {}: no state {} for an event", PathOf(*this), state);
        return;
    }
    State& s = states_[size_t(index)];
    // A blend tree's own events run in each of its clips.
    for (Motion& m : s.motions) {
        KeyEvent copy = event;
        // Each clip clamps for itself: an event at 1.5 s lands at 1 s in a 1 s clip and stays at
        // 1.5 s in a 2 s clip.
        copy.atUs = std::min(SecondsToUs(time), m.lengthUs);
        InsertByTime(m.events, std::move(copy));
    }
    event.atUs = std::min(SecondsToUs(time), s.lengthUs);
    InsertByTime(s.events, std::move(event));
}

void Animator::InsertByTime(std::vector<KeyEvent>& events, KeyEvent event) {
    // Inserting after equal times keeps events of the same time in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), event.atUs,
                               [](int64_t t, const KeyEvent& e) { return t < e.atUs; });
    events.insert(at, std::move(event));
}

int Animator::ChooseMotion(const State& s) const {
    if (s.motions.empty()) return -1;
    const float value = floats_.Get(s.parameter);
    int best = 0;
    for (int i = 1; i < int(s.motions.size()); ++i) {
        const float d = std::fabs(s.motions[size_t(i)].threshold - value);
        const float bestD = std::fabs(s.motions[size_t(best)].threshold - value);
        // With thresholds 0 and 1 and a parameter of 0.5 both distances are 0.5, and 0 wins
        // whatever the order of the motions.
        if (d < bestD ||
            (d == bestD && s.motions[size_t(i)].threshold < s.motions[size_t(best)].threshold))
            best = i;
    }
    return best;
}

int64_t Animator::LengthUs(int state, int motion) const {
    const State& s = states_[size_t(state)];
    return motion >= 0 ? s.motions[size_t(motion)].lengthUs : s.lengthUs;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = Find(state);
    if (index < 0) {
        Log::Warning("Animator {}: no state {}", PathOf(*this), state);
        return;
    }
    // Enter chooses the motion again from the same parameter, so this length belongs to the clip
    // that will play.
    const int64_t lengthUs = LengthUs(index, ChooseMotion(states_[size_t(index)]));
    // Half of a 2 s state starts at 1,000,000 us. A negative or NaN value starts at 0, and the cap
    // of 1000 lengths bounds the product before rounding.
    const int64_t startUs =
        normalizedTime > 0 ? std::llround(double(lengthUs) * std::min(double(normalizedTime), 1e3))
                           : 0;
    Enter(index, startUs);
}

void Animator::SetTrigger(std::string_view trigger) {
    auto it = triggers_.find(trigger);
    const std::string_view state = it != triggers_.end() ? std::string_view(it->second) : trigger;
    if (Find(state) < 0) {
        Log::Warning("Animator {}: no state for trigger {}", PathOf(*this), trigger);
        return;
    }
    Play(state);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return playback_.state >= 0 ? states_[size_t(playback_.state)].name : none;
}

const std::string& Animator::currentClip() const {
    if (playback_.state < 0 || playback_.motion < 0) return currentState();
    return states_[size_t(playback_.state)].motions[size_t(playback_.motion)].clip;
}

float Animator::normalizedTime() const {
    if (playback_.state < 0) return 0;
    const int64_t lengthUs = LengthUs(playback_.state, playback_.motion);
    // 3 s into a 2 s state reads 1.5; a state without length reads 1, as finished.
    return lengthUs > 0 ? float(double(playback_.timeUs) / double(lengthUs)) : 1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (playback_.state < 0) return info;
    const State& s = states_[size_t(playback_.state)];
    info.name = s.name;
    info.clip = currentClip();
    info.length = float(double(LengthUs(playback_.state, playback_.motion)) / 1e6);
    info.loop = s.loop;
    info.normalizedTime = normalizedTime();
    return info;
}

void Animator::Awake() {
    AnimationSystem::Get().animators.emplace_back(this);
    // A copied Playback ignores its source and has no state, so a copy enters the first state
    // here.
    if (playback_.state < 0 && !states_.empty()) Enter(0, 0);
}

void Animator::OnEnable() {
    // Time spent inactive does not count.
    playback_.lastUs = Clock::NowUs();
}

int Animator::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

void Animator::Enter(int state, int64_t startUs) {
    playback_.state = state;
    playback_.motion = ChooseMotion(states_[size_t(state)]);
    playback_.timeUs = startUs;
    playback_.lastUs = Clock::NowUs();
    playback_.fresh = true;
    playback_.completed = false;
    // Counting entries rather than comparing states also reveals a restart of the same state.
    ++playback_.entries;
}

bool Animator::StillPlaying(uint64_t entry) const {
    return IsAlive() && isActiveAndEnabled() && playback_.entries == entry;
}

void Animator::Advance(int64_t nowUs) {
    if (playback_.state < 0) return;
    // This comes before the index, entry and time are read, so a state entered here is the one
    // advanced, counting from its own lastUs.
    if (!transitions_.empty()) FollowTransitions();
    const int64_t step = anim_detail::Scaled(nowUs - playback_.lastUs, speed);
    playback_.lastUs = nowUs;
    const size_t index = size_t(playback_.state);
    const uint64_t entry = playback_.entries;
    const int64_t from = playback_.timeUs;
    const int64_t to = from + step;
    // The new time is stored before the events fire, so callbacks that ask for normalizedTime see
    // this frame's value.
    playback_.timeUs = to;
    // Returning before fresh is cleared matters when a callback played a state: Enter has set the
    // flag for that state's first advance.
    if (!FireEvents(index, from, to, entry)) return;
    playback_.fresh = false;

    const State& s = states_[index];
    // Time keeps running past the end of a state that does not loop, so completed limits the
    // announcement to one per entry.
    if (s.loop || playback_.completed || to < LengthUs(int(index), playback_.motion)) return;
    playback_.completed = true;
    // Copies, because a handler that adds states can move the storage s refers to.
    const std::string name = s.name;
    const std::string next = s.next;
    onStateComplete(name);
    // A handler that played something itself has changed the entry count, and its choice then wins
    // over next.
    if (StillPlaying(entry) && !next.empty()) Play(next);
}

bool Animator::FireEvents(size_t state, int64_t from, int64_t to, uint64_t entry) {
    const State& s = states_[state];
    const int motion = playback_.motion;
    const std::vector<KeyEvent>& events = motion >= 0 ? s.motions[size_t(motion)].events : s.events;
    if (events.empty()) return true;
    const int64_t lengthUs = LengthUs(int(state), motion);
    // A looping state of zero length is treated as not cyclic, which avoids dividing by zero
    // below.
    const bool cyclic = s.loop && lengthUs > 0;
    // The first advance of a state includes its start time, so an event at 0 fires.
    const int64_t low = playback_.fresh ? from : from + 1;
    // A looping state's event recurs every length: its first time in the window is at + k *
    // length with k the least that reaches low. For 0 <= at <= length, k is lapsToLow or one
    // less, so the division is done once for every such event.
    const int64_t lapsToLow = cyclic && low > 0 ? (low + lengthUs - 1) / lengthUs : 0;
    // Most frames find no event due: a state's few fit on the stack.
    struct Due {
        int64_t at;
        size_t index;
        bool operator<(const Due& o) const {
            return at != o.at ? at < o.at : index < o.index;  // by time, then as added
        }
    };
    Due onStack[8];
    std::vector<Due> onHeap;
    Due* due = onStack;
    // Each event takes at most one slot, so room for events.size() entries is enough.
    if (events.size() > std::size(onStack)) {
        onHeap.resize(events.size());
        due = onHeap.data();
    }
    size_t count = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        int64_t at = events[i].atUs;
        if (cyclic && at < low) {
            if (at <= lengthUs) {
                // With length 1000 and low 2301, lapsToLow is 3: an event at 400 moves to 2400,
                // while one at 200 reaches 2200 and needs one more lap, 3200.
                at += (lapsToLow - 1) * lengthUs;
                if (at < low) at += lengthUs;
            } else {
                // An event past a state made shorter again keeps its own count of laps.
                at += (low - at + lengthUs - 1) / lengthUs * lengthUs;
            }
        }
        // Only the first occurrence is tested, so a step spanning several loops fires an event
        // once. Without looping, events before low drop out here.
        if (at >= low && at <= to) due[count++] = {at, i};
    }
    // Laps can reverse the stored order: with length 1000 and a window from 1900 to 2300, the
    // event at 900 falls at 1900, ahead of the one at 200, now at 2200.
    if (count > 1) std::sort(due, due + count);
    for (size_t k = 0; k < count; ++k) {
        const size_t i = due[k].index;
        // Copies: a callback may add states or events and move these.
        const State& now = states_[state];
        const KeyEvent event = motion >= 0 ? now.motions[size_t(motion)].events[i] : now.events[i];
        if (event.fn)
            event.fn();
        else if (event.intParameter)
            onAnimationIntEvent(event.name, *event.intParameter);
        else
            onAnimationEvent(event.name);
        // Events still due belong to the play that has just ended, so they are dropped.
        if (!StillPlaying(entry)) return false;
    }
    return true;
}

}  // namespace engine
