#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Transform;
class RectTransform;
class TweenManager;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
// Fast turns the short way round (each axis by at most 180 degrees); FastBeyond360 goes
// to the given angles as they are, so -1800 spins five times.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };
enum class PathType : uint8_t { Linear, CatmullRom };

// A tween id: a name, an object, or a name plus an object. Equal when both parts are.
struct TweenId {
    std::string name;
    ObjectId object;

    TweenId() = default;
    TweenId(const char* n) : name(n ? n : "") {}
    TweenId(std::string n) : name(std::move(n)) {}
    TweenId(std::string n, const Object* o)
        : name(std::move(n)), object(o ? o->id() : ObjectId{}) {}
    // Explicit: Tween::Kill(obj) would read as "kill obj's tweens"; that is KillTarget.
    explicit TweenId(const Object* o) : object(o ? o->id() : ObjectId{}) {}

    bool operator==(const TweenId&) const = default;
    bool Empty() const { return name.empty() && !object.Valid(); }
};

// Index plus generation of a tween's slot; generation 0 is no tween.
struct TweenKey {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const TweenKey&) const = default;
};

namespace tween_detail {

// The up to four floats a tween interpolates; passed in registers, not through memory.
struct Floats {
    float v[4]{};
};

// How a value type maps onto Floats.
template <class V>
struct Value;
template <>
struct Value<float> {
    static constexpr int width = 1;
    static Floats Pack(float v) { return {{v}}; }
    static float Unpack(Floats f) { return f.v[0]; }
};
template <>
struct Value<int> {
    static constexpr int width = 1;
    static Floats Pack(int v) { return {{float(v)}}; }
    static int Unpack(Floats f) { return int(std::lround(f.v[0])); }
};
template <>
struct Value<Vec2> {
    static constexpr int width = 2;
    static Floats Pack(Vec2 v) { return {{v.x, v.y}}; }
    static Vec2 Unpack(Floats f) { return {f.v[0], f.v[1]}; }
};
template <>
struct Value<Vec3> {
    static constexpr int width = 3;
    static Floats Pack(Vec3 v) { return {{v.x, v.y, v.z}}; }
    static Vec3 Unpack(Floats f) { return {f.v[0], f.v[1], f.v[2]}; }
};
template <>
struct Value<Color> {
    static constexpr int width = 4;
    static Floats Pack(Color v) { return {{v.r, v.g, v.b, v.a}}; }
    static Color Unpack(Floats f) { return {f.v[0], f.v[1], f.v[2], f.v[3]}; }
};

// Reads and writes a tween's property on its target. Plain function pointers: no
// allocation, and one indirect call per frame. A tween holds a pointer to one: a binding's
// constant, or the manager's copy of a distinct Tween::Property pair.
struct Accessor {
    Floats (*get)(Object* target, const Accessor& self) = nullptr;
    void (*set)(Object* target, const Accessor& self, Floats value) = nullptr;
    void (*fn0)() = nullptr;  // a binding's typed getter and setter, cast back by get and set
    void (*fn1)() = nullptr;
    uint8_t width = 1;  // floats in the property
    bool operator==(const Accessor&) const = default;
};

// Getter and setter closures of Tween::To and Tween::Float.
struct ClosureAccessor {
    virtual ~ClosureAccessor() = default;
    virtual Floats Get() = 0;
    virtual void Set(Floats value) = 0;
};

template <class V>
struct ClosureAccessorOf final : ClosureAccessor {
    std::function<V()> getter;
    std::function<void(V)> setter;
    Floats Get() override { return getter ? Value<V>::Pack(getter()) : Floats{}; }
    void Set(Floats value) override { setter(Value<V>::Unpack(value)); }
};

template <class T, class V>
struct PropertyAccess {
    using Getter = V (*)(const T&);
    using Setter = void (*)(T&, V);
    static Floats Get(Object* o, const Accessor& a) {
        return Value<V>::Pack(reinterpret_cast<Getter>(a.fn0)(*static_cast<T*>(o)));
    }
    static void Set(Object* o, const Accessor& a, Floats value) {
        reinterpret_cast<Setter>(a.fn1)(*static_cast<T*>(o), Value<V>::Unpack(value));
    }
};

template <class M>
struct MemberOf;
template <class T, class V>
struct MemberOf<V T::*> {
    using Object = T;
    using Value = V;
};

// A public field: one indirect call a frame, no typed accessor in between.
template <auto Member>
struct FieldAccess {
    using T = typename MemberOf<decltype(Member)>::Object;
    using V = typename MemberOf<decltype(Member)>::Value;
    static Floats Get(Object* o, const Accessor&) {
        return Value<V>::Pack(static_cast<T*>(o)->*Member);
    }
    static void Set(Object* o, const Accessor&, Floats value) {
        static_cast<T*>(o)->*Member = Value<V>::Unpack(value);
    }
};

// Accessors known at compile time, inlined into the trampolines.
template <class T, class V, V (*Getter)(const T&), void (*Setter)(T&, V)>
struct StaticAccess {
    static Floats Get(Object* o, const Accessor&) {
        return Value<V>::Pack(Getter(*static_cast<T*>(o)));
    }
    static void Set(Object* o, const Accessor&, Floats value) {
        Setter(*static_cast<T*>(o), Value<V>::Unpack(value));
    }
};

enum class Kind : uint8_t { Value, Punch, Shake, Jump, Path, Call, Sequence };

// Everything a creation function decides; TweenManager::Create turns it into a tween.
struct Setup {
    Kind kind = Kind::Value;
    const Accessor* fixedAccess = nullptr;  // a binding's constant; access is then unused
    Accessor access;
    std::unique_ptr<ClosureAccessor> closure;
    const Object* target = nullptr;  // the animated object, or none for a virtual tween
    const Object* owner = nullptr;   // ends the tween with it; the target when null
    bool global = false;             // no target and no owner, on purpose
    float duration = 0;
    Floats to;
    Floats from;
    bool fixedFrom = false;  // from is given instead of read at the start
    bool fastRotation = false;
    int8_t axis = -1;  // one component of the property, or all
    float shape[3]{};  // punch, shake and jump parameters
    std::vector<Vec3> points;
    PathType pathType = PathType::Linear;
};

template <class T, class V>
Setup PropertySetup(const T* target, V to, float duration, V (*get)(const T&), void (*set)(T&, V)) {
    static_assert(std::is_base_of_v<Object, T>);
    Setup s;
    s.access.get = &PropertyAccess<T, V>::Get;
    s.access.set = &PropertyAccess<T, V>::Set;
    s.access.fn0 = reinterpret_cast<void (*)()>(get);
    s.access.fn1 = reinterpret_cast<void (*)()>(set);
    s.access.width = Value<V>::width;
    s.target = target;
    s.duration = duration;
    s.to = Value<V>::Pack(to);
    return s;
}

template <auto Member>
Setup FieldSetup(const typename MemberOf<decltype(Member)>::Object* target,
                 typename MemberOf<decltype(Member)>::Value to, float duration) {
    using V = typename MemberOf<decltype(Member)>::Value;
    static constexpr Accessor kAccess{&FieldAccess<Member>::Get, &FieldAccess<Member>::Set, nullptr,
                                      nullptr, Value<V>::width};
    Setup s;
    s.fixedAccess = &kAccess;
    s.target = target;
    s.duration = duration;
    s.to = Value<V>::Pack(to);
    return s;
}

TweenKey Create(Setup&& setup);
TweenManager* Manager();

}  // namespace tween_detail

enum class TweenCallback : uint8_t { Start, Update, StepComplete, Complete };

// A handle to a tween. Options chain, and every call on a finished or killed tween (or an
// empty handle) is a no-op, so a handle may be kept and used at any time.
template <class Self>
class BasicTweenHandle {
  public:
    // Default: OutQuad for tweens (TweenManager::defaultEase), Linear for sequences,
    // punches and shakes.
    Self SetEase(Ease ease) const;
    // overshoot for Back eases, amplitude for Elastic ones.
    Self SetEase(Ease ease, float overshootOrAmplitude) const;
    Self SetEase(Ease ease, float amplitude, float period) const;
    // Timing options take effect before the tween starts and before it joins a sequence.
    Self SetDelay(float seconds) const;
    // loops -1 repeats forever; 0 and 1 play once.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Self SetId(TweenId id) const;
    // The end value is an offset from the start value, read when the tween starts.
    Self SetRelative(bool relative = true) const;
    // Plays from the given value to the value the target has when the tween starts.
    Self From() const;
    // Ends the tween with owner instead of the owner it was made with; it still ends with
    // its target.
    Self SetOwner(const Object* owner) const;

    // Callbacks. A tween that is killed, or whose target or owner is destroyed, runs none.
    Self OnStart(std::function<void()> fn) const { return On(TweenCallback::Start, std::move(fn)); }
    Self OnUpdate(std::function<void()> fn) const {
        return On(TweenCallback::Update, std::move(fn));
    }
    Self OnStepComplete(std::function<void()> fn) const {
        return On(TweenCallback::StepComplete, std::move(fn));
    }
    Self OnComplete(std::function<void()> fn) const {
        return On(TweenCallback::Complete, std::move(fn));
    }

    // complete: jump to the end first (an endless tween: the end of its current loop), run
    // the callbacks on the way and the completion.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    // Still running or paused: not finished, not killed, target and owner alive.
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds of one loop, or of all loops (an endless tween: -1); delay not included.
    float Duration(bool includeLoops = true) const;

    // co_await handle.WaitForCompletion() in a routine: resumes once the tween has ended,
    // however it ended.
    struct CompletionAwaiter {
        TweenKey key;
        bool await_ready() const;
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) const {
            Suspend(h.promise().root, h);
        }
        void await_resume() const {}
        void Suspend(RoutineState* root, std::coroutine_handle<> h) const;
    };
    CompletionAwaiter WaitForCompletion() const { return {key_}; }

    TweenKey key() const { return key_; }
    explicit operator bool() const { return IsActive(); }

  protected:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(TweenKey key) : key_(key) {}
    Self On(TweenCallback which, std::function<void()> fn) const;
    Self self() const { return Self(key_); }
    TweenKey key_;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(TweenKey key) : BasicTweenHandle(key) {}
};

// A timeline of tweens and callbacks. A tween added to a sequence belongs to it: it plays
// when the sequence reaches it, and Kill or ids no longer reach it on its own. Elements are
// added before the sequence starts (in the frame it was created); later additions are
// ignored. Callbacks and completions run in timeline order, only while playing forward.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenKey key) : BasicTweenHandle(key) {}
    operator TweenHandle() const { return TweenHandle(key_); }

    // At the end of the timeline.
    SequenceHandle Append(TweenHandle tween) const { return Add(Place::Append, 0, tween); }
    // At the start of the element added last.
    SequenceHandle Join(TweenHandle tween) const { return Add(Place::Join, 0, tween); }
    SequenceHandle Insert(float at, TweenHandle tween) const {
        return Add(Place::Insert, at, tween);
    }
    // At the start, moving everything else later.
    SequenceHandle Prepend(TweenHandle tween) const { return Add(Place::Prepend, 0, tween); }
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> fn) const {
        return AddCallback(Place::Append, 0, std::move(fn));
    }
    SequenceHandle InsertCallback(float at, std::function<void()> fn) const {
        return AddCallback(Place::Insert, at, std::move(fn));
    }

    enum class Place : uint8_t { Append, Join, Insert, Prepend };

  private:
    SequenceHandle Add(Place place, float at, TweenHandle tween) const;
    SequenceHandle AddCallback(Place place, float at, std::function<void()> fn) const;
};

namespace tween_detail {
template <class V>
TweenHandle ClosureTween(const Object* owner, std::function<V()> getter,
                         std::function<void(V)> setter, V to, float duration) {
    if (!setter) return {};
    auto closure = std::make_unique<ClosureAccessorOf<V>>();
    closure->getter = std::move(getter);
    closure->setter = std::move(setter);
    Setup s;
    s.access.width = Value<V>::width;
    s.closure = std::move(closure);
    s.owner = owner;
    s.global = !owner;
    s.duration = duration;
    s.to = Value<V>::Pack(to);
    return TweenHandle(Create(std::move(s)));
}
}  // namespace tween_detail

// Tweens by the names of the system's tween vocabulary. Every tween has an owner and ends
// quietly with it: the animated object, or the owner given; the ...Global forms have none.
// A tween created during a frame starts advancing at the next tween phase; its start value
// is read when it starts, after its delay.
namespace Tween {

// Transforms. Positions and rotations are world ones unless named Local.
TweenHandle Move(Transform* t, Vec3 to, float duration);
TweenHandle MoveX(Transform* t, float to, float duration);
TweenHandle MoveY(Transform* t, float to, float duration);
TweenHandle MoveZ(Transform* t, float to, float duration);
TweenHandle LocalMove(Transform* t, Vec3 to, float duration);
TweenHandle LocalMoveX(Transform* t, float to, float duration);
TweenHandle LocalMoveY(Transform* t, float to, float duration);
TweenHandle LocalMoveZ(Transform* t, float to, float duration);
TweenHandle Scale(Transform* t, Vec3 to, float duration);
TweenHandle Scale(Transform* t, float to, float duration);
TweenHandle ScaleX(Transform* t, float to, float duration);
TweenHandle ScaleY(Transform* t, float to, float duration);
TweenHandle ScaleZ(Transform* t, float to, float duration);
// Euler angles in degrees; the world form turns z in world space.
TweenHandle Rotate(Transform* t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform* t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle AnchorPos(RectTransform* t, Vec2 to, float duration);
TweenHandle AnchorPosX(RectTransform* t, float to, float duration);
TweenHandle AnchorPosY(RectTransform* t, float to, float duration);
TweenHandle SizeDelta(RectTransform* t, Vec2 to, float duration);

// Punches and shakes work on local values (parent-space position, local scale and angles).
// Punch: swings out by punch and back to the start, vibrato half-swings a second, each
// smaller than the last; elasticity (0..1) scales the swings back past the start.
TweenHandle PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
TweenHandle PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchAnchorPos(RectTransform* t, Vec2 punch, float duration, int vibrato = 10,
                           float elasticity = 1);

// Shake: random offsets up to strength per axis, vibrato new offsets a second, each turning
// about 180 degrees +- randomness from the last, back at the start at the end. Seeded from
// engine::Random when the shake starts. A float strength shakes position in x and y,
// rotation in z, scale on every axis.
TweenHandle ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
TweenHandle ShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
TweenHandle ShakeAnchorPos(RectTransform* t, float duration, Vec2 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);

// Jump: moves to `to` (eased) while hopping numJumps times, power high, on y.
TweenHandle Jump(Transform* t, Vec3 to, float power, int numJumps, float duration);
TweenHandle LocalJump(Transform* t, Vec3 to, float power, int numJumps, float duration);
TweenHandle JumpAnchorPos(RectTransform* t, Vec2 to, float power, int numJumps, float duration);

// Path: from the start position through the points at constant speed.
TweenHandle Path(Transform* t, std::vector<Vec3> points, float duration,
                 PathType type = PathType::Linear);
TweenHandle LocalPath(Transform* t, std::vector<Vec3> points, float duration,
                      PathType type = PathType::Linear);
// The length a path tween from start through the points travels, so a speed can become
// a duration.
float PathLength(Vec3 start, std::vector<Vec3> points, PathType type = PathType::Linear);

// Any property of an engine object through a getter and a setter; captureless lambdas
// convert. This is how components bind their own properties:
//   Tween::Property(image, 0.0f, 0.3f, [](const Image& i) { return i.color.a; },
//                   [](Image& i, float a) { i.color.a = a; });
template <class T, class V>
TweenHandle Property(T* target, V to, float duration, std::type_identity_t<V (*)(const T&)> get,
                     std::type_identity_t<void (*)(T&, V)> set) {
    if (!target) return {};
    return TweenHandle(
        tween_detail::Create(tween_detail::PropertySetup<T, V>(target, to, duration, get, set)));
}

// A public field of an engine object, e.g. Tween::Field<&CanvasGroup::alpha>(group, 0.0f, 1).
template <auto Member>
TweenHandle Field(typename tween_detail::MemberOf<decltype(Member)>::Object* target,
                  typename tween_detail::MemberOf<decltype(Member)>::Value to, float duration) {
    if (!target) return {};
    return TweenHandle(
        tween_detail::Create(tween_detail::FieldSetup<Member>(target, to, duration)));
}

// Any float, int, Vec2, Vec3 or Color through closures, ending with owner; the value type
// is the getter's.
template <class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&>>>
TweenHandle To(const Object* owner, Getter getter, Setter setter, std::type_identity_t<V> to,
               float duration) {
    if (!owner) return {};
    return tween_detail::ClosureTween<V>(owner, std::move(getter), std::move(setter), to, duration);
}
template <class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&>>>
TweenHandle ToGlobal(Getter getter, Setter setter, std::type_identity_t<V> to, float duration) {
    return tween_detail::ClosureTween<V>(nullptr, std::move(getter), std::move(setter), to,
                                         duration);
}

// A float from `from` to `to`, handed to onUpdate every frame.
TweenHandle Float(const Object* owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate);
TweenHandle FloatGlobal(float from, float to, float duration, std::function<void(float)> onUpdate);

// fn once, after delay seconds.
TweenHandle DelayedCall(const Object* owner, float delay, std::function<void()> fn);
TweenHandle DelayedCallGlobal(float delay, std::function<void()> fn);

// An empty timeline; it also ends quietly when the target of any tween in it is destroyed.
SequenceHandle Sequence(const Object* owner);
SequenceHandle SequenceGlobal();

// By id, target (the animated object) or owner; tweens inside sequences are not matched on
// their own. Return how many tweens they ended.
int Kill(const TweenId& id, bool complete = false);
int KillTarget(const Object* target, bool complete = false);
int KillOwner(const Object* owner, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const TweenId& id);

}  // namespace Tween

// The running tweens of one engine, updated in the tween phase by the game-time dt. Tweens
// live in one contiguous vector; handles reach them through a slot table. Finished and
// killed tweens drop their callbacks at the end of Update and leave the vector in a
// compaction pass once they are half of it. Paused tweens, and tweens waiting out their
// delay (kept in a heap by the time they start), are left out of the frame's walk.
class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(double dt);
    // Drops every tween without callbacks (the engine is going away).
    void Clear();
    // Active top-level tweens and sequences.
    size_t Count() const;

    Ease defaultEase = Ease::OutQuad;

    // Used by the handles and the Tween functions.
    TweenKey Create(tween_detail::Setup&& setup);
    void SetEase(TweenKey key, Ease ease, float param, float period);
    void SetDelay(TweenKey key, float seconds);
    void SetLoops(TweenKey key, int loops, LoopType type);
    void SetId(TweenKey key, TweenId id);
    void SetRelative(TweenKey key, bool relative);
    void SetFrom(TweenKey key);
    void SetOwner(TweenKey key, const Object* owner);
    void SetCallback(TweenKey key, TweenCallback which, std::function<void()> fn);
    void SetPaused(TweenKey key, bool paused);
    void Kill(TweenKey key, bool complete);
    bool IsActive(TweenKey key) const;
    bool IsPlaying(TweenKey key) const;
    float Duration(TweenKey key, bool includeLoops) const;
    void AddWaiter(TweenKey key, RoutineState* root, std::coroutine_handle<> h);
    void SequenceAdd(TweenKey seq, SequenceHandle::Place place, float at, TweenKey child);
    void SequenceAddCallback(TweenKey seq, SequenceHandle::Place place, float at,
                             std::function<void()> fn);
    void SequenceAddInterval(TweenKey seq, float seconds, bool prepend);
    enum class Match : uint8_t { Id, Target, Owner, All };
    int KillMatching(Match match, const TweenId& id, ObjectId object, bool complete);
    bool IsTweening(const TweenId& id) const;

  private:
    struct Rec;
    struct Extras;
    struct Element;
    // Live tweens are linked into three indexes, by target, owner (when not the target) and
    // id hash, so look-ups and kills by them cost the same however many tweens run: lists
    // threaded through the slots, headed per object slot (targets, owners) or per hash (ids).
    enum IndexKind : uint8_t { ByTarget, ByOwner, ById };
    static constexpr uint32_t kUnlinked = UINT32_MAX - 1;  // as prev: on no list
    struct Link {
        uint32_t prev = kUnlinked, next = UINT32_MAX;
    };
    struct Slot {
        uint32_t generation = 0;
        uint32_t dense = UINT32_MAX;
        Link byTarget;           // the owner and id links, which few tweens use, are in sideLinks_
        uint32_t targetKey = 0;  // the list byTarget is on
    };
    struct Position;

    Rec* Find(TweenKey key);
    const Rec* Find(TweenKey key) const;
    size_t DenseOf(TweenKey key) const;
    size_t Dense(uint32_t slot) const { return slots_[slot].dense; }
    Extras& ExtrasOf(Rec& r);
    bool Editable(const Rec& r) const;
    bool Alive(size_t i) const;
    bool Resolve(const Rec& r, Object*& target) const;
    const tween_detail::Accessor* Intern(const tween_detail::Accessor& access);
    tween_detail::Floats Read(const Rec& r, Object* target) const;

    bool Goto(size_t i, int64_t to, bool force);
    bool GotoSequence(size_t i, int64_t to, bool force);
    bool MovePlayhead(size_t i, int64_t pos);
    bool RunElementsAt(size_t i, int64_t at, uint32_t from);
    bool Rewind(size_t i);
    Position Locate(const Rec& r, int64_t tau, bool force) const;
    bool Capture(size_t i);
    bool Apply(size_t i, int64_t loop, double t);
    tween_detail::Floats Shape(const Rec& r, int64_t loop, float eased, float t) const;
    bool Fire(size_t i, TweenCallback which);
    bool Finish(size_t i);
    void End(size_t i);
    void Die(size_t i);
    void ResumeWaiters(Rec& r);
    int64_t EndTime(const Rec& r) const;
    void Compact();
    void DropDying();
    void FreeSlot(uint32_t slot);
    void Sleep(size_t i);
    void Rouse(size_t i);
    void CatchUp(size_t i);
    uint32_t* Head(IndexKind kind, uint32_t key, bool make);
    Link* LinkOf(IndexKind kind, uint32_t slot, bool make);
    void AddToIndex(IndexKind kind, uint32_t key, uint32_t slot);
    void RemoveFromIndex(IndexKind kind, uint32_t key, uint32_t slot);
    void RemoveFromIndexes(const Rec& r);
    // The top-level tweens still running under the keys (one per index, kNone for none), in
    // the order they were made.
    std::vector<TweenKey> Running(uint32_t targetKey, uint32_t ownerKey, uint32_t idKey) const;

    const ObjectTable* table_;
    std::vector<Rec> recs_;
    std::vector<Slot> slots_;
    std::vector<Link> sideLinks_;  // two a slot (owner, id), grown when first used
    std::vector<uint32_t> free_;
    std::vector<uint32_t> objectHeads_[2];            // by object slot index
    std::unordered_map<uint32_t, uint32_t> idHeads_;  // by id hash
    std::vector<uint32_t> dying_;   // dense places of ended tweens whose extras are not yet freed
    std::vector<uint32_t> ending_;  // slots of ended sequences and their tweens, freed by Compact
    std::vector<uint8_t> awake_;    // by dense place: 1 when the frame's walk advances it
    std::vector<uint8_t> live_;     // by dense place: nonzero until the tween ends
    struct Alarm {
        int64_t atUs;
        uint32_t slot, generation;
    };
    std::vector<Alarm> alarms_;  // min-heap by atUs: delayed tweens by the time they start
    struct Nap {
        int64_t syncUs = 0;  // the clock at which elapsedUs was last brought up to date
        int64_t wakeUs = 0;  // the clock at which its delay runs out
    };
    std::vector<Nap> naps_;  // by slot, grown on the first sleep; read only while asleep
    std::vector<std::unique_ptr<tween_detail::Accessor>> accessors_;  // one per binding
    const tween_detail::Accessor* accessCache_[16]{};
    int64_t clockUs_ = 0;       // the sum of every Update's dt
    int64_t frameUs_ = 0;       // this Update's dt
    size_t cursor_ = SIZE_MAX;  // the walk's place while updating
    uint64_t deathsSeen_ = 0;   // ObjectTable::Deaths() when the last walk began
    size_t dead_ = 0;
    bool updating_ = false;
};

// ---- handle templates ----

template <class Self>
Self BasicTweenHandle<Self>::SetEase(Ease ease) const {
    if (auto* m = tween_detail::Manager()) m->SetEase(key_, ease, DefaultEaseParam(ease), 0);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude) const {
    if (auto* m = tween_detail::Manager()) m->SetEase(key_, ease, overshootOrAmplitude, 0);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) const {
    if (auto* m = tween_detail::Manager()) m->SetEase(key_, ease, amplitude, period);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::SetDelay(float seconds) const {
    if (auto* m = tween_detail::Manager()) m->SetDelay(key_, seconds);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::SetLoops(int loops, LoopType type) const {
    if (auto* m = tween_detail::Manager()) m->SetLoops(key_, loops, type);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::SetId(TweenId id) const {
    if (auto* m = tween_detail::Manager()) m->SetId(key_, std::move(id));
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::SetRelative(bool relative) const {
    if (auto* m = tween_detail::Manager()) m->SetRelative(key_, relative);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::From() const {
    if (auto* m = tween_detail::Manager()) m->SetFrom(key_);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::SetOwner(const Object* owner) const {
    if (auto* m = tween_detail::Manager()) m->SetOwner(key_, owner);
    return self();
}
template <class Self>
Self BasicTweenHandle<Self>::On(TweenCallback which, std::function<void()> fn) const {
    if (auto* m = tween_detail::Manager()) m->SetCallback(key_, which, std::move(fn));
    return self();
}
template <class Self>
void BasicTweenHandle<Self>::Kill(bool complete) const {
    if (auto* m = tween_detail::Manager()) m->Kill(key_, complete);
}
template <class Self>
void BasicTweenHandle<Self>::Pause() const {
    if (auto* m = tween_detail::Manager()) m->SetPaused(key_, true);
}
template <class Self>
void BasicTweenHandle<Self>::Play() const {
    if (auto* m = tween_detail::Manager()) m->SetPaused(key_, false);
}
template <class Self>
bool BasicTweenHandle<Self>::IsActive() const {
    auto* m = tween_detail::Manager();
    return m && m->IsActive(key_);
}
template <class Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
    auto* m = tween_detail::Manager();
    return m && m->IsPlaying(key_);
}
template <class Self>
float BasicTweenHandle<Self>::Duration(bool includeLoops) const {
    auto* m = tween_detail::Manager();
    return m ? m->Duration(key_, includeLoops) : 0;
}
template <class Self>
bool BasicTweenHandle<Self>::CompletionAwaiter::await_ready() const {
    auto* m = tween_detail::Manager();
    return !m || !m->IsActive(key);
}
template <class Self>
void BasicTweenHandle<Self>::CompletionAwaiter::Suspend(RoutineState* root,
                                                        std::coroutine_handle<> h) const {
    if (auto* m = tween_detail::Manager()) m->AddWaiter(key, root, h);
}

}  // namespace engine
