#pragma once

#include "engine/GameObject.h"

namespace engine {

// The three kinds of single instance. Each class keeps its own `static Ref<T> instance`
// and calls one of these from Awake.
namespace Singleton {

// The first registers and survives scene loads; a later copy destroys its own object.
// Returns false for a copy that is going away.
template <class T>
bool KeepFirstDestroyLater(Ref<T>& slot, T* self) {
    if (slot && slot.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    slot = self;
    DontDestroyOnLoad(self->gameObject());
    return true;
}

// The first registers and survives; a later copy lives on unregistered.
template <class T>
bool KeepFirst(Ref<T>& slot, T* self) {
    if (slot && slot.get() != self) return false;
    slot = self;
    DontDestroyOnLoad(self->gameObject());
    return true;
}

// Every new instance replaces the registered one.
template <class T>
void Replace(Ref<T>& slot, T* self) {
    slot = self;
}

}  // namespace Singleton
}  // namespace engine
