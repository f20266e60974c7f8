// The Tween functions: thin bindings of the tween core to transforms and closures.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::Setup;

namespace {

// The parent-space position, which a RectTransform derives from its anchors.
struct LocalPosition {
    // Static members, so that their addresses can serve as template arguments of Vec3Setup just as
    // those of the free functions below do.
    static Vec3 Get(const Transform& t) { return t.LocalPosition(); }
    static void Set(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
};

Vec3 WorldPosition(const Transform& t) {
    return t.position();
}
void SetWorldPosition(Transform& t, Vec3 v) {
    t.SetPosition(v);
}
// Only z turns in world space in this 2D engine; x and y stay local.
Vec3 WorldEuler(const Transform& t) {
    Vec3 e = t.localEulerAngles;
    // A mixed vector: x and y are copied from the local angles and z alone includes the parents'
    // turn. SetWorldEuler expects the same mix back.
    return {e.x, e.y, t.worldRotationZ()};
}
void SetWorldEuler(Transform& t, Vec3 v) {
    // What the parents add to z is the world angle less the object's own. With a world angle of 90
    // and a local one of 30 the parents give 60, so asking for 100 stores 100 - 60 = 40. It is
    // worked out again at each write, so a parent that turns during the tween is allowed for.
    const float parentZ = t.worldRotationZ() - t.localEulerAngles.z;
    t.localEulerAngles = {v.x, v.y, v.z - parentZ};
}

// The getter and setter are template arguments, not stored pointers, so each pair gets its own
// instantiation and with it its own static accessor.
template <Vec3 (*Get)(const Transform&), void (*Set)(Transform&, Vec3)>
Setup Vec3Setup(Transform* t, Vec3 to, float duration) {
    using Access = tween_detail::StaticAccess<Transform, Vec3, Get, Set>;
    // The setup keeps the address of this table after the function has returned, so it must have
    // static storage; a plain local would leave a dangling pointer.
    static constexpr tween_detail::Accessor kAccess{&Access::Get, &Access::Set, nullptr, nullptr,
                                                    3};
    Setup s;
    s.fixedAccess = &kAccess;
    // The pointer is stored without being read, so a null transform gets through here and is
    // turned away in Make.
    s.target = t;
    s.duration = duration;
    s.to = tween_detail::Value<Vec3>::Pack(to);
    return s;
}
Setup WorldSetup(Transform* t, Vec3 to, float duration) {
    return Vec3Setup<&WorldPosition, &SetWorldPosition>(t, to, duration);
}
Setup LocalSetup(Transform* t, Vec3 to, float duration) {
    return Vec3Setup<&LocalPosition::Get, &LocalPosition::Set>(t, to, duration);
}

Setup AnchorSetup(RectTransform* t, Vec2 to, float duration) {
    return tween_detail::FieldSetup<&RectTransform::anchoredPosition>(t, to, duration);
}
Setup ScaleSetup(Transform* t, Vec3 to, float duration) {
    return tween_detail::FieldSetup<&Transform::localScale>(t, to, duration);
}
Setup EulerSetup(Transform* t, Vec3 to, float duration) {
    return tween_detail::FieldSetup<&Transform::localEulerAngles>(t, to, duration);
}

// The common exit of the bindings that animate a transform. A null target gives an empty handle
// and no tween is created. Closures, delayed calls and sequences have no target, so they call
// Create directly and must not go through here.
TweenHandle Make(Setup&& s) {
    if (!s.target) return {};
    return TweenHandle(tween_detail::Create(std::move(s)));
}

// Turns a vector setup into a tween of one component. The goal goes into slot 0 whichever axis is
// chosen: MoveY to 5 gives axis 1 and to.v[0] = 5, not to.v[1]. Callers therefore pass an empty
// vector as the goal.
TweenHandle Axis(Setup&& s, int axis, float to) {
    s.axis = int8_t(axis);
    s.to.v[0] = to;
    return Make(std::move(s));
}

TweenHandle Rotation(Setup&& s, RotateMode mode) {
    // Fast is singled out; for another mode the flag is false.
    s.fastRotation = mode == RotateMode::Fast;
    return Make(std::move(s));
}

// The vibrato is a rate per second, turned here into a whole count for the full duration. A
// vibrato of 10 over 0.25 seconds gives 2.5, rounded to 3; over 0.01 seconds it gives 0.1, rounds
// to 0 and is raised to 1. The result is thus at least 1, even for a zero or negative vibrato.
float HalfSwings(int vibrato, float duration) {
    return std::max(1.0f, std::round(float(vibrato) * duration));
}

// For this kind the setup's goal holds the punch vector rather than a place to end at. The
// duration must already be in the setup, because the swing count is computed from it. Elasticity
// outside 0 to 1 is brought to the nearer end.
TweenHandle Punch(Setup&& s, int vibrato, float elasticity) {
    s.kind = Kind::Punch;
    s.shape[0] = HalfSwings(vibrato, s.duration);
    s.shape[1] = std::clamp(elasticity, 0.0f, 1.0f);
    return Make(std::move(s));
}

TweenHandle Shake(Setup&& s, int vibrato, float randomness, bool fadeOut) {
    s.kind = Kind::Shake;
    // A shake needs at least two half swings where a punch makes do with one: a vibrato of 10 over
    // 0.1 seconds gives 1, raised here to 2.
    s.shape[0] = std::max(2.0f, HalfSwings(vibrato, s.duration));
    s.shape[1] = std::clamp(randomness, 0.0f, 180.0f);
    // The shape slots hold numbers, so the flag is stored as 1 or 0.
    s.shape[2] = fadeOut ? 1.0f : 0.0f;
    return Make(std::move(s));
}

TweenHandle MakeJump(Setup&& s, float power, int numJumps) {
    s.kind = Kind::Jump;
    s.shape[0] = power;
    // A negative count becomes zero. The power is passed on as it is, so its sign is kept.
    s.shape[1] = float(std::max(numJumps, 0));
    return Make(std::move(s));
}

// The way is given by the points alone; the callers leave the setup's goal empty. The list is
// taken by value and moved along, so it is not copied again on its way into the setup.
TweenHandle MakePath(Setup&& s, std::vector<Vec3> points, PathType type) {
    s.kind = Kind::Path;
    s.points = std::move(points);
    s.pathType = type;
    return Make(std::move(s));
}

}  // namespace

namespace Tween {

TweenHandle Move(Transform* t, Vec3 to, float duration) {
    return Make(WorldSetup(t, to, duration));
}
TweenHandle MoveX(Transform* t, float to, float duration) {
    // The empty vector is a placeholder: Axis writes the real goal over its first slot.
    return Axis(WorldSetup(t, {}, duration), 0, to);
}
TweenHandle MoveY(Transform* t, float to, float duration) {
    return Axis(WorldSetup(t, {}, duration), 1, to);
}
TweenHandle MoveZ(Transform* t, float to, float duration) {
    return Axis(WorldSetup(t, {}, duration), 2, to);
}
TweenHandle LocalMove(Transform* t, Vec3 to, float duration) {
    return Make(LocalSetup(t, to, duration));
}
TweenHandle LocalMoveX(Transform* t, float to, float duration) {
    return Axis(LocalSetup(t, {}, duration), 0, to);
}
TweenHandle LocalMoveY(Transform* t, float to, float duration) {
    return Axis(LocalSetup(t, {}, duration), 1, to);
}
TweenHandle LocalMoveZ(Transform* t, float to, float duration) {
    return Axis(LocalSetup(t, {}, duration), 2, to);
}
TweenHandle Scale(Transform* t, Vec3 to, float duration) {
    return Make(ScaleSetup(t, to, duration));
}
TweenHandle Scale(Transform* t, float to, float duration) {
    // Building a Vec3 selects the overload above, so this call does not recurse.
    return Scale(t, Vec3(to, to, to), duration);
}
TweenHandle ScaleX(Transform* t, float to, float duration) {
    return Axis(ScaleSetup(t, {}, duration), 0, to);
}
TweenHandle ScaleY(Transform* t, float to, float duration) {
    return Axis(ScaleSetup(t, {}, duration), 1, to);
}
TweenHandle ScaleZ(Transform* t, float to, float duration) {
    return Axis(ScaleSetup(t, {}, duration), 2, to);
}
TweenHandle Rotate(Transform* t, Vec3 to, float duration, RotateMode mode) {
    // The goal is read as WorldEuler gives it: z is a world angle, while x and y are still
    // relative to the parent.
    return Rotation(Vec3Setup<&WorldEuler, &SetWorldEuler>(t, to, duration), mode);
}
TweenHandle LocalRotate(Transform* t, Vec3 to, float duration, RotateMode mode) {
    return Rotation(EulerSetup(t, to, duration), mode);
}
TweenHandle AnchorPos(RectTransform* t, Vec2 to, float duration) {
    return Make(AnchorSetup(t, to, duration));
}
TweenHandle AnchorPosX(RectTransform* t, float to, float duration) {
    return Axis(AnchorSetup(t, {}, duration), 0, to);
}
TweenHandle AnchorPosY(RectTransform* t, float to, float duration) {
    return Axis(AnchorSetup(t, {}, duration), 1, to);
}
TweenHandle SizeDelta(RectTransform* t, Vec2 to, float duration) {
    return Make(tween_detail::FieldSetup<&RectTransform::sizeDelta>(t, to, duration));
}

TweenHandle PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    // The punch works on the local position, so the vector is in the parent's space and a moving
    // parent carries the object along.
    return Punch(LocalSetup(t, punch, duration), vibrato, elasticity);
}
TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(ScaleSetup(t, punch, duration), vibrato, elasticity);
}
TweenHandle PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(EulerSetup(t, punch, duration), vibrato, elasticity);
}
TweenHandle PunchAnchorPos(RectTransform* t, Vec2 punch, float duration, int vibrato,
                           float elasticity) {
    return Punch(AnchorSetup(t, punch, duration), vibrato, elasticity);
}

TweenHandle ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    return Shake(LocalSetup(t, strength, duration), vibrato, randomness, fadeOut);
}
TweenHandle ShakePosition(Transform* t, float duration, float strength, int vibrato,
                          float randomness, bool fadeOut) {
    // A single strength shakes x and y and leaves z alone: 5 becomes (5, 5, 0).
    return ShakePosition(t, duration, Vec3(strength, strength, 0), vibrato, randomness, fadeOut);
}
TweenHandle ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    return Shake(EulerSetup(t, strength, duration), vibrato, randomness, fadeOut);
}
TweenHandle ShakeRotation(Transform* t, float duration, float strength, int vibrato,
                          float randomness, bool fadeOut) {
    // A single strength turns the object about z alone, the axis that matters in 2D; tilting x or
    // y needs the vector overload.
    return ShakeRotation(t, duration, Vec3(0, 0, strength), vibrato, randomness, fadeOut);
}
TweenHandle ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                       bool fadeOut) {
    return Shake(ScaleSetup(t, strength, duration), vibrato, randomness, fadeOut);
}
TweenHandle ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut) {
    // Unlike the position overload, a single strength here goes to all three components.
    return ShakeScale(t, duration, Vec3(strength, strength, strength), vibrato, randomness,
                      fadeOut);
}
TweenHandle ShakeAnchorPos(RectTransform* t, float duration, Vec2 strength, int vibrato,
                           float randomness, bool fadeOut) {
    return Shake(AnchorSetup(t, strength, duration), vibrato, randomness, fadeOut);
}

TweenHandle Jump(Transform* t, Vec3 to, float power, int numJumps, float duration) {
    // The goal is a world position here, and one in the parent's space in LocalJump.
    return MakeJump(WorldSetup(t, to, duration), power, numJumps);
}
TweenHandle LocalJump(Transform* t, Vec3 to, float power, int numJumps, float duration) {
    return MakeJump(LocalSetup(t, to, duration), power, numJumps);
}
TweenHandle JumpAnchorPos(RectTransform* t, Vec2 to, float power, int numJumps, float duration) {
    return MakeJump(AnchorSetup(t, to, duration), power, numJumps);
}

TweenHandle Path(Transform* t, std::vector<Vec3> points, float duration, PathType type) {
    return MakePath(WorldSetup(t, {}, duration), std::move(points), type);
}
TweenHandle LocalPath(Transform* t, std::vector<Vec3> points, float duration, PathType type) {
    return MakePath(LocalSetup(t, {}, duration), std::move(points), type);
}

namespace {
// Animates a number that belongs to no object: the closure receives the values. The callers pass
// either an owner with global false, or no owner with global true.
TweenHandle FloatTween(const Object* owner, bool global, float from, float to, float duration,
                       std::function<void(float)> onUpdate) {
    // Calling an empty std::function throws, so such a tween is refused before anything is
    // created.
    if (!onUpdate) return {};
    auto closure = std::make_unique<tween_detail::ClosureAccessorOf<float>>();
    closure->setter = std::move(onUpdate);
    Setup s;
    s.closure = std::move(closure);
    s.owner = owner;
    s.global = global;
    s.duration = duration;
    s.from.v[0] = from;
    s.to.v[0] = to;
    // Just a setter is supplied, so the start value is the given one and is marked as fixed.
    s.fixedFrom = true;
    return TweenHandle(tween_detail::Create(std::move(s)));
}

// A delayed call is a tween whose duration is the delay and whose completion runs the function.
// With an empty function the timer is still created and its handle returned, but nothing is
// attached to it.
TweenHandle Call(const Object* owner, bool global, float delay, std::function<void()> fn) {
    Setup s;
    s.kind = Kind::Call;
    s.owner = owner;
    s.global = global;
    s.duration = delay;
    TweenHandle h(tween_detail::Create(std::move(s)));
    return fn ? h.OnComplete(std::move(fn)) : h;
}

SequenceHandle MakeSequence(const Object* owner, bool global) {
    Setup s;
    s.kind = Kind::Sequence;
    s.owner = owner;
    s.global = global;
    return SequenceHandle(tween_detail::Create(std::move(s)));
}
}  // namespace

TweenHandle Float(const Object* owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate) {
    // A missing owner gives an empty handle instead of quietly becoming a global tween, which has
    // to be asked for through FloatGlobal.
    if (!owner) return {};
    return FloatTween(owner, false, from, to, duration, std::move(onUpdate));
}
TweenHandle FloatGlobal(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return FloatTween(nullptr, true, from, to, duration, std::move(onUpdate));
}

TweenHandle DelayedCall(const Object* owner, float delay, std::function<void()> fn) {
    // The same rule as in Float: a null owner means no call is scheduled, and fn is dropped unrun.
    if (!owner) return {};
    return Call(owner, false, delay, std::move(fn));
}
TweenHandle DelayedCallGlobal(float delay, std::function<void()> fn) {
    return Call(nullptr, true, delay, std::move(fn));
}

SequenceHandle Sequence(const Object* owner) {
    if (!owner) return {};
    return MakeSequence(owner, false);
}
SequenceHandle SequenceGlobal() {
    return MakeSequence(nullptr, true);
}

int Kill(const TweenId& id, bool complete) {
    auto* m = tween_detail::Manager();
    // Without a manager, or with an empty id, nothing is matched and the result is 0.
    return m && !id.Empty() ? m->KillMatching(TweenManager::Match::Id, id, {}, complete) : 0;
}
int KillTarget(const Object* target, bool complete) {
    auto* m = tween_detail::Manager();
    // Matching goes by the object's id, not its address. A null target matches nothing, so it
    // cannot end tweens that have no target.
    return m && target ? m->KillMatching(TweenManager::Match::Target, {}, target->id(), complete)
                       : 0;
}
int KillOwner(const Object* owner, bool complete) {
    auto* m = tween_detail::Manager();
    return m && owner ? m->KillMatching(TweenManager::Match::Owner, {}, owner->id(), complete) : 0;
}
int KillAll(bool complete) {
    auto* m = tween_detail::Manager();
    // Match::All needs no key, so both the id and the object are left empty.
    return m ? m->KillMatching(TweenManager::Match::All, {}, {}, complete) : 0;
}
bool IsTweening(const TweenId& id) {
    auto* m = tween_detail::Manager();
    return m && !id.Empty() && m->IsTweening(id);
}

}  // namespace Tween

}  // namespace engine
