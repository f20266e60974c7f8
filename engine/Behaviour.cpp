/*
 * Drives a component's lifecycle hooks from its current state and owns the timed work tied to it.
 * RefreshState compares whether the behaviour should be live with whether it is, then updates the
 * engine's list and calls the matching hook. FinalHooks closes the cycle once, and named invokes
 * are kept here as records that are also handed to the scheduler.
 */
#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

Behaviour::~Behaviour() {
    if (!destroyedHooksRun_) StopTimed();  // else it stopped all when its hooks ran
    if (liveIndex_ >= 0 && Engine::Exists()) Engine::Get().RemoveFromUpdates(this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (IsAlive()) RefreshState();
}

void Behaviour::RefreshState() {
    GameObject* go = gameObject();
    bool active =
        IsAlive() && go && go->activeInHierarchy() && go->scene() && go->scene()->isLoaded();
    // Clearing enabled_ alone does not come through here: a disabled behaviour on an active object
    // keeps its routines and invokes.
    if (!active && (awoken_ || live_)) StopTimed();
    if (active && !awoken_) {
        // Set before the hook, so a RefreshState caused by Awake itself cannot run Awake twice.
        awoken_ = true;
        Awake();
        // Awake may have destroyed or deactivated the object; enabled_ is likewise read only after
        // it.
        active = IsAlive() && go->activeInHierarchy();
    }
    bool want = active && enabled_;
    if (want && !live_) {
        live_ = true;
        Engine::Get().AddToUpdates(this);
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        Engine::Get().RemoveFromUpdates(this);
        OnDisable();
    }
}

void Behaviour::CallStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Behaviour::StopTimed() {
    routines_.StopAll();
    CancelInvoke();
}

void Behaviour::OnDestroyNow() {
    StopTimed();
    if (liveIndex_ >= 0) Engine::Get().RemoveFromUpdates(this);
}

void Behaviour::FinalHooks() {
    if (destroyedHooksRun_) return;
    destroyedHooksRun_ = true;
    if (live_) {
        live_ = false;
        OnDisable();
    }
    // A behaviour that never woke gets no OnDestroy.
    if (awoken_) OnDestroy();
    StopTimed();  // anything the hooks started ends here
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsAlive() || (gameObject() && !gameObject()->activeInHierarchy())) {
        Log::Warning("routine not started: its object is inactive or destroyed");
        return {};
    }
    return routines_.Start(std::move(routine));
}

void Behaviour::Invoke(const std::string& name, double delay, std::function<void()> fn) {
    InvokeRepeating(name, delay, -1, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, double delay, double interval,
                                std::function<void()> fn) {
    if (!IsAlive()) return;
    // One record per name: a second invoke under the same name replaces the first.
    CancelInvoke(name);
    auto record = std::make_shared<InvokeRecord>();
    record->owner = this;
    record->name = name;
    record->fn = std::move(fn);
    // Every negative interval becomes -1, the value Invoke passes for a single call; 0 is kept as
    // 0.
    record->interval = interval < 0 ? -1 : interval;
    invokes_[name] = record;
    int64_t dueUs = Clock::NowUs() + Clock::DelayUs(delay);
    Engine::Get().scheduler().AddInvoke(dueUs, record);
}

void Behaviour::Unqueue(InvokeRecord& record) {
    // Marked even when it is not queued, so a holder of the record can still see the cancellation.
    record.cancelled = true;
    if (record.timedIndex >= 0 && Engine::Exists()) Engine::Get().scheduler().RemoveInvoke(record);
}

void Behaviour::CancelInvoke(const std::string& name) {
    if (auto it = invokes_.find(name); it != invokes_.end()) {
        Unqueue(*it->second);
        invokes_.erase(it);
    }
}

void Behaviour::CancelInvoke() {
    for (auto& [name, record] : invokes_) Unqueue(*record);
    invokes_.clear();
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return invokes_.count(name) > 0;
}
bool Behaviour::IsInvoking() const {
    return !invokes_.empty();
}

}  // namespace engine
