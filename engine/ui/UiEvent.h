#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {

// A widget's event (Button::onClick, Slider::onValueChanged) with two listener lists:
// - persistent listeners come with the template: its builder adds them, Instantiate copies
//   them, and a listener whose target is inside the copied tree acts on the copy's object;
// - runtime listeners are added by code and stay with their one instance: a copy starts
//   without them, and RemoveAllListeners removes only them.
// Invoke calls the persistent listeners, then the runtime ones. Listeners added or removed
// while it runs take effect from the next Invoke.
template <class... Args>
class UiEvent {
  public:
    using Id = typename Event<Args...>::Id;

    // A template listener acting on target. The function is handed the target rather than
    // capturing it, so that a copy can hand it the copy's object; capture values only.
    template <class T>
    void AddPersistentListener(T* target,
                               std::type_identity_t<std::function<void(T&, Args...)>> fn) {
        static_assert(std::is_base_of_v<Object, T>);
        if (!target || !fn) return;
        Persistent p;
        p.target = Ref<Object>(target);
        p.hasTarget = true;
        p.call = [fn = std::move(fn)](Object& o, Args... args) { fn(static_cast<T&>(o), args...); };
        persistent_.push_back(std::move(p));
    }
    // A template listener with no target, e.g. one that loads a scene by name.
    void AddPersistentListener(std::function<void(Args...)> fn) {
        if (!fn) return;
        Persistent p;
        p.plain = std::move(fn);
        persistent_.push_back(std::move(p));
    }
    int GetPersistentEventCount() const { return int(persistent_.size()); }

    // Runtime listeners end with the widget; the owner form also ends with its owner.
    Id AddListener(std::function<void(Args...)> fn) { return runtime_.AddGlobal(std::move(fn)); }
    Id AddListener(const Object* owner, std::function<void(Args...)> fn) {
        return runtime_.Add(owner, std::move(fn));
    }
    void RemoveListener(Id id) { runtime_.Remove(id); }
    void RemoveAllListeners() { runtime_.Clear(); }
    bool HasListeners() const { return !persistent_.empty() || runtime_.HasHandlers(); }

    void Invoke(Args... args) {
        const size_t n = persistent_.size();
        for (size_t i = 0; i < n; ++i) {
            Persistent p = persistent_[i];  // a listener may add more, reallocating the list
            if (!p.hasTarget) {
                p.plain(args...);
            } else if (Object* target = p.target.get()) {
                p.call(*target, args...);
            }
        }
        runtime_.Invoke(args...);
    }

  private:
    struct Persistent {
        Ref<Object> target;
        bool hasTarget = false;
        std::function<void(Object&, Args...)> call;
        std::function<void(Args...)> plain;
    };
    std::vector<Persistent> persistent_;
    Event<Args...> runtime_;  // its copy starts empty
};

}  // namespace engine
