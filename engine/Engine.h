#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

class Scheduler;
class TweenManager;

struct EngineOptions {
    uint64_t seed = 0;
    int64_t epochUtcMs = 0;  // wall clock at time zero; 0 = the real time now
};

// Frame phases that outside systems (input, network, tweens) hook into.
enum class Phase { Input, Network, Tweens };
inline constexpr size_t kPhaseCount = size_t(Phase::Tweens) + 1;  // Tweens stays the last

// Real I/O that a loop running ahead of real time waits on (HTTP transfers, sockets).
class IoSource {
  public:
    virtual ~IoSource() = default;
    // True while an operation is outstanding whose result a later step delivers.
    virtual bool Busy() const = 0;
    // Blocks up to maxMs, returning early on activity.
    virtual void Wait(int maxMs) = 0;
    // Takes in what has arrived, waiting up to maxMs for more, and delivers nothing; true
    // while an operation is still on its way (results waiting for delivery do not count).
    virtual bool Settle(int maxMs) = 0;
};

// Runs the frame loop on the one main thread. Step(dt) runs, in order: pending scene loads,
// input, network pump, Start and Update, routines and delayed calls due, tweens, LateUpdate,
// end-of-frame routines, deferred destruction.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get() { return *current_; }
    static bool Exists() { return current_ != nullptr; }

    void Step(double dt);
    // One frame of a loop that runs ahead of real time (tests, --fast): while I/O is
    // outstanding and no timed wait or delayed call is due within dt, waits a few ms for
    // the I/O and steps without advancing game time. True when it waited.
    bool StepIo(double dt);
    // One frame of a run that must replay the same way (--fast): waits until every
    // operation on its way has its result, then delivers them in one step that advances no
    // game time. So what a frame sees never depends on how fast the peers answered.
    // True when it waited or delivered; after 60 s of real waiting it steps on regardless.
    bool StepSettled(double dt);
    // RunFor and RunUntil step with StepIo, so game time stands still while a reply is on
    // its way; after 60 s of real waiting in one call they step on regardless.
    void RunFor(double seconds, double dt = 1.0 / 60);
    // Steps until done() holds; false when the virtual limit passes first.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds, double dt = 1.0 / 60);

    uint64_t frameCount() const { return frame_; }
    double deltaTime() const { return deltaTime_; }

    using SystemId = uint64_t;
    SystemId AddSystem(Phase phase, std::function<void(double dt)> fn);
    void RemoveSystem(SystemId id);

    // Sources that StepIo waits on. AddIoSource does not take ownership; an adopted source
    // lives until the engine ends.
    void AddIoSource(IoSource* source);
    void RemoveIoSource(IoSource* source);
    void AdoptIoSource(std::unique_ptr<IoSource> source);

    // Ownerless routines and delayed calls, for services that outlive every object.
    RoutineHandle StartGlobalRoutine(Routine routine);
    void InvokeGlobal(const std::string& name, double delay, std::function<void()> fn);
    void CancelInvokeGlobal(const std::string& name);
    bool IsInvokingGlobal(const std::string& name) const;

    // Tells every behaviour that the app gained or lost focus.
    void SetApplicationFocus(bool focus);

    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }

    // Internal: called by objects and behaviours.
    void AddToUpdates(Behaviour* b);
    void RemoveFromUpdates(Behaviour* b);
    // Behaviours on the update and late-update passes.
    size_t UpdatePassCount() const;
    size_t LateUpdatePassCount() const;
    void QueueDestroy(Object* obj);
    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    Scene* buildingScene() const { return building_; }
    void SetBuildingScene(Scene* scene) { building_ = scene; }  // off-scene builds (templates)
    void RequestSceneLoad(std::shared_ptr<AsyncOperation> op);
    // Drops a load that has not been activated; its built objects go with it.
    void CancelSceneLoad(const std::shared_ptr<AsyncOperation>& op);
    std::unordered_map<std::string, std::function<void(Scene&)>>& sceneBuilders() {
        return builders_;
    }
    Event<Scene*>& sceneLoaded() { return sceneLoaded_; }
    std::vector<Scene*> loadedScenes() const;

  private:
    void ProcessSceneLoads();
    void ActivateScene(std::unique_ptr<Scene> scene, const std::shared_ptr<AsyncOperation>& op);
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void RunSystems(Phase phase, double dt);
    void DestroyScene(Scene& scene);

    static inline Engine* current_ = nullptr;

    uint64_t frame_ = 0;
    double deltaTime_ = 0;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> activeOwned_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> scene;  // built, waiting for activation
    };
    std::vector<PendingLoad> loads_;
    std::vector<std::unique_ptr<Scene>> retiring_;  // replaced scenes, freed after their objects
    std::unordered_map<std::string, std::function<void(Scene&)>> builders_;
    Event<Scene*> sceneLoaded_;

    // Behaviours by enable order: every live one (for focus), those on the update pass
    // (overriding Update, or not started yet) and those on the late-update pass. A removed
    // one leaves a hole, closed up at the end of the frame.
    struct BehaviourList {
        std::vector<Behaviour*> items;
        int32_t Behaviour::*index;
        size_t holes = 0;
        void Add(Behaviour* b);
        void Remove(Behaviour* b);
        void CloseHoles();
    };
    BehaviourList live_{{}, &Behaviour::liveIndex_};
    BehaviourList updates_{{}, &Behaviour::updateIndex_};
    BehaviourList lateUpdates_{{}, &Behaviour::lateUpdateIndex_};
    std::vector<Object*> pendingDestroy_;

    // Each on the heap, so a system added while the systems run does not move the one
    // running; a removed one is marked and erased once none runs. One list a phase: a pass
    // walks only its own.
    struct System {
        SystemId id;
        std::function<void(double)> fn;
        bool removed = false;
    };
    std::array<std::vector<std::unique_ptr<System>>, kPhaseCount> systems_;
    int systemsRunning_ = 0;
    bool systemsRemoved_ = false;
    SystemId nextSystem_ = 0;
    std::vector<IoSource*> ioSources_;
    std::vector<std::unique_ptr<IoSource>> ownedIo_;

    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Scheduler> scheduler_;
    RoutineSet globalRoutines_;
    std::unique_ptr<Behaviour> globalOwner_;  // holds ownerless delayed calls
};

// Game time of the current frame.
namespace Time {
inline double time() {
    return Clock::Seconds();
}
inline double deltaTime() {
    return Engine::Get().deltaTime();
}
inline uint64_t frameCount() {
    return Engine::Get().frameCount();
}
}  // namespace Time

}  // namespace engine
