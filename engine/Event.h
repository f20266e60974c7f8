#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Multicast event. Handlers added or removed while it dispatches take effect after the
// dispatch; a handler whose owner has been destroyed never runs and is dropped.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Event() = default;
    Event(const Event&) : Event() {}  // a copied owner starts with no subscribers
    Event& operator=(const Event&) { return *this; }

    // Bound to an owner: removed automatically when the owner is destroyed.
    Id Add(const Object* owner, Handler fn) {
        return Push(owner ? owner->id() : ObjectId{}, true, std::move(fn));
    }
    // Ownerless: lives until removed.
    Id AddGlobal(Handler fn) { return Push({}, false, std::move(fn)); }

    void Remove(Id id) {
        if (depth_ > 0) {
            pendingRemove_.push_back(id);
            return;
        }
        std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
    }
    void RemoveOwner(const Object* owner) {
        if (!owner) return;
        for (auto& e : entries_)
            if (e.bound && e.owner == owner->id()) Remove(e.id);
    }
    void Clear() {
        if (depth_ > 0) {
            for (auto& e : entries_) pendingRemove_.push_back(e.id);
            return;
        }
        entries_.clear();
    }

    bool HasHandlers() const {
        for (auto& e : entries_)
            if (Live(e)) return true;
        return false;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            // Copy: a handler may add to the list (reallocating) while it runs.
            if (!Live(entries_[i])) continue;
            Handler fn = entries_[i].fn;
            fn(args...);
        }
        if (--depth_ == 0) Apply();
    }
    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Entry {
        Id id;
        ObjectId owner;
        bool bound;
        Handler fn;
    };
    static bool Live(const Entry& e) {
        return !e.bound || ObjectTable::Get().Lookup(e.owner) != nullptr;
    }
    Id Push(ObjectId owner, bool bound, Handler fn) {
        Id id = ++nextId_;
        Entry e{id, owner, bound, std::move(fn)};
        if (depth_ > 0)
            pendingAdd_.push_back(std::move(e));
        else
            entries_.push_back(std::move(e));
        return id;
    }
    void Apply() {
        for (auto& e : pendingAdd_) entries_.push_back(std::move(e));
        pendingAdd_.clear();
        for (Id id : pendingRemove_)
            std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
        pendingRemove_.clear();
        std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pendingAdd_;
    std::vector<Id> pendingRemove_;
    int depth_ = 0;
    Id nextId_ = 0;
};

}  // namespace engine
