#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::Setup;

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// TweenManager::live_ values. Plain: top level, no extras, on its target's list only, so
// a kill ends it from its slot without reading its record.
constexpr uint8_t kLive = 1, kPlain = 2;

// Orders the alarm heap: the soonest on top.
constexpr auto kSoonerLast = [](const auto& a, const auto& b) { return a.atUs > b.atUs; };

int64_t ToUs(double seconds) {
    return Clock::DelayUs(seconds);
}

enum Flag : uint16_t {
    kCaptured = 1 << 0,  // start values read (a sequence: started)
    kStartFired = 1 << 1,
    kVisited = 1 << 2,  // moved to its current time at least once
    kComplete = 1 << 3,
    kPaused = 1 << 4,
    kRelative = 1 << 5,
    kFrom = 1 << 6,
    kFixedFrom = 1 << 7,
    kFastRotation = 1 << 8,
    kHasId = 1 << 9,
    kHasStart = 1 << 10,
    kHasUpdate = 1 << 11,
    kHasStep = 1 << 12,
    kHasComplete = 1 << 13,
    kAsleep = 1 << 14,  // waiting out its delay, out of the walk until its alarm
    kQueued = 1 << 15,  // an alarm at wakeUs is in the heap
};

uint16_t CallbackFlag(TweenCallback which) {
    switch (which) {
        case TweenCallback::Start:
            return kHasStart;
        case TweenCallback::Update:
            return kHasUpdate;
        case TweenCallback::StepComplete:
            return kHasStep;
        case TweenCallback::Complete:
            return kHasComplete;
    }
    return 0;
}

uint32_t NextGeneration() {
    static uint32_t counter = 0;
    if (++counter == 0) counter = 1;
    return counter;
}

uint32_t HashId(const TweenId& id) {
    uint64_t h = std::hash<std::string>{}(id.name);
    h ^= (uint64_t(id.object.generation) << 32 | id.object.index) * 0x9E3779B97F4A7C15ull;
    const uint32_t folded = uint32_t(h ^ (h >> 32));
    return folded == kNone ? 0 : folded;  // kNone stands for no key in the look-ups
}

// Deterministic uniform [0, 1) from a seed and two indices, so a shake is a pure function
// of its time.
float Hash01(uint64_t seed, uint64_t a, uint64_t b) {
    uint64_t z = seed + a * 0x9E3779B97F4A7C15ull + b * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(double(z >> 11) * (1.0 / 9007199254740992.0));
}

float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

constexpr int kCurveSamples = 16;  // arc-length samples per Catmull-Rom segment

// Arc length at evenly spaced curve parameters through points (the start first), for
// constant speed.
std::vector<float> ArcLengths(const std::vector<Vec3>& points, PathType type) {
    std::vector<float> lengths(1, 0.0f);
    if (points.empty()) return lengths;
    const int per = type == PathType::Linear ? 1 : kCurveSamples;
    const size_t segments = points.size() - 1;
    const auto at = [&](size_t j) { return points[std::min(j, segments)]; };
    Vec3 prev = points.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= per; ++k) {
            const Vec3 q = per == 1 ? points[s + 1]
                                    : CatmullRom(at(s ? s - 1 : 0), at(s), at(s + 1), at(s + 2),
                                                 float(k) / per);
            lengths.push_back(lengths.back() + (q - prev).Magnitude());
            prev = q;
        }
    }
    return lengths;
}

}  // namespace

// ---- records ----

struct TweenManager::Element {
    int64_t startUs = 0;
    int64_t activeUs = 0;  // start plus the child's delay
    int64_t endUs = 0;
    uint32_t child = kNone;  // slot of a tween, or kNone for a callback
    std::function<void()> callback;
};

// Cold data, allocated only for tweens that need it; its address is stable, and it lives
// until compaction, which never runs inside a callback.
struct TweenManager::Extras {
    TweenId id;
    std::function<void()> callbacks[4];
    std::unique_ptr<tween_detail::ClosureAccessor> closure;
    std::vector<Vec3> points;    // a path's points; the start is put first when it starts
    std::vector<float> lengths;  // cumulative arc length at each sample
    PathType pathType = PathType::Linear;
    std::vector<Element> elements;  // a sequence's timeline, by start time
    int64_t lastStartUs = 0;        // where Join inserts
    std::vector<std::pair<RoutineRef, std::coroutine_handle<>>> waiters;
    float shape[3]{};            // punch, shake and jump parameters
    uint64_t seed = 0;           // a shake's, drawn when it starts
    int64_t playheadUs = -1;     // a sequence's timeline position; -1 before its start
    uint32_t handledAtHead = 0;  // elements at the playhead already run (callbacks may re-enter)
};

// Two cache lines: making, killing and dropping tweens by the thousand is memory traffic on
// these, so what only some tweens use lives in Extras or beside the manager.
struct alignas(64) TweenManager::Rec {
    // What a kill of a tween with extras, compaction and a frame's checks read.
    uint16_t flags = 0;
    Kind kind = Kind::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int8_t axis = -1;
    uint8_t width = 1;
    uint32_t parent = kNone;  // slot of the enclosing sequence
    uint32_t slot = 0;
    ObjectId target, owner;
    int64_t elapsedUs = 0;  // local time, delay included
    int64_t delayUs = 0;
    // Owned, freed by DropDying, Compact and Clear: dropping ended records costs nothing.
    Extras* extras = nullptr;
    uint32_t idHash = 0;
    int32_t loopsDone = 0;
    // The rest of what a running tween reads each frame.
    int64_t durationUs = 0;  // one loop; a sequence's timeline length
    float from[4]{}, to[4]{};
    float easeParam = kDefaultOvershoot, easePeriod = 0;
    int32_t loops = 1;                               // -1: forever
    const tween_detail::Accessor* access = nullptr;  // none: a closure's, in extras
};

struct TweenManager::Position {
    int64_t loop = 0;  // index of the loop the time falls in
    int64_t done = 0;  // loops completed
    double t = 0;      // normalised time in that loop, mirrored on a yoyo's way back
    bool finished = false;
};

namespace tween_detail {

TweenManager* Manager() {
    return Engine::Exists() ? &Engine::Get().tweens() : nullptr;
}

TweenKey Create(Setup&& setup) {
    TweenManager* m = Manager();
    return m ? m->Create(std::move(setup)) : TweenKey{};
}

}  // namespace tween_detail

TweenManager::TweenManager() : table_(&ObjectTable::Get()) {
    static_assert(sizeof(Rec) == 128);
}
TweenManager::~TweenManager() {
    for (Rec& r : recs_) delete r.extras;
}

// ---- lookup ----

size_t TweenManager::DenseOf(TweenKey key) const {
    if (key.generation == 0 || key.index >= slots_.size()) return kNone;
    const Slot& s = slots_[key.index];
    if (s.generation != key.generation || s.dense == kNone) return kNone;
    return live_[s.dense] ? s.dense : kNone;
}

TweenManager::Rec* TweenManager::Find(TweenKey key) {
    size_t i = DenseOf(key);
    return i == kNone ? nullptr : &recs_[i];
}

const TweenManager::Rec* TweenManager::Find(TweenKey key) const {
    size_t i = DenseOf(key);
    return i == kNone ? nullptr : &recs_[i];
}

TweenManager::Extras& TweenManager::ExtrasOf(Rec& r) {
    if (!r.extras) {
        r.extras = new Extras();
        live_[Dense(r.slot)] = kLive;
    }
    return *r.extras;
}

// Timing options hold until the tween starts or joins a sequence.
bool TweenManager::Editable(const Rec& r) const {
    return r.parent == kNone && !(r.flags & (kVisited | kCaptured)) && r.elapsedUs == 0;
}

bool TweenManager::Resolve(const Rec& r, Object*& target) const {
    target = nullptr;
    if (r.target.Valid() && !(target = table_->Lookup(r.target))) return false;
    return !r.owner.Valid() || r.owner == r.target || table_->Lookup(r.owner);
}

tween_detail::Floats TweenManager::Read(const Rec& r, Object* target) const {
    return r.access ? r.access->get(target, *r.access) : r.extras->closure->Get();
}

bool TweenManager::Alive(size_t i) const {
    Object* unused;
    return live_[i] && Resolve(recs_[i], unused);
}

// ---- creation and options ----

// Bindings make a few dozen distinct accessors at most, and mostly the same one again.
const tween_detail::Accessor* TweenManager::Intern(const tween_detail::Accessor& access) {
    const size_t h = (reinterpret_cast<uintptr_t>(access.set) >> 4 ^
                      reinterpret_cast<uintptr_t>(access.fn1) >> 4) %
                     std::size(accessCache_);
    if (accessCache_[h] && *accessCache_[h] == access) return accessCache_[h];
    auto it = std::find_if(accessors_.begin(), accessors_.end(),
                           [&](const auto& a) { return *a == access; });
    if (it != accessors_.end()) return accessCache_[h] = it->get();
    accessors_.push_back(std::make_unique<tween_detail::Accessor>(access));
    return accessCache_[h] = accessors_.back().get();
}

TweenKey TweenManager::Create(Setup&& setup) {
    if (!setup.global && !setup.target && !setup.owner) return {};
    if ((setup.target && !setup.target->IsAlive()) || (setup.owner && !setup.owner->IsAlive()))
        return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    const ObjectId target = setup.target ? setup.target->id() : ObjectId{};
    const ObjectId owner = setup.owner ? setup.owner->id() : target;
    const uint32_t generation = NextGeneration();
    slots_[slot].generation = generation;
    slots_[slot].dense = uint32_t(recs_.size());
    slots_[slot].targetKey = target.index;
    if (target.Valid()) AddToIndex(ByTarget, target.index, slot);
    if (owner.Valid() && owner != target) AddToIndex(ByOwner, owner.index, slot);
    const bool shaped = setup.kind == Kind::Punch || setup.kind == Kind::Shake ||
                        setup.kind == Kind::Sequence || setup.kind == Kind::Call;
    const Ease ease = shaped ? Ease::Linear : defaultEase;
    const tween_detail::Accessor* access = setup.fixedAccess;
    if (!access && setup.access.get) access = Intern(setup.access);
    const uint8_t width = setup.axis >= 0 ? uint8_t(1)
                          : access        ? access->width
                                          : setup.access.width;
    const float easeParam = DefaultEaseParam(ease);
    const int64_t durationUs = ToUs(setup.duration);
    // Stored from locals, never read back: a load from the new record (or from a copy of it
    // built on the stack) would wait for the stores before it to reach memory.
    Rec& r = recs_.emplace_back();
    r.flags =
        uint16_t((setup.fixedFrom ? kFixedFrom : 0) | (setup.fastRotation ? kFastRotation : 0));
    r.kind = setup.kind;
    r.ease = ease;
    r.axis = setup.axis;
    r.width = width;
    r.slot = slot;
    r.target = target;
    r.owner = owner;
    r.durationUs = durationUs;
    std::copy(std::begin(setup.from.v), std::end(setup.from.v), r.from);
    std::copy(std::begin(setup.to.v), std::end(setup.to.v), r.to);
    r.easeParam = easeParam;
    r.access = access;
    awake_.push_back(1);
    const bool sideLinked = owner.Valid() && owner != target;
    live_.push_back(sideLinked || setup.kind == Kind::Sequence ? kLive : kLive | kPlain);
    if (setup.closure) ExtrasOf(r).closure = std::move(setup.closure);
    if (setup.kind == Kind::Punch || setup.kind == Kind::Shake || setup.kind == Kind::Jump)
        std::copy(std::begin(setup.shape), std::end(setup.shape), ExtrasOf(r).shape);
    if (setup.kind == Kind::Path) {
        Extras& x = ExtrasOf(r);
        x.points = std::move(setup.points);
        x.pathType = setup.pathType;
    }
    if (setup.kind == Kind::Sequence) ExtrasOf(r);
    return {slot, generation};
}

void TweenManager::SetEase(TweenKey key, Ease ease, float param, float period) {
    if (Rec* r = Find(key)) r->ease = ease, r->easeParam = param, r->easePeriod = period;
}

void TweenManager::SetDelay(TweenKey key, float seconds) {
    if (Rec* r = Find(key); r && Editable(*r)) r->delayUs = ToUs(seconds);
}

void TweenManager::SetLoops(TweenKey key, int loops, LoopType type) {
    if (Rec* r = Find(key); r && Editable(*r)) {
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
}

void TweenManager::SetId(TweenKey key, TweenId id) {
    Rec* r = Find(key);
    if (!r) return;
    if (r->flags & kHasId) RemoveFromIndex(ById, r->idHash, r->slot);
    r->idHash = HashId(id);
    if (id.Empty()) {
        r->flags &= ~kHasId;
    } else {
        r->flags |= kHasId;
        AddToIndex(ById, r->idHash, r->slot);
    }
    ExtrasOf(*r).id = std::move(id);
}

void TweenManager::SetRelative(TweenKey key, bool relative) {
    if (Rec* r = Find(key); r && !(r->flags & kCaptured)) {
        if (relative)
            r->flags |= kRelative;
        else
            r->flags &= ~kRelative;
    }
}

void TweenManager::SetFrom(TweenKey key) {
    if (Rec* r = Find(key); r && !(r->flags & (kCaptured | kFixedFrom)) && r->kind == Kind::Value)
        r->flags |= kFrom;
}

void TweenManager::SetOwner(TweenKey key, const Object* owner) {
    Rec* r = Find(key);
    if (!r || !owner) return;
    if (r->owner.Valid()) RemoveFromIndex(ByOwner, r->owner.index, r->slot);
    live_[Dense(r->slot)] = kLive;
    r->owner = owner->id();
    if (r->owner != r->target) AddToIndex(ByOwner, r->owner.index, r->slot);
}

void TweenManager::SetCallback(TweenKey key, TweenCallback which, std::function<void()> fn) {
    Rec* r = Find(key);
    if (!r) return;
    const uint16_t flag = CallbackFlag(which);
    if (fn)
        r->flags |= flag;
    else
        r->flags &= ~flag;
    ExtrasOf(*r).callbacks[size_t(which)] = std::move(fn);
}

void TweenManager::SetPaused(TweenKey key, bool paused) {
    const size_t i = DenseOf(key);
    if (i == kNone || bool(recs_[i].flags & kPaused) == paused) return;
    Rec& r = recs_[i];
    if (paused) {
        if (r.flags & kAsleep) CatchUp(i);
        r.flags = uint16_t((r.flags | kPaused) & ~kAsleep);  // its alarm goes stale
        awake_[i] = 0;
    } else {
        r.flags &= ~kPaused;
        if (r.parent == kNone) awake_[i] = 1;  // back to sleep after a frame if still delayed
    }
}

bool TweenManager::IsActive(TweenKey key) const {
    const size_t i = DenseOf(key);
    return i != kNone && !(recs_[i].parent == kNone && (recs_[i].flags & kComplete)) && Alive(i);
}

bool TweenManager::IsPlaying(TweenKey key) const {
    const Rec* r = Find(key);
    return IsActive(key) && !(r->flags & kPaused);
}

float TweenManager::Duration(TweenKey key, bool includeLoops) const {
    const Rec* r = Find(key);
    if (!r) return 0;
    if (includeLoops && r->loops < 0) return -1;
    return float(double(r->durationUs) * (includeLoops ? r->loops : 1) / 1e6);
}

void TweenManager::AddWaiter(TweenKey key, RoutineState* root, std::coroutine_handle<> h) {
    Rec* r = Find(key);
    if (!r || !root) {
        if (root) detail::ScheduleReady(root, h);
        return;
    }
    ExtrasOf(*r).waiters.emplace_back(root->ref, h);
}

// ---- sequences ----

void TweenManager::SequenceAdd(TweenKey seq, SequenceHandle::Place place, float at,
                               TweenKey child) {
    size_t si = DenseOf(seq), ci = DenseOf(child);
    if (si == kNone || ci == kNone || si == ci) return;
    if (recs_[si].kind != Kind::Sequence || !Editable(recs_[si]) || !Editable(recs_[ci])) return;
    Rec& c = recs_[ci];
    awake_[ci] = 0;  // the sequence moves it
    live_[ci] = kLive;
    if (c.loops < 0) c.loops = 1;  // an endless tween plays one loop inside a sequence
    const int64_t span = c.delayUs + c.durationUs * c.loops;
    c.parent = recs_[si].slot;
    Rec& s = recs_[si];
    Extras& x = *s.extras;
    int64_t start = 0;
    switch (place) {
        case SequenceHandle::Place::Append:
            start = s.durationUs;
            break;
        case SequenceHandle::Place::Join:
            start = x.lastStartUs;
            break;
        case SequenceHandle::Place::Insert:
            start = ToUs(at);
            break;
        case SequenceHandle::Place::Prepend:
            for (Element& e : x.elements) e.startUs += span, e.activeUs += span, e.endUs += span;
            s.durationUs += span;
            break;
    }
    Element e{start, start + c.delayUs, start + span, c.slot, nullptr};
    auto pos = std::upper_bound(x.elements.begin(), x.elements.end(), start,
                                [](int64_t v, const Element& el) { return v < el.startUs; });
    x.elements.insert(pos, std::move(e));
    s.durationUs = std::max(s.durationUs, start + span);
    x.lastStartUs = start;
}

void TweenManager::SequenceAddCallback(TweenKey seq, SequenceHandle::Place place, float at,
                                       std::function<void()> fn) {
    size_t si = DenseOf(seq);
    if (si == kNone || !fn || recs_[si].kind != Kind::Sequence || !Editable(recs_[si])) return;
    Rec& s = recs_[si];
    Extras& x = *s.extras;
    const int64_t start = place == SequenceHandle::Place::Insert ? ToUs(at) : s.durationUs;
    auto pos = std::upper_bound(x.elements.begin(), x.elements.end(), start,
                                [](int64_t v, const Element& el) { return v < el.startUs; });
    x.elements.insert(pos, Element{start, start, start, kNone, std::move(fn)});
    s.durationUs = std::max(s.durationUs, start);
    x.lastStartUs = start;
}

void TweenManager::SequenceAddInterval(TweenKey seq, float seconds, bool prepend) {
    size_t si = DenseOf(seq);
    if (si == kNone || recs_[si].kind != Kind::Sequence || !Editable(recs_[si])) return;
    Rec& s = recs_[si];
    Extras& x = *s.extras;
    const int64_t d = ToUs(seconds);
    if (prepend) {
        for (Element& e : x.elements) e.startUs += d, e.activeUs += d, e.endUs += d;
        x.lastStartUs += d;
    } else {
        x.lastStartUs = s.durationUs;
    }
    s.durationUs += d;
}

// ---- time ----

void TweenManager::Update(double dt) {
    if (updating_) return;
    updating_ = true;
    const int64_t dtUs = ToUs(dt);
    clockUs_ += dtUs;
    frameUs_ = dtUs;
    cursor_ = 0;
    // Delays that run out this frame: walked again, in their place.
    while (!alarms_.empty() && alarms_.front().atUs <= clockUs_) {
        std::pop_heap(alarms_.begin(), alarms_.end(), kSoonerLast);
        const Alarm a = alarms_.back();
        alarms_.pop_back();
        const size_t i = DenseOf({a.slot, a.generation});
        if (i == kNone || !(recs_[i].flags & kQueued) || naps_[a.slot].wakeUs != a.atUs) continue;
        recs_[i].flags &= ~kQueued;
        if (recs_[i].flags & kAsleep) Rouse(i);
    }
    // A sleeper whose target or owner died ends in its place, as a walked one would; only
    // looked for when something died.
    const uint64_t deathsBefore = deathsSeen_;
    deathsSeen_ = table_->Deaths();
    bool died = deathsSeen_ != deathsBefore;
    // Tweens created from here on are appended past n and start next frame.
    const size_t n = recs_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!awake_[i]) {
            if (!died) {
                uint64_t word;
                while (i + 9 <= n && (std::memcpy(&word, &awake_[i + 1], 8), word == 0)) i += 8;
                continue;
            }
            cursor_ = i;
            Object* target;
            if (live_[i] && (recs_[i].flags & kAsleep) && !Resolve(recs_[i], target)) End(i);
            continue;
        }
        cursor_ = i;
        Rec& r = recs_[i];
        if (!live_[i] || r.parent != kNone || (r.flags & kPaused)) continue;
        // A started value tween checks its target and owner as it applies.
        const bool checksItself =
            (r.flags & kCaptured) && r.kind != Kind::Call && r.kind != Kind::Sequence;
        Object* target;
        if (!checksItself && !Resolve(r, target)) {
            End(i);
            continue;
        }
        Goto(i, r.elapsedUs + dtUs, false);
        const Rec& after = recs_[i];
        if (awake_[i] && live_[i] && after.parent == kNone && after.elapsedUs < after.delayUs)
            Sleep(i);
        died = died || table_->Deaths() != deathsSeen_;
    }
    cursor_ = SIZE_MAX;
    updating_ = false;
    if (dead_ == 0) return;
    // Moving every record on each frame where one ended would cost as much as the frame.
    if (dead_ * 2 >= recs_.size())
        Compact();
    else
        DropDying();
}

TweenManager::Position TweenManager::Locate(const Rec& r, int64_t tau, bool force) const {
    Position p;
    const int64_t d = r.durationUs;
    const bool forever = r.loops < 0;
    const int64_t loops = forever ? 1 : r.loops;
    if (tau < d && !force) {
        p.t = double(tau) / double(d);  // the common case: inside the first loop
    } else if (d <= 0) {
        p.finished = true;
        p.loop = forever ? 0 : loops - 1;
        p.t = 1;
    } else if (!forever && tau >= d * loops) {
        p.finished = true;
        p.loop = loops - 1;
        p.t = 1;
    } else {
        p.loop = tau / d;
        p.t = double(tau % d) / double(d);
        if (force) {
            if (p.t == 0 && p.loop > 0) --p.loop;
            p.finished = true;
            p.t = 1;
        }
    }
    p.done = p.finished ? p.loop + 1 : p.loop;
    if (r.loopType == LoopType::Yoyo && (p.loop & 1)) p.t = 1 - p.t;
    return p;
}

// Out of the walk until its delay runs out; its elapsed time is brought up to date when it
// wakes or is looked at.
void TweenManager::Sleep(size_t i) {
    Rec& r = recs_[i];
    const int64_t wake = clockUs_ + (r.delayUs - r.elapsedUs);
    if (r.slot >= naps_.size()) naps_.resize(slots_.size());
    Nap& nap = naps_[r.slot];
    r.flags |= kAsleep;
    nap.syncUs = clockUs_;
    awake_[i] = 0;
    if ((r.flags & kQueued) && nap.wakeUs == wake) return;  // its alarm is still set
    nap.wakeUs = wake;
    r.flags |= kQueued;
    alarms_.push_back({wake, r.slot, slots_[r.slot].generation});
    std::push_heap(alarms_.begin(), alarms_.end(), kSoonerLast);
}

void TweenManager::Rouse(size_t i) {
    CatchUp(i);
    recs_[i].flags &= ~kAsleep;
    awake_[i] = 1;
}

// A sleeper's elapsed time as the walk would have left it: this frame's dt counts only once
// the walk has passed its place.
void TweenManager::CatchUp(size_t i) {
    Rec& r = recs_[i];
    const int64_t now = updating_ && i >= cursor_ ? clockUs_ - frameUs_ : clockUs_;
    Nap& nap = naps_[r.slot];
    r.elapsedUs += now - nap.syncUs;
    nap.syncUs = now;
}

int64_t TweenManager::EndTime(const Rec& r) const {
    if (r.loops >= 0) return r.delayUs + r.durationUs * r.loops;
    const int64_t tau = std::max<int64_t>(0, r.elapsedUs - r.delayUs);
    return r.delayUs + (r.durationUs > 0 ? (tau / r.durationUs + 1) * r.durationUs : 0);
}

// Moves tween i to local time `to` (delay included). Forward runs the callbacks on the way;
// backward (a sequence rewinding or playing a yoyo back) only sets values. False once the
// tween, or the sequence it is in, has ended.
bool TweenManager::Goto(size_t i, int64_t to, bool force) {
    if (recs_[i].kind == Kind::Sequence) return GotoSequence(i, to, force);
    Rec& r = recs_[i];
    const bool backward = to < r.elapsedUs;
    r.elapsedUs = to;
    r.flags |= kVisited;
    if (to < r.delayUs) {
        if (!backward || !(r.flags & kCaptured)) return true;
        r.loopsDone = 0;
        r.flags &= ~kComplete;
        return Apply(i, 0, 0.0);
    }
    if (!(r.flags & kCaptured) && !Capture(i)) return false;
    if (!backward && !(recs_[i].flags & kStartFired)) {
        recs_[i].flags |= kStartFired;
        if ((recs_[i].flags & kHasStart) && !Fire(i, TweenCallback::Start)) return false;
    }
    const Position p = Locate(recs_[i], recs_[i].elapsedUs - recs_[i].delayUs, force);
    if (!Apply(i, p.loop, p.t)) return false;
    if (backward) {
        recs_[i].loopsDone = int32_t(p.done);
        if (p.finished)
            recs_[i].flags |= kComplete;
        else
            recs_[i].flags &= ~kComplete;
        return true;
    }
    if ((recs_[i].flags & kHasUpdate) && !Fire(i, TweenCallback::Update)) return false;
    while (recs_[i].loopsDone < p.done) {
        ++recs_[i].loopsDone;
        if ((recs_[i].flags & kHasStep) && !Fire(i, TweenCallback::StepComplete)) return false;
    }
    return p.finished ? Finish(i) : true;
}

bool TweenManager::GotoSequence(size_t i, int64_t to, bool force) {
    Object* unused;
    if (!Resolve(recs_[i], unused)) {  // a nested sequence's owner
        Die(i);
        return false;
    }
    Rec& r = recs_[i];
    const bool backward = to < r.elapsedUs;
    r.elapsedUs = to;
    r.flags |= kVisited;
    if (to < r.delayUs) {
        if (!backward || !(r.flags & kCaptured)) return true;
        r.loopsDone = 0;
        r.flags &= ~kComplete;
        return Rewind(i);
    }
    r.flags |= kCaptured;
    if (!backward && !(r.flags & kStartFired)) {
        r.flags |= kStartFired;
        if ((r.flags & kHasStart) && !Fire(i, TweenCallback::Start)) return false;
    }
    const Position p = Locate(recs_[i], to - recs_[i].delayUs, force);
    auto head = [&](double t) {
        const Rec& q = recs_[i];
        // Linear in double: a float's precision would move callbacks by microseconds.
        const double e =
            q.ease == Ease::Linear
                ? t
                : std::clamp(double(EaseValue(q.ease, float(t), q.easeParam, q.easePeriod)), 0.0,
                             1.0);
        return int64_t(std::llround(double(q.durationUs) * e));
    };
    if (backward) {
        recs_[i].loopsDone = int32_t(p.done);
        if (p.finished)
            recs_[i].flags |= kComplete;
        else
            recs_[i].flags &= ~kComplete;
        if (!MovePlayhead(i, head(p.t))) return false;
        if (to == recs_[i].delayUs) recs_[i].extras->playheadUs = -1;  // back at the very start
        return true;
    }
    // Finish each loop passed: to its end, then back to the start (restart) or onwards
    // from where it ended (yoyo).
    while (recs_[i].loopsDone < p.loop) {
        const bool yoyo = recs_[i].loopType == LoopType::Yoyo;
        const bool odd = recs_[i].loopsDone & 1;
        if (!MovePlayhead(i, yoyo && odd ? 0 : recs_[i].durationUs)) return false;
        ++recs_[i].loopsDone;
        if ((recs_[i].flags & kHasStep) && !Fire(i, TweenCallback::StepComplete)) return false;
        if (!yoyo) {
            if (!Rewind(i)) return false;
        } else if (odd) {
            recs_[i].extras->playheadUs = -1;  // callbacks at 0 run again on the way forward
        }
    }
    if (!MovePlayhead(i, head(p.t))) return false;
    if ((recs_[i].flags & kHasUpdate) && !Fire(i, TweenCallback::Update)) return false;
    if (!p.finished) return true;
    recs_[i].loopsDone = int32_t(p.done);
    if ((recs_[i].flags & kHasStep) && !Fire(i, TweenCallback::StepComplete)) return false;
    return Finish(i);
}

// Moves a sequence's playhead. Forward, it stops at every element's start, activation and
// end on the way, so each tween starts from the values the ones before it left, and
// callbacks and completions run in timeline order.
bool TweenManager::MovePlayhead(size_t i, int64_t pos) {
    const int64_t cur = recs_[i].extras->playheadUs;
    if (pos == cur) return true;
    const std::vector<Element>& els = recs_[i].extras->elements;
    if (pos < cur) {
        for (size_t k = els.size(); k-- > 0;) {
            const Element& e = els[k];
            if (e.child == kNone) continue;
            const size_t c = Dense(e.child);
            if (!(recs_[c].flags & kCaptured)) continue;
            const int64_t local = std::clamp(pos - e.startUs, int64_t(0), e.endUs - e.startUs);
            if (local < recs_[c].elapsedUs && !Goto(c, local, false)) return false;
        }
        recs_[i].extras->playheadUs = pos;
        recs_[i].extras->handledAtHead = uint32_t(els.size());
        return true;
    }
    // A callback that completed its own sequence re-enters here: first finish the elements
    // at the playhead after it, so each runs once and in order.
    if (cur >= 0 && recs_[i].extras->handledAtHead < els.size() &&
        !RunElementsAt(i, cur, recs_[i].extras->handledAtHead))
        return false;
    int64_t cursor = cur;
    while (true) {
        int64_t stop = pos;
        for (const Element& e : els) {
            for (int64_t x : {e.startUs, e.activeUs, e.endUs})
                if (x > cursor && x < stop) stop = x;
        }
        recs_[i].extras->playheadUs = stop;
        if (!RunElementsAt(i, stop, 0)) return false;
        cursor = stop;
        if (stop == pos) return true;
    }
}

// Brings every element that has begun by `at` up to it, in timeline order, running the
// callbacks at exactly `at` from index `from` on.
bool TweenManager::RunElementsAt(size_t i, int64_t at, uint32_t from) {
    const std::vector<Element>& els = recs_[i].extras->elements;
    for (uint32_t k = 0; k < els.size(); ++k) {
        const Element& e = els[k];
        if (e.startUs > at) break;
        if (e.child == kNone) {
            if (e.startUs == at && k >= from) {
                recs_[i].extras->handledAtHead = k + 1;
                e.callback();
                if (!live_[i] || (recs_[i].flags & kComplete)) return false;
            }
            continue;
        }
        const size_t c = Dense(e.child);
        const int64_t local = std::min(at - e.startUs, e.endUs - e.startUs);
        const Rec& cr = recs_[c];
        if (local < cr.elapsedUs || (local == cr.elapsedUs && (cr.flags & kVisited))) continue;
        if (!Goto(c, local, false) || !live_[i]) return false;
    }
    recs_[i].extras->handledAtHead = uint32_t(els.size());
    return true;
}

// Back to the start values of everything played, ready for the next loop.
bool TweenManager::Rewind(size_t i) {
    if (recs_[i].extras->playheadUs > 0 && !MovePlayhead(i, 0)) return false;
    recs_[i].extras->playheadUs = -1;
    return true;
}

// ---- values ----

bool TweenManager::Capture(size_t i) {
    Rec& r = recs_[i];
    r.flags |= kCaptured;
    if (r.kind == Kind::Call) return true;
    Object* obj;
    if (!Resolve(r, obj)) {
        Die(i);
        return false;
    }
    float cur[4]{};
    if (!(r.flags & kFixedFrom)) {
        const tween_detail::Floats full = Read(r, obj);
        if (r.axis >= 0)
            cur[0] = full.v[r.axis];
        else
            std::copy(full.v, full.v + 4, cur);
    }
    const bool relative = r.flags & kRelative;
    switch (r.kind) {
        case Kind::Value:
            if (r.flags & kFixedFrom) break;
            if (r.flags & kFrom) {
                for (int c = 0; c < r.width; ++c) {
                    r.from[c] = relative ? cur[c] + r.to[c] : r.to[c];
                    r.to[c] = cur[c];
                }
                break;
            }
            for (int c = 0; c < r.width; ++c) {
                r.from[c] = cur[c];
                if (relative) r.to[c] += cur[c];
                if (r.flags & kFastRotation) r.to[c] = cur[c] + WrapDegrees(r.to[c] - cur[c]);
            }
            break;
        case Kind::Punch:
        case Kind::Shake:
        case Kind::Jump:
            std::copy(cur, cur + 4, r.from);
            if (r.kind == Kind::Shake) r.extras->seed = Random::Gen()();
            if (r.kind == Kind::Jump && relative)
                for (int c = 0; c < r.width; ++c) r.to[c] += cur[c];
            break;
        case Kind::Path: {
            std::copy(cur, cur + 4, r.from);
            Extras& x = *r.extras;
            const Vec3 start(cur[0], cur[1], cur[2]);
            if (relative)
                for (Vec3& p : x.points) p = p + start;
            x.points.insert(x.points.begin(), start);
            x.lengths = ArcLengths(x.points, x.pathType);
            break;
        }
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
    return true;
}

tween_detail::Floats TweenManager::Shape(const Rec& r, int64_t loop, float eased, float t) const {
    tween_detail::Floats out;
    switch (r.kind) {
        case Kind::Value: {
            const float steps =
                r.loopType == LoopType::Incremental ? float(loop) : 0.0f;  // whole loops done
            for (int c = 0; c < r.width; ++c) {
                const float change = r.to[c] - r.from[c];
                out.v[c] = r.from[c] + change * steps + change * eased;
            }
            break;
        }
        case Kind::Punch: {
            // Half-swings of a sine, each a step smaller; the ones back past the start scaled.
            const Extras& x = *r.extras;
            const float n = x.shape[0];
            const float swing = std::min(std::floor(eased * n), n);
            float f = (n - swing) / n * std::sin(Mathf::PI * n * eased);
            if (f < 0) f *= x.shape[1];
            for (int c = 0; c < r.width; ++c) out.v[c] = r.from[c] + r.to[c] * f;
            break;
        }
        case Kind::Shake: {
            // Offsets at n + 1 keys, zero at both ends, joined by straight lines.
            const Extras& x = *r.extras;
            const int n = int(x.shape[0]);
            const float randomness = x.shape[1];
            const bool fade = x.shape[2] != 0;
            const float base = Hash01(x.seed, 0, 7) * 360.0f;
            const float pos = std::clamp(eased, 0.0f, 1.0f) * float(n);
            const int k0 = std::min(int(pos), n);
            const float f = pos - float(k0);
            float a[4]{}, b[4]{};
            for (int side = 0; side < 2; ++side) {
                const int k = k0 + side;
                float* o = side ? b : a;
                if (k <= 0 || k >= n) continue;
                const float turn = (k & 1) ? 180.0f : 0.0f;
                const float deg = Mathf::PI / 180.0f;
                const float a1 = (base + turn + (Hash01(x.seed, k, 1) * 2 - 1) * randomness) * deg;
                const float a2 =
                    (base + 90 + turn + (Hash01(x.seed, k, 2) * 2 - 1) * randomness) * deg;
                const float amp = fade ? float(n - k) / float(n) : 1.0f;
                const float dir[3] = {std::cos(a1), std::sin(a1), std::cos(a2)};
                for (int c = 0; c < r.width && c < 3; ++c) o[c] = r.to[c] * dir[c] * amp;
            }
            for (int c = 0; c < r.width; ++c) out.v[c] = r.from[c] + a[c] + (b[c] - a[c]) * f;
            break;
        }
        case Kind::Jump: {
            const Extras& x = *r.extras;
            const float hops = x.shape[1];
            const float u = t * hops;
            const float frac = u - std::floor(u);
            const float lift = hops > 0 ? x.shape[0] * 4 * frac * (1 - frac) : 0.0f;
            for (int c = 0; c < r.width; ++c)
                out.v[c] = r.from[c] + (r.to[c] - r.from[c]) * eased + (c == 1 ? lift : 0.0f);
            break;
        }
        case Kind::Path: {
            const Extras& x = *r.extras;
            const std::vector<float>& len = x.lengths;
            const int per = x.pathType == PathType::Linear ? 1 : kCurveSamples;
            const size_t n = x.points.size() - 1;
            Vec3 p = x.points.back();
            if (len.back() > 0 && eased < 1) {
                const float s = std::max(eased, 0.0f) * len.back();
                const size_t j =
                    std::min(size_t(std::upper_bound(len.begin(), len.end(), s) - len.begin()) - 1,
                             len.size() - 2);
                const float seg = len[j + 1] - len[j];
                const float param = (float(j) + (seg > 0 ? (s - len[j]) / seg : 0.0f)) / float(per);
                const size_t k = std::min(size_t(param), n - 1);
                const float u = param - float(k);
                const auto at = [&](size_t q) { return x.points[std::min(q, n)]; };
                p = per == 1 ? Lerp(at(k), at(k + 1), u)
                             : CatmullRom(at(k ? k - 1 : 0), at(k), at(k + 1), at(k + 2), u);
            }
            const float v[3] = {p.x, p.y, p.z};
            for (int c = 0; c < r.width && c < 3; ++c) out.v[c] = v[c];
            break;
        }
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
    return out;
}

bool TweenManager::Apply(size_t i, int64_t loop, double t) {
    const Rec& r = recs_[i];
    Object* obj;
    if (!Resolve(r, obj)) {
        Die(i);
        return false;
    }
    if (r.kind == Kind::Call) return true;
    const float eased = EaseValue(r.ease, float(t), r.easeParam, r.easePeriod);
    tween_detail::Floats v;
    if (r.kind == Kind::Value && loop == 0) {
        for (int c = 0; c < 4; ++c) v.v[c] = r.from[c] + (r.to[c] - r.from[c]) * eased;
    } else {
        v = Shape(r, loop, eased, float(t));
    }
    if (r.axis >= 0) {
        tween_detail::Floats full = Read(r, obj);
        full.v[r.axis] = v.v[0];
        v = full;
    }
    if (r.access)
        r.access->set(obj, *r.access, v);
    else
        r.extras->closure->Set(v);
    return true;
}

// ---- endings ----

bool TweenManager::Fire(size_t i, TweenCallback which) {
    Extras* x = recs_[i].extras;
    std::function<void()>& slot = x->callbacks[size_t(which)];
    if (!slot) return live_[i];  // already running further up the stack
    // Moved out while it runs: the callback may replace itself.
    std::function<void()> fn = std::move(slot);
    fn();
    if (!x->callbacks[size_t(which)]) x->callbacks[size_t(which)] = std::move(fn);
    return live_[i];
}

bool TweenManager::Finish(size_t i) {
    recs_[i].flags |= kComplete;
    if (recs_[i].extras) ResumeWaiters(recs_[i]);
    if ((recs_[i].flags & kHasComplete) && !Fire(i, TweenCallback::Complete)) return false;
    if (recs_[i].parent != kNone) return true;  // the sequence plays on
    End(i);
    return false;
}

void TweenManager::ResumeWaiters(Rec& r) {
    auto waiters = std::move(r.extras->waiters);
    r.extras->waiters.clear();
    for (auto& [root, h] : waiters)
        if (RoutineState* state = root.Get()) detail::ScheduleReady(state, h);
}

void TweenManager::End(size_t i) {
    if (!live_[i]) return;
    live_[i] = 0;
    awake_[i] = 0;
    ++dead_;
    Rec& r = recs_[i];
    RemoveFromIndexes(r);
    // Nothing else names a plain tween's slot, so it is free at once; a sequence and its
    // children name each other's slots until compaction.
    if (r.parent == kNone && r.kind != Kind::Sequence)
        FreeSlot(r.slot);
    else
        ending_.push_back(r.slot);
    if (!r.extras) return;
    dying_.push_back(uint32_t(i));
    ResumeWaiters(r);
    for (const Element& e : recs_[i].extras->elements)
        if (e.child != kNone) End(Dense(e.child));
}

// A target or owner is gone: the whole tween, or the sequence it is in, ends quietly.
void TweenManager::Die(size_t i) {
    while (recs_[i].parent != kNone) i = Dense(recs_[i].parent);
    End(i);
}

void TweenManager::Kill(TweenKey key, bool complete) {
    const size_t i = DenseOf(key);
    if (i == kNone) return;
    if (live_[i] == (kLive | kPlain) && !complete) {
        // Making and killing thousands a frame: the record's lines are long out of the cache.
        live_[i] = 0;
        awake_[i] = 0;
        ++dead_;
        RemoveFromIndex(ByTarget, slots_[key.index].targetKey, key.index);
        FreeSlot(key.index);
        return;
    }
    if (recs_[i].parent != kNone || (recs_[i].flags & kComplete)) return;
    if (recs_[i].flags & kAsleep) CatchUp(i);
    if (complete && Alive(i)) Goto(i, EndTime(recs_[i]), true);
    if (live_[i]) End(i);
}

int TweenManager::KillMatching(Match match, const TweenId& id, ObjectId object, bool complete) {
    std::vector<TweenKey> keys;
    switch (match) {
        case Match::Id:
            keys = Running(kNone, kNone, HashId(id));
            std::erase_if(keys, [&](TweenKey k) { return recs_[DenseOf(k)].extras->id != id; });
            break;
        case Match::Target:
            // An object slot's list may still hold a tween of the slot's earlier object.
            if (object.Valid()) keys = Running(object.index, kNone, kNone);
            std::erase_if(keys, [&](TweenKey k) { return recs_[DenseOf(k)].target != object; });
            break;
        case Match::Owner:
            // A tween owned by its target is on the target list only.
            if (object.Valid()) keys = Running(object.index, object.index, kNone);
            std::erase_if(keys, [&](TweenKey k) { return recs_[DenseOf(k)].owner != object; });
            break;
        case Match::All:
            for (size_t i = 0; i < recs_.size(); ++i)
                if (const Rec& r = recs_[i];
                    live_[i] && r.parent == kNone && !(r.flags & kComplete))
                    keys.push_back({r.slot, slots_[r.slot].generation});
            break;
    }
    // Completing one may run callbacks that kill or create others.
    int count = 0;
    for (TweenKey k : keys) {
        const size_t i = DenseOf(k);
        if (i == kNone || (recs_[i].flags & kComplete)) continue;
        Kill(k, complete);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const TweenId& id) const {
    for (TweenKey k : Running(kNone, kNone, HashId(id))) {
        const size_t i = DenseOf(k);
        if (recs_[i].extras->id == id && Alive(i)) return true;
    }
    return false;
}

std::vector<TweenKey> TweenManager::Running(uint32_t targetKey, uint32_t ownerKey,
                                            uint32_t idKey) const {
    std::vector<std::pair<uint32_t, uint32_t>> found;  // dense place, slot
    const uint32_t keys[3] = {targetKey, ownerKey, idKey};
    for (IndexKind kind : {ByTarget, ByOwner, ById}) {
        const uint32_t key = keys[kind];
        if (key == kNone) continue;
        uint32_t slot = kNone;
        if (kind == ById) {
            auto it = idHeads_.find(key);
            if (it != idHeads_.end()) slot = it->second;
        } else if (key < objectHeads_[kind].size()) {
            slot = objectHeads_[kind][key];
        }
        for (; slot != kNone; slot = kind == ByTarget
                                         ? slots_[slot].byTarget.next
                                         : sideLinks_[size_t(slot) * 2 + (kind == ById)].next) {
            const Rec& r = recs_[slots_[slot].dense];
            if (live_[slots_[slot].dense] && r.parent == kNone && !(r.flags & kComplete))
                found.emplace_back(slots_[slot].dense, slot);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<TweenKey> out;
    for (auto [dense, s] : found) out.push_back({s, slots_[s].generation});
    return out;
}

uint32_t* TweenManager::Head(IndexKind kind, uint32_t key, bool make) {
    if (kind == ById) {
        if (make) return &idHeads_.try_emplace(key, kNone).first->second;
        auto it = idHeads_.find(key);
        return it == idHeads_.end() ? nullptr : &it->second;
    }
    auto& heads = objectHeads_[kind];
    if (key >= heads.size()) {
        if (!make) return nullptr;
        heads.resize(size_t(key) + 1, kNone);
    }
    return &heads[key];
}

// Every slot's when made; the lists' other members are then in range too.
TweenManager::Link* TweenManager::LinkOf(IndexKind kind, uint32_t slot, bool make) {
    if (kind == ByTarget) return &slots_[slot].byTarget;
    const size_t at = size_t(slot) * 2 + (kind == ById);
    if (at >= sideLinks_.size()) {
        if (!make) return nullptr;
        sideLinks_.resize(slots_.size() * 2);
    }
    return &sideLinks_[at];
}

void TweenManager::AddToIndex(IndexKind kind, uint32_t key, uint32_t slot) {
    Link& link = *LinkOf(kind, slot, true);
    uint32_t* head = Head(kind, key, true);
    link = {kNone, *head};
    if (*head != kNone) LinkOf(kind, *head, false)->prev = slot;
    *head = slot;
}

void TweenManager::RemoveFromIndex(IndexKind kind, uint32_t key, uint32_t slot) {
    Link* link = LinkOf(kind, slot, false);
    if (!link || link->prev == kUnlinked) return;
    if (link->next != kNone) LinkOf(kind, link->next, false)->prev = link->prev;
    if (link->prev != kNone) {
        LinkOf(kind, link->prev, false)->next = link->next;
    } else if (uint32_t* head = Head(kind, key, false)) {
        *head = link->next;
        if (kind == ById && link->next == kNone) idHeads_.erase(key);
    }
    *link = {};
}

void TweenManager::RemoveFromIndexes(const Rec& r) {
    if (r.target.Valid()) RemoveFromIndex(ByTarget, r.target.index, r.slot);
    if (r.owner.Valid()) RemoveFromIndex(ByOwner, r.owner.index, r.slot);
    if (r.flags & kHasId) RemoveFromIndex(ById, r.idHash, r.slot);
}

size_t TweenManager::Count() const {
    size_t n = 0;
    for (size_t i = 0; i < recs_.size(); ++i)
        if (live_[i] && recs_[i].parent == kNone && !(recs_[i].flags & kComplete)) ++n;
    return n;
}

void TweenManager::FreeSlot(uint32_t slot) {
    slots_[slot].generation = 0;
    slots_[slot].dense = kNone;
    free_.push_back(slot);
}

// The callbacks and closures of the tweens that ended go now; their records stay until the
// next compaction, their handles already reading as ended.
void TweenManager::DropDying() {
    std::vector<std::unique_ptr<Extras>> dropped;  // freed last: their closures run destructors
    for (uint32_t i : std::exchange(dying_, {}))
        dropped.emplace_back(std::exchange(recs_[i].extras, nullptr));
}

// Reads only the live records: the ended ones hold nothing left to free.
void TweenManager::Compact() {
    DropDying();
    size_t w = 0;
    for (size_t k = 0; k < recs_.size(); ++k) {
        if (!live_[k]) continue;
        if (w != k) recs_[w] = recs_[k], awake_[w] = awake_[k], live_[w] = live_[k];
        slots_[recs_[w].slot].dense = uint32_t(w);
        ++w;
    }
    for (uint32_t slot : std::exchange(ending_, {})) FreeSlot(slot);
    recs_.resize(w);
    awake_.resize(w);
    live_.resize(w);
    dead_ = 0;
}

void TweenManager::Clear() {
    std::vector<std::unique_ptr<Extras>> dropped;  // freed last: their closures run destructors
    for (Rec& r : recs_)
        if (r.extras) dropped.emplace_back(r.extras);
    recs_.clear();
    dying_.clear();
    ending_.clear();
    awake_.clear();
    live_.clear();
    alarms_.clear();
    for (auto& heads : objectHeads_) heads.clear();
    idHeads_.clear();
    sideLinks_.clear();
    for (size_t s = 0; s < slots_.size(); ++s) {
        if (slots_[s].dense == kNone) continue;
        slots_[s] = Slot{};
        free_.push_back(uint32_t(s));
    }
    dead_ = 0;
}

// ---- handles ----

SequenceHandle SequenceHandle::Add(Place place, float at, TweenHandle tween) const {
    if (auto* m = tween_detail::Manager()) m->SequenceAdd(key_, place, at, tween.key());
    return *this;
}

SequenceHandle SequenceHandle::AddCallback(Place place, float at, std::function<void()> fn) const {
    if (auto* m = tween_detail::Manager()) m->SequenceAddCallback(key_, place, at, std::move(fn));
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (auto* m = tween_detail::Manager()) m->SequenceAddInterval(key_, seconds, false);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    if (auto* m = tween_detail::Manager()) m->SequenceAddInterval(key_, seconds, true);
    return *this;
}

float Tween::PathLength(Vec3 start, std::vector<Vec3> points, PathType type) {
    points.insert(points.begin(), start);
    return ArcLengths(points, type).back();
}

}  // namespace engine
