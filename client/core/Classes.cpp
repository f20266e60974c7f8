/*
 * Defines the store's special members and registers it through KeepFirst when it awakes.
 */
#include "client/core/Classes.h"

#include "engine/Singleton.h"

namespace client {

Classes::Classes() = default;
Classes::Classes(const Classes&) = default;
Classes::~Classes() = default;

void Classes::Awake() {
    engine::Singleton::KeepFirst(instance, this);
}

}  // namespace client
