#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/HeldOutput.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : tweens_(std::make_unique<TweenManager>()), scheduler_(std::make_unique<Scheduler>()) {
    current_ = this;
    Clock::Reset(options.epochUtcMs != 0 ? options.epochUtcMs : Clock::RealUtcMs());
    Random::Seed(options.seed);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_->loaded_ = true;
    activeOwned_ = std::make_unique<Scene>("Untitled");
    activeOwned_->loaded_ = true;
    active_ = activeOwned_.get();
    globalOwner_ = std::make_unique<Behaviour>();
}

Engine::~Engine() {
    // Objects get their disable and destroy hooks, as when the app quits.
    for (Scene* s : {active_, persistent_.get()})
        for (GameObject* root : s->GetRootGameObjects()) Destroy(root);
    for (auto& load : loads_)
        if (load.scene) DestroyScene(*load.scene);
    FlushDestroyed();
    globalRoutines_.StopAll();
    globalOwner_.reset();
    // Adopted sources end here, after the last hook that might still start a transfer.
    ioSources_.clear();
    auto ownedIo = std::move(ownedIo_);
    ownedIo.clear();
    loads_.clear();
    retiring_.clear();
    activeOwned_.reset();
    persistent_.reset();
    tweens_->Clear();
    scheduler_->Clear();
    current_ = nullptr;
}

void Engine::Step(double dt) {
    if (!(dt >= 0)) dt = 0;
    Clock::Advance(int64_t(std::llround(dt * 1e6)));
    ++frame_;
    deltaTime_ = dt;

    ProcessSceneLoads();
    RunSystems(Phase::Input, dt);
    RunSystems(Phase::Network, dt);
    RunUpdates();
    scheduler_->RunDue(frame_);
    tweens_->Update(dt);
    RunSystems(Phase::Tweens, dt);
    RunLateUpdates();
    scheduler_->RunEndOfFrame(frame_);
    FlushDestroyed();
}

namespace {

constexpr int kIoWaitMs = 5;
constexpr auto kIoWaitCap = std::chrono::seconds(60);

// Real time one RunFor or RunUntil call spends waiting for I/O, capped.
class IoWaitBudget {
  public:
    void Step(Engine& engine, double dt) {
        if (spent_) {
            engine.Step(dt);
            return;
        }
        if (!engine.StepIo(dt)) return;
        const auto now = std::chrono::steady_clock::now();
        if (!start_) {
            start_ = now;
        } else if (now - *start_ > kIoWaitCap) {
            spent_ = true;
            Log::Warning("I/O still outstanding after 60 s of real time; stepping game time on");
        }
    }

  private:
    std::optional<std::chrono::steady_clock::time_point> start_;
    bool spent_ = false;
};

}  // namespace

bool Engine::StepIo(double dt) {
    if (!(dt >= 0)) dt = 0;
    size_t busy = 0;
    IoSource* first = nullptr;
    for (IoSource* s : ioSources_) {
        if (!s->Busy()) continue;
        if (!first) first = s;
        ++busy;
    }
    if (busy == 0 || scheduler_->NextDueUs() <= Clock::NowUs() + int64_t(std::llround(dt * 1e6))) {
        Step(dt);
        return false;
    }
    if (busy == 1) {
        first->Wait(kIoWaitMs);
    } else {
        // One source can't wait on another's sockets: give each a short slice.
        for (IoSource* s : ioSources_)
            if (s->Busy()) s->Wait(1);
    }
    Step(0);
    return true;
}

bool Engine::StepSettled(double dt) {
    // The clock is read only once something is outstanding: most frames wait for nothing.
    std::optional<std::chrono::steady_clock::time_point> start;
    bool waited = false;
    for (;;) {
        size_t outstanding = 0;
        for (IoSource* s : ioSources_) outstanding += s->Settle(0);
        if (outstanding == 0) break;
        const auto now = std::chrono::steady_clock::now();
        if (!start) start = now;
        // Held lines do not wait out a slow peer.
        if (now - *start > kHeldOutputPeriod) FlushHeldOutput();
        if (now - *start > kIoWaitCap) {
            Log::Warning("I/O still outstanding after 60 s of real time; stepping game time on");
            Step(dt);
            return true;
        }
        waited = true;
        // One source can't wait on another's sockets: with several, each gets a short slice.
        for (IoSource* s : ioSources_) s->Settle(outstanding == 1 ? kIoWaitMs : 1);
    }
    bool pending = waited;
    for (IoSource* s : ioSources_) pending = pending || s->Busy();
    Step(pending ? 0 : dt);
    return pending;
}

void Engine::RunFor(double seconds, double dt) {
    if (dt <= 0) dt = 1.0 / 60;
    const int64_t endUs = Clock::NowUs() + int64_t(std::llround(seconds * 1e6));
    IoWaitBudget budget;
    do {
        budget.Step(*this, dt);
    } while (Clock::NowUs() < endUs);
}

bool Engine::RunUntil(const std::function<bool()>& done, double limitSeconds, double dt) {
    if (dt <= 0) dt = 1.0 / 60;
    const int64_t endUs = Clock::NowUs() + int64_t(std::llround(limitSeconds * 1e6));
    IoWaitBudget budget;
    while (!done()) {
        if (Clock::NowUs() >= endUs) return false;
        budget.Step(*this, dt);
    }
    return true;
}

Engine::SystemId Engine::AddSystem(Phase phase, std::function<void(double)> fn) {
    systems_[size_t(phase)].push_back(
        std::make_unique<System>(System{++nextSystem_, std::move(fn)}));
    return nextSystem_;
}

void Engine::RemoveSystem(SystemId id) {
    if (systemsRunning_ == 0) {
        for (auto& list : systems_)
            std::erase_if(list, [id](const auto& s) { return s->id == id; });
        return;
    }
    // While systems run, the removed one may be the one running: it goes after the pass.
    for (auto& list : systems_)
        for (auto& s : list)
            if (s->id == id) s->removed = systemsRemoved_ = true;
}

void Engine::AddIoSource(IoSource* source) {
    if (source && std::find(ioSources_.begin(), ioSources_.end(), source) == ioSources_.end())
        ioSources_.push_back(source);
}

void Engine::RemoveIoSource(IoSource* source) {
    std::erase(ioSources_, source);
}

void Engine::AdoptIoSource(std::unique_ptr<IoSource> source) {
    AddIoSource(source.get());
    ownedIo_.push_back(std::move(source));
}

void Engine::RunSystems(Phase phase, double dt) {
    ++systemsRunning_;
    // A system added meanwhile is appended and runs in this pass too.
    auto& list = systems_[size_t(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        System& s = *list[i];
        if (!s.removed && s.fn) s.fn(dt);
    }
    if (--systemsRunning_ == 0 && systemsRemoved_) {
        for (auto& each : systems_) std::erase_if(each, [](const auto& s) { return s->removed; });
        systemsRemoved_ = false;
    }
}

RoutineHandle Engine::StartGlobalRoutine(Routine routine) {
    return globalRoutines_.Start(std::move(routine));
}

void Engine::InvokeGlobal(const std::string& name, double delay, std::function<void()> fn) {
    globalOwner_->Invoke(name, delay, std::move(fn));
}

void Engine::CancelInvokeGlobal(const std::string& name) {
    globalOwner_->CancelInvoke(name);
}

bool Engine::IsInvokingGlobal(const std::string& name) const {
    return globalOwner_->IsInvoking(name);
}

void Engine::SetApplicationFocus(bool focus) {
    std::vector<Ref<Behaviour>> live;
    for (Behaviour* b : live_.items)
        if (b) live.emplace_back(b);
    for (auto& ref : live)
        if (Behaviour* b = ref.get()) b->CallApplicationFocus(focus);
}

// ---- updates ----

void Engine::BehaviourList::Add(Behaviour* b) {
    if (b->*index >= 0) return;
    b->*index = int32_t(items.size());
    items.push_back(b);
}

void Engine::BehaviourList::Remove(Behaviour* b) {
    if (b->*index < 0) return;
    items[size_t(b->*index)] = nullptr;
    b->*index = -1;
    ++holes;
}

void Engine::BehaviourList::CloseHoles() {
    // The passes step over holes: closing them renumbers every behaviour after the first, so
    // it waits until a quarter of the list is holes.
    if (holes == 0 || holes * 4 < items.size()) return;
    std::erase(items, nullptr);
    for (size_t i = 0; i < items.size(); ++i) items[i]->*index = int32_t(i);
    holes = 0;
}

void Engine::AddToUpdates(Behaviour* b) {
    live_.Add(b);
    if (b->hasUpdate_ || !b->started()) updates_.Add(b);
    if (b->hasLateUpdate_) lateUpdates_.Add(b);
}

void Engine::RemoveFromUpdates(Behaviour* b) {
    live_.Remove(b);
    updates_.Remove(b);
    lateUpdates_.Remove(b);
}

size_t Engine::UpdatePassCount() const {
    return updates_.items.size() -
           size_t(std::count(updates_.items.begin(), updates_.items.end(), nullptr));
}

size_t Engine::LateUpdatePassCount() const {
    return lateUpdates_.items.size() -
           size_t(std::count(lateUpdates_.items.begin(), lateUpdates_.items.end(), nullptr));
}

void Engine::RunUpdates() {
    // Behaviours enabled during this pass start next frame.
    auto& items = updates_.items;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = items[i];
        if (!b) continue;
        if (!b->started()) {
            b->CallStart();
            if (items[i] != b) continue;
            // Started, it stays on the pass only for an Update of its own.
            if (!b->hasUpdate_) {
                updates_.Remove(b);
                continue;
            }
        }
        b->CallUpdate();
    }
}

void Engine::RunLateUpdates() {
    auto& items = lateUpdates_.items;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = items[i];
        if (b && b->started()) b->CallLateUpdate();
    }
}

// ---- destruction ----

void Engine::QueueDestroy(Object* obj) {
    pendingDestroy_.push_back(obj);
}

namespace {
void CollectAll(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (int i = 0; i < g->childCount(); ++i) CollectAll(g->GetChild(i), out);
}

// Each pass below walks every doomed object, and thousands of them lie all over the heap:
// asking for an object's memory a few entries before it is reached lets those cache misses
// overlap instead of each waiting for the last. Only a hint; nothing is read through it.
constexpr size_t kAhead = 8;
void Prefetch(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
    __builtin_prefetch(c + bytes - 1);
}

// Objects at(i + 2 * kAhead), their component lists at(i + kAhead) and the components of
// at(i + kAhead / 2), for a pass that reaches each object's components.
template <class At>
void PrefetchDoomed(size_t i, size_t n, At at) {
    if (i + 2 * kAhead < n)
        if (GameObject* g = at(i + 2 * kAhead)) Prefetch(g, sizeof(GameObject));
    if (i + kAhead < n)
        if (GameObject* g = at(i + kAhead); g && !g->components().empty())
            Prefetch(g->components().data(), g->components().size() * sizeof(void*));
    if (i + kAhead / 2 < n)
        if (GameObject* g = at(i + kAhead / 2))
            for (auto& c : g->components()) Prefetch(c.get(), sizeof(Behaviour));
}
}  // namespace

void Engine::FlushDestroyed() {
    std::vector<Object*> list;
    // Hooks may destroy more; each round handles what the last one queued.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        list.swap(pendingDestroy_);
        // What each root is, cast once: an object (with its subtree) or a component.
        struct Doomed {
            Object* object;
            GameObject* go;
        };
        std::vector<Doomed> roots;
        roots.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            // Its type first, then where its parent is noted.
            if (i + 2 * kAhead < list.size()) __builtin_prefetch(list[i + 2 * kAhead]);
            if (i + kAhead < list.size())
                if (GameObject* g = detail::AsGameObject(list[i + kAhead]))
                    __builtin_prefetch(&g->parent_);
            Object* o = list[i];
            bool covered = false;
            auto* g = detail::AsGameObject(o);
            if (g) {
                for (GameObject* p = g->parent_; p && !covered; p = p->parent_) covered = p->dying_;
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                covered = c->gameObject() && c->gameObject()->dying_;
            }
            if (!covered) roots.push_back({o, g});
        }
        std::vector<GameObject*> all;
        const auto runHooks = [&all](Object* o, GameObject* g) {
            if (g) {
                all.clear();
                CollectAll(g, all);
                for (GameObject* x : all)
                    for (auto& c : x->components_)
                        if (auto* b = detail::ComponentCast<Behaviour>::From(c.get()))
                            b->FinalHooks();
            } else if (auto* b = dynamic_cast<Behaviour*>(o)) {
                b->FinalHooks();
            }
        };
        const auto rootAt = [&roots](size_t i) { return roots[i].go; };
        for (size_t i = 0; i < roots.size(); ++i) {
            PrefetchDoomed(i, roots.size(), rootAt);
            runHooks(roots[i].object, roots[i].go);
        }
        // Each list of siblings is swept once for all its dying members, so destroying many
        // objects under one parent (or at a scene's root) stays linear.
        std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
        std::vector<GameObject*> freed;
        freed.reserve(roots.size());
        for (size_t i = 0; i < roots.size(); ++i) {
            if (i + kAhead < roots.size())
                if (GameObject* g = roots[i + kAhead].go) {
                    __builtin_prefetch(&g->parent_);
                    __builtin_prefetch(&g->scene_);
                }
            const Doomed& d = roots[i];
            if (GameObject* g = d.go) {
                if (g->detaching_) continue;
                g->detaching_ = true;
                auto& siblings = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
                if (lists.empty() || lists.back() != &siblings) lists.push_back(&siblings);
                freed.push_back(g);
            } else if (auto* c = dynamic_cast<Component*>(d.object)) {
                auto& comps = c->gameObject()->components_;
                std::erase_if(comps, [&](const auto& p) { return p.get() == c; });
            }
        }
        // A hook may make something under an object freed below and destroy it: freed with
        // that object, it would never see its own round. It has its hooks now instead.
        const auto insideFreed = [](Object* o) {
            GameObject* g = detail::AsGameObject(o);
            if (!g)
                if (auto* c = dynamic_cast<Component*>(o)) g = c->gameObject();
            for (; g; g = g->parent_)
                if (g->detaching_) return true;
            return false;
        };
        for (int pass = 0;
             pass < 16 && std::any_of(pendingDestroy_.begin(), pendingDestroy_.end(), insideFreed);
             ++pass) {
            std::vector<Object*> inside;
            std::erase_if(pendingDestroy_, [&](Object* o) {
                if (!insideFreed(o)) return false;
                inside.push_back(o);
                return true;
            });
            for (Object* o : inside) runHooks(o, detail::AsGameObject(o));
        }
        // A few leave their lists one by one, found from the end where new objects stand;
        // only many are worth a sweep of every list.
        if (freed.size() > 16) {
            std::sort(lists.begin(), lists.end());
            lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        } else {
            lists.clear();
            for (GameObject* g : freed) {
                auto& siblings = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
                auto it = std::find_if(siblings.rbegin(), siblings.rend(),
                                       [g](const auto& owned) { return owned.get() == g; });
                if (it == siblings.rend()) continue;
                g->parent_ = nullptr;
                (void)it->release();
                siblings.erase(std::next(it).base());
            }
        }
        for (auto* siblings : lists) {
            const size_t n = siblings->size();
            for (size_t i = 0; i < n; ++i) {
                if (i + kAhead < n) __builtin_prefetch(&(*siblings)[i + kAhead]->parent_);
                auto& owned = (*siblings)[i];
                if (owned->detaching_) {
                    owned->parent_ = nullptr;
                    (void)owned.release();  // freed below, in the order they were destroyed
                }
            }
            std::erase(*siblings, nullptr);
        }
        const auto freedAt = [&freed](size_t i) { return freed[i]; };
        for (size_t i = 0; i < freed.size(); ++i) {
            PrefetchDoomed(i, freed.size(), freedAt);
            delete freed[i];
        }
        list.clear();
        // What this round queued, if anything, is the next round's; else the room is kept for
        // the next frame.
        if (pendingDestroy_.empty()) pendingDestroy_.swap(list);
    }
    for (BehaviourList* bl : {&live_, &updates_, &lateUpdates_}) bl->CloseHoles();
    retiring_.clear();
}

// ---- scenes ----

std::vector<Scene*> Engine::loadedScenes() const {
    return {active_, persistent_.get()};
}

void Engine::RequestSceneLoad(std::shared_ptr<AsyncOperation> op) {
    loads_.push_back({std::move(op), nullptr});
}

void Engine::CancelSceneLoad(const std::shared_ptr<AsyncOperation>& op) {
    for (auto it = loads_.begin(); it != loads_.end(); ++it) {
        if (it->op != op) continue;
        auto load = std::move(*it);
        loads_.erase(it);
        if (load.scene) {
            DestroyScene(*load.scene);
            retiring_.push_back(std::move(load.scene));
        }
        op->isDone = true;
        return;
    }
}

void Engine::ProcessSceneLoads() {
    // Loads asked for while these run (by a builder, Awake or sceneLoaded) wait for the next
    // frame; a builder may add to the queue, so nothing holds a reference into it across one.
    for (size_t budget = loads_.size(); budget > 0 && !loads_.empty(); --budget) {
        const std::shared_ptr<AsyncOperation> op = loads_.front().op;
        if (!loads_.front().scene) {
            auto it = builders_.find(op->sceneName);
            if (it == builders_.end()) {
                Log::Error("no scene named " + op->sceneName);
                loads_.erase(loads_.begin());
                op->isDone = true;
                op->completed();
                continue;
            }
            auto scene = std::make_unique<Scene>(op->sceneName);
            Scene* previous = building_;
            building_ = scene.get();
            auto builder = it->second;
            builder(*scene);
            building_ = previous;
            loads_.front().scene = std::move(scene);
            op->progress = 0.9f;
        }
        if (!op->allowSceneActivation) return;  // later loads wait behind this one
        auto scene = std::move(loads_.front().scene);
        loads_.erase(loads_.begin());
        ActivateScene(std::move(scene), op);
    }
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene,
                           const std::shared_ptr<AsyncOperation>& op) {
    if (activeOwned_) {
        DestroyScene(*activeOwned_);
        retiring_.push_back(std::move(activeOwned_));
    }
    activeOwned_ = std::move(scene);
    active_ = activeOwned_.get();
    active_->loaded_ = true;
    for (GameObject* root : active_->GetRootGameObjects())
        if (root->IsAlive()) root->Refresh();
    op->progress = 1;
    op->isDone = true;
    sceneLoaded_(active_);
    op->completed();
}

void Engine::DestroyScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) Destroy(root);
}

// ---- scene manager ----

void SceneManager::Register(const std::string& name, Builder builder) {
    Engine::Get().sceneBuilders()[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) {
    return Engine::Get().sceneBuilders().count(name) > 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name) {
    return LoadSceneAsync(name, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             bool allowSceneActivation) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->allowSceneActivation = allowSceneActivation;
    Engine::Get().RequestSceneLoad(op);
    return op;
}

void SceneManager::CancelLoad(const std::shared_ptr<AsyncOperation>& op) {
    if (op) Engine::Get().CancelSceneLoad(op);
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Get().activeScene();
}

Scene* SceneManager::TargetScene() {
    Engine& e = Engine::Get();
    return e.buildingScene() ? e.buildingScene() : e.activeScene();
}

Event<Scene*>& SceneManager::sceneLoaded() {
    return Engine::Get().sceneLoaded();
}

}  // namespace engine
